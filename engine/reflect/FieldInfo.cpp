#include "engine/reflect/FieldInfo.h"

#include "engine/core/Assert.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {

FieldInfo::FieldInfo(std::string name, const ValueType& type, Access access, const ClassInfo& owner,
                     std::unique_ptr<Accessor> accessor)
    : name_(std::move(name)), type_(&type), access_(access), owner_(&owner), accessor_(std::move(accessor)) {}

void* FieldInfo::Address(Object& object) const {
  void* self = owner_->Cast(object);
  ENGINE_ASSERT(self != nullptr, "field access on an object of another class");
  return accessor_->Address(self);
}

void* FieldInfo::Address(void* instance, const ClassInfo& instanceClass) const {
  return accessor_->Address(instanceClass.UpcastTo(instance, *owner_));
}

}  // namespace engine
