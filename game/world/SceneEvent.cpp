#include "game/world/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/reflect/TypeRegistry.h"

namespace isles {

void SceneEvent::Invoke(std::string_view owner) {
  // A callback may change the list; indices are checked against the list as it is now.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const SceneEventCall& call = calls[i];
    engine::Component* target = call.target.Get();
    if (target == nullptr) {
      engine::Log::Warning("scene", std::string(owner) + ": the target of '" + call.method + "' is missing");
      continue;
    }
    const engine::ClassInfo* type = engine::TypeRegistry::Global().ClassOf(*target);
    const engine::MethodInfo* method = type != nullptr ? type->FindMethod(call.method) : nullptr;
    if (method == nullptr || method->TakesInt()) {
      engine::Log::Warning("scene", std::string(owner) + ": '" + target->GetNode().GetName() +
                                        "' has no method '" + call.method + "' without arguments");
      continue;
    }
    method->Invoke(*target);
  }
  listeners.Raise();
}

void SceneEvent::Register(engine::TypeRegistry& types) {
  types.RecordType<SceneEventCall>("SceneEventCall")
      .Field("target", &SceneEventCall::target)
      .Field("method", &SceneEventCall::method);
  types.RecordType<SceneEvent>("SceneEvent").Field("calls", &SceneEvent::calls);
}

}  // namespace isles
