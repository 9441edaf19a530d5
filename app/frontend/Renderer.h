#pragma once
// Renderer: one frame of a world into the current GL framebuffer, in this order — the shadow map and the lit
// mesh batches (SceneRenderer), the outlines of hidden marked characters (SilhouetteRenderer), particles and
// trails as camera-facing sprites, world-space canvases, then the screen overlay (the canvases, the floating
// joystick while a finger steers, the F3 line) on top. When the main camera's node carries an image filter
// (engine/render/ImageFilter.h) with a material, everything before the overlay is drawn offscreen and copied
// through the filter (PostPass), one draw call more.
//
// The main camera is the world's first enabled camera tagged "MainCamera" (its pose is what the camera
// brain left there); the projection uses the picture's own aspect. A world without one is seen from a
// default spot above the origin. Needs a current GL 3.3 core context for its whole life (Create to the
// destructor). Scratch lists are kept between frames.
#include <string>
#include <vector>

#include "app/frontend/Billboard.h"
#include "app/frontend/CatchUpScreen.h"
#include "app/frontend/DrawBatches.h"
#include "app/frontend/FontAtlas.h"
#include "app/frontend/Gl.h"
#include "app/frontend/ParticleSimulator.h"
#include "app/frontend/PostPass.h"
#include "app/frontend/SceneRenderer.h"
#include "app/frontend/SilhouetteRenderer.h"
#include "app/frontend/SpriteAtlas.h"
#include "app/frontend/SpriteRenderer.h"
#include "app/frontend/SpriteStream.h"
#include "app/frontend/TextLayout.h"
#include "app/frontend/TextureCache.h"
#include "app/frontend/TrailRecorder.h"
#include "app/frontend/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace engine {
class World;
}

namespace isles {

// What the window adds over the game's own overlay.
struct OverlayExtras {
  bool joystick = false;
  engine::Vec2 joystickCenter{0.0f};  // screen pixels
  engine::Vec2 joystickKnob{0.0f};
  float joystickRadius = 100.0f;
  std::string stats;     // the F3 lines, drawn in the bottom-left corner; empty: hidden
  float uiScale = 1.0f;  // screen pixels per point (high-dpi), for the extras' own sizes
};

struct FrameResult {
  int drawCalls = 0;
  int instances = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // GL resources, the font (DejaVu Sans; text is left out when it cannot be read) and the sprites. False
  // when the shaders do not build.
  bool Create(const std::string& fontPath = FontAtlas::DefaultFontPath());

  FrameResult Render(engine::World& world, int width, int height, const OverlayExtras& extras = {},
                     GLuint framebuffer = 0);

  // The screen of a catch-up in place of a world's frame: `line` over a bar filled to `fraction` (0..1) and
  // the Skip button, as `screen` lays them out.
  FrameResult RenderCatchUp(const CatchUpScreen& screen, std::string_view line, float fraction, int width,
                            int height);

  SceneLighting& Lighting() { return lighting_; }

 private:
  SceneView ViewOf(engine::World& world, int width, int height) const;
  // The material the main camera's image goes through; null for none.
  static const engine::Material* ImageFilterOf(engine::World& world);
  void BuildEffects(engine::World& world, const SceneView& view);
  void BuildExtras(const OverlayExtras& extras);

  SpriteAtlas sprites_;
  FontAtlas font_;
  TextureCache textures_;
  SceneRenderer scene_;
  SilhouetteRenderer silhouettes_;
  SpriteRenderer spriteRenderer_;
  PostPass post_;
  SceneLighting lighting_;
  DrawBatches batches_;
  ParticleSimulator particles_;
  TrailRecorder trails_;
  UiPainter uiPainter_;
  TextLayout statsLayout_;
  TextLayout catchUpLine_, catchUpSkip_;
  std::vector<Billboard> billboards_;
  std::vector<engine::UiDrawItem> uiItems_;
  SpriteStream effects_;
  SpriteStream worldUi_;
  SpriteStream overlay_;
  bool created_ = false;
};

}  // namespace isles
