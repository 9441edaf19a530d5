#pragma once
// SceneEventOnStart: raises its scene event once, when the component starts — that is, the first frame its
// node is active. Put it on a node that a build site switches on (a GameObjectActivator), and the calls run
// when the site is built and again on every later start of the game with the site built, since built sites
// switch their nodes on again as they load.
#include "engine/core/Component.h"
#include "game/world/SceneEvent.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class SceneEventOnStart : public engine::Component {
 public:
  SceneEvent onStart;  // scene data

  void Start() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
