/*
 * Reaches a field's value inside an object in two steps: OwnerPart turns the object into a pointer
 * to the part of the class that declares the field, and the accessor works from there. Objects
 * find that part through the owner's cast, raw instances by climbing from their known class.
 */
#include "engine/reflect/FieldInfo.h"

#include "engine/core/Assert.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {

FieldInfo::FieldInfo(std::string name, const ValueType& type, Access access, const ClassInfo& owner,
                     std::unique_ptr<Accessor> accessor)
    : name_(std::move(name)), type_(&type), access_(access), owner_(&owner), accessor_(std::move(accessor)) {}

void* FieldInfo::OwnerPart(Object& object) const {
  void* self = owner_->Cast(object);
  ENGINE_ASSERT(self != nullptr, "field access on an object of another class");
  return self;
}

// There is no Object to cast from here, so the caller's instanceClass must be the true class of
// `instance`.
void* FieldInfo::OwnerPart(void* instance, const ClassInfo& instanceClass) const {
  return instanceClass.UpcastTo(instance, *owner_);
}

void* FieldInfo::Address(Object& object) const {
  ENGINE_ASSERT(!IsAccessorField(), "an accessor field has no address: use Modify, Inspect or CopyValue");
  return accessor_->Address(OwnerPart(object));
}

void* FieldInfo::Address(void* instance, const ClassInfo& instanceClass) const {
  ENGINE_ASSERT(!IsAccessorField(), "an accessor field has no address: use Modify, Inspect or CopyValue");
  return accessor_->Address(OwnerPart(instance, instanceClass));
}

void FieldInfo::CopyValue(Object& target, const Object& source) const {
  void* to = OwnerPart(target);
  // The const is dropped only because the cast helper takes a mutable object; the source is read,
  // not written.
  const void* from = OwnerPart(const_cast<Object&>(source));
  if (IsAccessorField()) {
    accessor_->CopyBetween(to, from);
  } else {
    // A data member has an address on both sides, so its value type can copy directly without a
    // getter or setter.
    type_->Copy(accessor_->Address(to), accessor_->Address(const_cast<void*>(from)));
  }
}

}  // namespace engine
