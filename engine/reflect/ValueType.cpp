/*
 * Answers questions about a field's C++ type from a recipe handed over at construction: which
 * class or enum it targets, whether scene references sit inside it, and how to name it in
 * messages. Class and Enum look their target up in the registry on demand and remember only a
 * successful result, so a lookup that fails is tried again on the next call. HoldsSceneRefs and
 * Describe build on these lookups and recurse through list elements.
 */
#include "engine/reflect/ValueType.h"

#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

const char* ToString(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Enum: return "enum";
    case FieldKind::Vec2: return "Vec2";
    case FieldKind::Vec3: return "Vec3";
    case FieldKind::Vec4: return "Vec4";
    case FieldKind::Quat: return "Quat";
    case FieldKind::Color: return "Color";
    case FieldKind::Curve: return "curve";
    case FieldKind::NodeRef: return "node reference";
    case FieldKind::ComponentRef: return "component reference";
    case FieldKind::AssetRef: return "asset reference";
    case FieldKind::TemplateRef: return "template reference";
    case FieldKind::List: return "list";
    case FieldKind::Record: return "record";
  }
  return "?";
}

ValueType::ValueType(TypeRegistry& registry, Recipe recipe)
    : registry_(&registry),
      kind_(recipe.kind),
      cppType_(recipe.cppType),
      target_(recipe.target),
      element_(recipe.element),
      targetDisplayName_(std::move(recipe.targetDisplayName)),
      ops_(recipe.ops) {}

const ClassInfo* ValueType::Class() const {
  // An enum's target_ is the enum type, which Enum resolves instead, and void marks a type with no
  // target; neither is looked up as a class. A null result therefore covers both no target and a
  // target that is not registered.
  if (class_ == nullptr && target_ != std::type_index(typeid(void)) && kind_ != FieldKind::Enum) {
    class_ = registry_->Find(target_);
  }
  return class_;
}

const EnumInfo* ValueType::Enum() const {
  if (enum_ == nullptr && kind_ == FieldKind::Enum) enum_ = registry_->FindEnum(target_);
  return enum_;
}

bool ValueType::HoldsSceneRefs() const {
  if (holdsSceneRefs_ >= 0) return holdsSceneRefs_ != 0;
  bool holds = false;
  switch (kind_) {
    case FieldKind::NodeRef:
    case FieldKind::ComponentRef: holds = true; break;
    case FieldKind::List: holds = element_->HoldsSceneRefs(); break;
    case FieldKind::Record:
      // A record without a registered class has no fields to walk, so it answers false for now.
      if (const ClassInfo* record = Class()) {
        for (const FieldInfo* field : record->Fields()) holds = holds || field->Type().HoldsSceneRefs();
      }
      break;
    default: break;
  }
  // Records registered later could change the answer; only cache once the record is known.
  if (kind_ != FieldKind::Record || Class() != nullptr) holdsSceneRefs_ = holds ? 1 : 0;
  return holds;
}

std::string ValueType::Describe() const {
  auto className = [this]() -> std::string {
    // An interface target yields no class, so the name carried in the recipe stands in, and "?" is
    // the last resort.
    if (const ClassInfo* c = Class()) return c->Name();
    return targetDisplayName_.empty() ? std::string("?") : targetDisplayName_;
  };
  switch (kind_) {
    case FieldKind::Enum:
      if (const EnumInfo* e = Enum()) return "enum " + e->Name();
      return "enum";
    case FieldKind::NodeRef: return "Ref<SceneNode>";
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: return "Ref<" + className() + ">";
    case FieldKind::TemplateRef: return Class() != nullptr ? "template of " + Class()->Name() : "template";
    case FieldKind::List: return "list of " + element_->Describe();
    case FieldKind::Record: return "record " + className();
    default: return ToString(kind_);
  }
}

}  // namespace engine
