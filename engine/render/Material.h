#pragma once
// Material: how a renderer's surface looks — colour, textures with their tiling and offset, named float
// values for what its shader reads (an image filter's exposure or vignette), the render queue it is drawn
// in, and whether it blends. Plain data the front end reads when it draws.
//
// A material is an asset (loaded from content, owned by the world's resource cache) or a renderer's own
// copy (MeshRenderer::GetMaterial, owned by that renderer), which then changes that renderer only.
// Components keep Ref<Material>.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/Color.h"

namespace engine {

class TypeRegistry;

// How a surface takes part in masking (an island's reveal): a Mask draws nothing of its own but marks the
// screen area it covers; a HiddenByMask surface is not drawn where a mask drawn before it (a lower render
// queue) has marked. The front end clears the marks every frame.
enum class MaskRole { None = 0, Mask = 1, HiddenByMask = 2 };

struct MaterialTexture {
  std::string property;  // "_BaseMap" for the main texture
  std::string texture;   // texture asset name; empty: untextured
  Vec2 scale{1.0f};      // tiling
  Vec2 offset{0.0f};
};

struct MaterialFloat {
  std::string property;  // "_Saturation"
  float value = 0.0f;
};

class Material : public Asset {
 public:
  // The main texture's property; "_MainTex" names the same slot.
  static constexpr std::string_view kMainTexture = "_BaseMap";
  // Queues the front end draws in ascending order: opaque geometry, then transparent surfaces.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  static void Register(TypeRegistry& types);

  Material() = default;

  Color color;
  int renderQueue = kGeometryQueue;
  bool transparent = false;
  MaskRole maskRole = MaskRole::None;

  // Every value of `other` (not its asset name or path).
  void CopyFrom(const Material& other);

  const std::string& GetMainTexture() const { return GetTexture(kMainTexture); }
  void SetMainTexture(std::string texture) { SetTexture(kMainTexture, std::move(texture)); }
  Vec2 GetMainTextureScale() const { return GetTextureScale(kMainTexture); }
  void SetMainTextureScale(const Vec2& scale) { SetTextureScale(kMainTexture, scale); }
  Vec2 GetMainTextureOffset() const { return GetTextureOffset(kMainTexture); }
  void SetMainTextureOffset(const Vec2& offset) { SetTextureOffset(kMainTexture, offset); }

  // Named texture properties; a property never set reads as no texture, scale 1, offset 0.
  const std::string& GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::string texture);
  Vec2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vec2& scale);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vec2& offset);
  bool HasTextureProperty(std::string_view property) const { return Find(property) != nullptr; }
  const std::vector<MaterialTexture>& GetTextures() const { return textures_; }

  // Named floats; a property never set reads as `defaultValue`.
  float GetFloat(std::string_view property, float defaultValue) const;
  void SetFloat(std::string_view property, float value);

 private:
  const MaterialTexture* Find(std::string_view property) const;
  MaterialTexture& FindOrAdd(std::string_view property);

  std::vector<MaterialTexture> textures_;
  std::vector<MaterialFloat> floats_;
};

}  // namespace engine
