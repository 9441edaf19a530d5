/*
 * Calls a registered method through a type-erased invoker. Each Invoke overload asserts that the
 * target is an Owner(), compares its own argument kind with params_, and only then hands the
 * stored member-pointer bytes to invoker_.
 */
#include "engine/reflect/MethodInfo.h"

#include "engine/core/Assert.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {

MethodInfo::MethodInfo(std::string name, Params params, Access access, const ClassInfo& owner, Invoker invoker,
                       std::unique_ptr<std::byte[]> storage, std::type_index argumentType)
    : name_(std::move(name)),
      params_(params),
      access_(access),
      owner_(&owner),
      invoker_(invoker),
      storage_(std::move(storage)),
      argumentType_(argumentType) {}

bool MethodInfo::Invoke(Object& target) const {
  ENGINE_ASSERT(owner_->Cast(target) != nullptr, "method called on an object of another class");
  if (params_ != Params::None) return false;
  // Zero and null fill the argument slots that a method without parameters does not read.
  return invoker_(storage_.get(), target, 0, nullptr);
}

bool MethodInfo::Invoke(Object& target, int argument) const {
  ENGINE_ASSERT(owner_->Cast(target) != nullptr, "method called on an object of another class");
  if (params_ != Params::Int) return false;
  return invoker_(storage_.get(), target, argument, nullptr);
}

bool MethodInfo::Invoke(Object& target, Object& argument) const {
  ENGINE_ASSERT(owner_->Cast(target) != nullptr, "method called on an object of another class");
  if (params_ != Params::Component) return false;
  // The kind matches here, but the class may not: the invoker casts the argument and returns false
  // without calling when the cast fails.
  return invoker_(storage_.get(), target, 0, &argument);
}

}  // namespace engine
