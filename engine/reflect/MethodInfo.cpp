#include "engine/reflect/MethodInfo.h"

#include "engine/core/Assert.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {

MethodInfo::MethodInfo(std::string name, Params params, Access access, const ClassInfo& owner, Invoker invoker,
                       std::unique_ptr<std::byte[]> storage)
    : name_(std::move(name)),
      params_(params),
      access_(access),
      owner_(&owner),
      invoker_(invoker),
      storage_(std::move(storage)) {}

bool MethodInfo::Invoke(Object& target) const {
  ENGINE_ASSERT(owner_->Cast(target) != nullptr, "method called on an object of another class");
  if (params_ != Params::None) return false;
  invoker_(storage_.get(), target, 0);
  return true;
}

bool MethodInfo::Invoke(Object& target, int argument) const {
  ENGINE_ASSERT(owner_->Cast(target) != nullptr, "method called on an object of another class");
  if (params_ != Params::Int) return false;
  invoker_(storage_.get(), target, argument);
  return true;
}

}  // namespace engine
