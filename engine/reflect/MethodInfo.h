#pragma once
// One registered method: no argument or one int, called by name (animation events, button bindings,
// upgrade effects).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/reflect/FieldInfo.h"

namespace engine {

class ClassInfo;
class Object;

class MethodInfo {
 public:
  enum class Params : std::uint8_t { None, Int };
  using Invoker = void (*)(const void* method, Object& self, int argument);

  MethodInfo(std::string name, Params params, Access access, const ClassInfo& owner, Invoker invoker,
             std::unique_ptr<std::byte[]> storage);

  const std::string& Name() const { return name_; }
  Params Parameters() const { return params_; }
  bool TakesInt() const { return params_ == Params::Int; }
  bool IsPublic() const { return access_ == Access::Public; }
  const ClassInfo& Owner() const { return *owner_; }

  // Calls the method on `target` (which must be an Owner()). False, and no call, when the argument count
  // does not match.
  bool Invoke(Object& target) const;
  bool Invoke(Object& target, int argument) const;

 private:
  std::string name_;
  Params params_;
  Access access_;
  const ClassInfo* owner_;
  Invoker invoker_;
  std::unique_ptr<std::byte[]> storage_;  // the member-function pointer
};

}  // namespace engine
