#pragma once
// SceneEvent: callbacks bound in scene data — methods called by name on target components, through the type
// registry, in list order — followed by the callbacks code subscribed to `listeners`. A call names a method
// without arguments, or one taking a component together with that component (`argument`, a reference in
// the same file like `target`). A call whose target or argument is gone, or whose class has no such method,
// is logged and skipped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Event.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

struct SceneEventCall {
  engine::Ref<engine::Component> target;
  std::string method;
  engine::Ref<engine::Component> argument;  // for a method taking a component; unset otherwise
};

struct SceneEvent {
  std::vector<SceneEventCall> calls;  // scene data
  engine::Event<> listeners;          // code; not part of scene data

  // `owner` names the raiser in warnings.
  void Invoke(std::string_view owner);

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
