/*
 * Keeps the class table behind the registration builders and answers lookups by simple name or C++
 * type. AddClass stores each ClassInfo once and indexes it under both keys, so the two lookups
 * give the same object. Value types sit in their own map, filled through AddValueType when TypeOf
 * finds no entry. A failed lookup returns null.
 */
#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>

#include "engine/reflect/Template.h"

namespace engine {

namespace reflect_detail {
std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name != nullptr ? name : type.name();
  // The demangler allocates its result with malloc, so it is freed here, after the copy; free
  // accepts null.
  std::free(name);
  // Messages use simple names, like the rest of the registry.
  const std::size_t colons = result.rfind("::");
  // Skips both colons: "engine::Color" becomes "Color".
  return colons == std::string::npos ? result : result.substr(colons + 2);
}
}  // namespace reflect_detail

TypeRegistry::TypeRegistry() {
  // Filled in by hand because ComponentClass and AssetClass would name these roots as their own
  // base.
  ClassInfo& component = AddClass("Component", ClassKind::Component, typeid(Component));
  component.objectCast_ = &reflect_detail::CastObject<Component>;
  ClassInfo& asset = AddClass("Asset", ClassKind::Asset, typeid(Asset));
  asset.objectCast_ = &reflect_detail::CastObject<Asset>;
  AssetClass<Template>("Template");
}

TypeRegistry::~TypeRegistry() = default;

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Use(void (*registerTypes)(TypeRegistry&)) {
  if (std::find(used_.begin(), used_.end(), registerTypes) != used_.end()) return;
  // Recorded before the call, so a nested Use of the same function returns at once instead of
  // recursing.
  used_.push_back(registerTypes);
  registerTypes(*this);
}

ClassInfo& TypeRegistry::AddClass(std::string_view name, ClassKind kind, std::type_index type) {
  ENGINE_ASSERT(!name.empty(), "a class needs a name");
  ENGINE_ASSERT(FindClass(name) == nullptr, "two classes registered under one simple name");
  ENGINE_ASSERT(Find(type) == nullptr, "a class registered twice");
  // Held by unique_ptr so that pointers in the indexes and builders survive growth of the vector.
  classes_.push_back(std::make_unique<ClassInfo>(*this, std::string(name), kind, type));
  ClassInfo& info = *classes_.back();
  classList_.push_back(&info);
  byName_.emplace(info.Name(), &info);
  byType_.emplace(type, &info);
  Touch();
  return info;
}

const ClassInfo* TypeRegistry::FindClass(std::string_view simpleName) const {
  auto it = byName_.find(simpleName);
  return it != byName_.end() ? it->second : nullptr;
}

const ClassInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it != byType_.end() ? it->second : nullptr;
}

const ClassInfo* TypeRegistry::ClassOf(const Object& object) const { return Find(typeid(object)); }

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  auto it = enumsByName_.find(name);
  return it != enumsByName_.end() ? it->second : nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enumsByType_.find(type);
  return it != enumsByType_.end() ? it->second : nullptr;
}

const ValueType* TypeRegistry::FindValueType(std::type_index type) const {
  auto it = valueTypes_.find(type);
  return it != valueTypes_.end() ? it->second.get() : nullptr;
}

const ValueType& TypeRegistry::AddValueType(ValueType::Recipe recipe) {
  // Copied out first, since the recipe is moved from in the next statement.
  const std::type_index type = recipe.cppType;
  // If the type is already present, emplace keeps the old entry, so references handed out earlier
  // stay valid.
  auto [it, inserted] = valueTypes_.emplace(type, std::make_unique<ValueType>(*this, std::move(recipe)));
  return *it->second;
}

}  // namespace engine
