/*
 * Keeps a material's named textures and floats in two short vectors that are searched from the
 * front. Texture names pass through Canonical, so both names of the main texture reach one slot;
 * getters fall back to defaults and setters add the slot they miss. Register exposes the same
 * vectors as fields, so slots can also arrive without going through the setters.
 */
#include "engine/render/Material.h"

#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {
// Shader-convention aliases: older content names the main texture "_MainTex".
std::string_view Canonical(std::string_view property) {
  return property == "_MainTex" ? Material::kMainTexture : property;
}
// GetTexture returns a reference, so the "no texture" answer needs a string that outlives the
// call.
const std::string kNoTexture;
}  // namespace

// The lists are replaced, not merged: a slot that `other` lacks is gone afterwards. A value added
// to Material must be added here too, or copies lose it.
void Material::CopyFrom(const Material& other) {
  color = other.color;
  renderQueue = other.renderQueue;
  transparent = other.transparent;
  maskRole = other.maskRole;
  textures_ = other.textures_;
  floats_ = other.floats_;
}

const MaterialTexture* Material::Find(std::string_view property) const {
  property = Canonical(property);
  for (const MaterialTexture& slot : textures_) {
    // The stored name is mapped as well, because a slot filled through the "textures" field may
    // still say "_MainTex". With duplicates the first slot wins.
    if (Canonical(slot.property) == property) return &slot;
  }
  return nullptr;
}

MaterialTexture& Material::FindOrAdd(std::string_view property) {
  if (const MaterialTexture* slot = Find(property)) return const_cast<MaterialTexture&>(*slot);
  // The new slot holds the values an unset property reads as, so setting only a scale leaves the
  // texture empty. The push may move the vector, ending references to earlier slots and their
  // strings.
  textures_.push_back({std::string(Canonical(property)), {}, Vec2(1.0f), Vec2(0.0f)});
  return textures_.back();
}

const std::string& Material::GetTexture(std::string_view property) const {
  const MaterialTexture* slot = Find(property);
  return slot != nullptr ? slot->texture : kNoTexture;
}
void Material::SetTexture(std::string_view property, std::string texture) {
  FindOrAdd(property).texture = std::move(texture);
}
Vec2 Material::GetTextureScale(std::string_view property) const {
  const MaterialTexture* slot = Find(property);
  return slot != nullptr ? slot->scale : Vec2(1.0f);
}
void Material::SetTextureScale(std::string_view property, const Vec2& scale) { FindOrAdd(property).scale = scale; }
Vec2 Material::GetTextureOffset(std::string_view property) const {
  const MaterialTexture* slot = Find(property);
  return slot != nullptr ? slot->offset : Vec2(0.0f);
}
void Material::SetTextureOffset(std::string_view property, const Vec2& offset) {
  FindOrAdd(property).offset = offset;
}

// Float names are compared as given, without aliases. SetFloat searches in the same order, so with
// duplicates both use the first.
float Material::GetFloat(std::string_view property, float defaultValue) const {
  for (const MaterialFloat& slot : floats_)
    if (slot.property == property) return slot.value;
  return defaultValue;
}
void Material::SetFloat(std::string_view property, float value) {
  for (MaterialFloat& slot : floats_) {
    if (slot.property == property) {
      slot.value = value;
      return;
    }
  }
  floats_.push_back({std::string(property), value});
}

void Material::Register(TypeRegistry& types) {
  types.RecordType<MaterialTexture>("MaterialTexture")
      .Field("property", &MaterialTexture::property)
      .Field("texture", &MaterialTexture::texture)
      .Field("scale", &MaterialTexture::scale)
      .Field("offset", &MaterialTexture::offset);
  types.RecordType<MaterialFloat>("MaterialFloat")
      .Field("property", &MaterialFloat::property)
      .Field("value", &MaterialFloat::value);
  types.EnumType<MaskRole>("MaskRole")
      .Value("None", MaskRole::None)
      .Value("Mask", MaskRole::Mask)
      .Value("HiddenByMask", MaskRole::HiddenByMask);
  // `textures_` and `floats_` are private; taking their addresses works because Register is a
  // member.
  types.AssetClass<Material>("Material")
      .Field("color", &Material::color)
      .Field("renderQueue", &Material::renderQueue)
      .Field("transparent", &Material::transparent)
      .Field("maskRole", &Material::maskRole)
      .Field("textures", &Material::textures_)
      .Field("floats", &Material::floats_);
}

}  // namespace engine
