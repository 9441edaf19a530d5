#pragma once
// One registered method, called by name (animation events, button bindings, scene events, upgrade effects).
// It takes no argument, one int, or one component by reference (`void Dispatch(Banker&)`): the component
// kind is what scene data binds with a reference to the argument, so a call can name who it is about.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/reflect/FieldInfo.h"

namespace engine {

class ClassInfo;
class Object;

class MethodInfo {
 public:
  enum class Params : std::uint8_t { None, Int, Component };
  // Returns false, and makes no call, when `object` is not of the argument class (component methods only).
  using Invoker = bool (*)(const void* method, Object& self, int argument, Object* object);

  MethodInfo(std::string name, Params params, Access access, const ClassInfo& owner, Invoker invoker,
             std::unique_ptr<std::byte[]> storage, std::type_index argumentType = typeid(void));

  const std::string& Name() const { return name_; }
  Params Parameters() const { return params_; }
  bool TakesInt() const { return params_ == Params::Int; }
  bool TakesComponent() const { return params_ == Params::Component; }
  // The C++ class of the component argument (look it up in the registry for its name); void otherwise.
  std::type_index ArgumentType() const { return argumentType_; }
  bool IsPublic() const { return access_ == Access::Public; }
  const ClassInfo& Owner() const { return *owner_; }

  // Calls the method on `target` (which must be an Owner()). False, and no call, when the parameters do not
  // match: another argument kind, or an `argument` that is not of the class the method takes.
  bool Invoke(Object& target) const;
  bool Invoke(Object& target, int argument) const;
  bool Invoke(Object& target, Object& argument) const;

 private:
  std::string name_;
  Params params_;
  Access access_;
  const ClassInfo* owner_;
  Invoker invoker_;
  std::unique_ptr<std::byte[]> storage_;  // the member-function pointer
  std::type_index argumentType_;
};

}  // namespace engine
