/*
 * Answers questions about a registered class by walking its chain of bases, and creates instances
 * through the factories stored in it. Base resolves the link to the next class on demand through
 * the registry, and IsA, the lookups, Fields and UpcastTo all climb by it. Fields keeps a
 * flattened list that is tied to the registry's generation.
 */
#include "engine/reflect/ClassInfo.h"

#include <cstring>

#include "engine/core/Assert.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// --- classes ------------------------------------------------------------------------------------------------

ClassInfo::ClassInfo(TypeRegistry& registry, std::string name, ClassKind kind, std::type_index type)
    : registry_(&registry), name_(std::move(name)), kind_(kind), type_(type) {}

const ClassInfo* ClassInfo::Base() const {
  // typeid(void) stands for "no base". The lookup waits until first use and its result is cached.
  if (base_ == nullptr && baseType_ != std::type_index(typeid(void))) {
    base_ = registry_->Find(baseType_);
    ENGINE_ASSERT(base_ != nullptr, "a class names a base class that is not registered");
  }
  return base_;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->Base()) {
    if (c == &other) return true;
  }
  return false;
}

const std::vector<const FieldInfo*>& ClassInfo::Fields() const {
  // A changed generation makes the list stale. It is rebuilt in place, so iterators into the
  // returned vector do not survive a rebuild.
  if (allFieldsGeneration_ != registry_->Generation()) {
    allFields_.clear();
    if (const ClassInfo* base = Base()) allFields_ = base->Fields();
    for (auto& f : ownFields_) allFields_.push_back(f.get());
    allFieldsGeneration_ = registry_->Generation();
  }
  return allFields_;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
  // The most derived class is searched first, so its field hides a base field of the same name.
  for (const ClassInfo* c = this; c != nullptr; c = c->Base()) {
    for (auto& f : c->ownFields_) {
      if (f->Name() == name) return f.get();
    }
  }
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
  for (const ClassInfo* c = this; c != nullptr; c = c->Base()) {
    for (auto& m : c->ownMethods_) {
      if (m->Name() == name) return m.get();
    }
  }
  return nullptr;
}

std::unique_ptr<Component> ClassInfo::CreateComponent() const {
  ENGINE_ASSERT(componentFactory_ != nullptr, "this class cannot be created (abstract, or not a component)");
  return componentFactory_();
}

Component& ClassInfo::AddTo(SceneNode& node) const { return node.AttachComponent(CreateComponent(), hooks_); }

std::unique_ptr<Asset> ClassInfo::CreateAsset() const {
  ENGINE_ASSERT(assetFactory_ != nullptr, "this class cannot be created (abstract, or not an asset)");
  return assetFactory_();
}

// Climbs one base at a time, because each upcast_ only knows the step to its direct base and may
// shift the pointer. The cast must run before c moves on, as it belongs to the class being left.
void* ClassInfo::UpcastTo(void* instance, const ClassInfo& target) const {
  const ClassInfo* c = this;
  while (c != &target) {
    ENGINE_ASSERT(c->upcast_ != nullptr && c->Base() != nullptr, "upcast to a class that is not a base");
    instance = c->upcast_(instance);
    c = c->Base();
  }
  return instance;
}

}  // namespace engine
