#include "game/world/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

namespace {

// `call` is not read after the method runs: the method may change the list it lives in.
void Call(const SceneEventCall& call, std::string_view owner) {
  const std::string where = std::string(owner) + ": ";
  engine::Component* target = call.target.Get();
  if (target == nullptr) {
    engine::Log::Warning("scene", where + "the target of '" + call.method + "' is missing");
    return;
  }
  const engine::ClassInfo* type = engine::TypeRegistry::Global().ClassOf(*target);
  const engine::MethodInfo* method = type != nullptr ? type->FindMethod(call.method) : nullptr;
  if (method != nullptr && method->TakesComponent()) {
    engine::Component* argument = call.argument.Get();
    // Unset and destroyed read the same: the call is about someone who is not there.
    if (argument == nullptr) {
      engine::Log::Warning(
          "scene", where + "the argument of '" + target->GetNode().GetName() + "." + call.method + "' is missing");
    } else if (!method->Invoke(*target, *argument)) {
      engine::Log::Warning("scene", where + "'" + argument->GetNode().GetName() + "' is not what '" +
                                        target->GetNode().GetName() + "." + call.method + "' takes");
    }
    return;
  }
  if (method == nullptr || method->Parameters() != engine::MethodInfo::Params::None) {
    engine::Log::Warning("scene", where + "'" + target->GetNode().GetName() + "' has no method '" + call.method +
                                      "' without arguments or with a component");
    return;
  }
  method->Invoke(*target);
}

}  // namespace

void SceneEvent::Invoke(std::string_view owner) {
  // A callback may change the list; indices are checked against the list as it is now.
  for (std::size_t i = 0; i < calls.size(); ++i) Call(calls[i], owner);
  listeners.Raise();
}

void SceneEvent::Register(engine::TypeRegistry& types) {
  types.RecordType<SceneEventCall>("SceneEventCall")
      .Field("target", &SceneEventCall::target)
      .Field("method", &SceneEventCall::method)
      .Field("argument", &SceneEventCall::argument);
  types.RecordType<SceneEvent>("SceneEvent").Field("calls", &SceneEvent::calls);
}

}  // namespace isles
