#pragma once
// ImageFilter: what a component on a camera's node offers the front end. Once that camera's image is drawn
// (the scene, its effects and world-space canvases; the screen overlay comes after), the front end copies it
// to the screen through FilterMaterial(), or draws it unfiltered when that is null. The front end reads, of
// the material: `color` as a tint the image is multiplied by, and the floats "_Exposure" (1), "_Contrast"
// (1), "_Saturation" (1), "_Vignette" (0: none, 1: black corners) and "_VignetteRadius" (0.55: the share of
// the half diagonal left untouched by the vignette); the figures in brackets are the unfiltered values.
namespace engine {

class Material;

class ImageFilter {
 public:
  virtual ~ImageFilter() = default;
  // Null while the component is disabled or has no material.
  virtual const Material* FilterMaterial() const = 0;
};

}  // namespace engine
