#pragma once
// FieldsConfig: the central list of field overrides, and the game's time scale.
//
// Every frame the world's time scale becomes `gameSpeed` (1 is normal speed; tweens and waits on unscaled
// time ignore it). Execute(root) applies the overrides to the components of a subtree, inactive nodes
// included: a component takes part when its class itself carries the configurable mark
// (MoxaConfigurableAttribute.h); the first active entry of `fields` naming its simple class name and
// accepting its node sets every public field of that name to the entry's value of the field's type (float,
// int, bool, string; other types are left alone). Later entries for the same component are never applied.
// Execute keeps no state, so running it again on a subtree sets the same values again.
//
// ConfigurableExtensions (SetName, MoxaInstantiate, MoxaAddComponent) run Execute whenever the game names,
// creates or extends a node through them. Instance is the most recently created FieldsConfig; it reads as
// none once that component is gone, and every world starts without one.
#include <vector>

#include "config/FieldItemConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class FieldsConfig : public engine::Component {
 public:
  static engine::Ref<FieldsConfig> Instance;

  float gameSpeed = 1.0f;
  std::vector<FieldItemConfig> fields;

  static void Execute(engine::SceneNode& _root);

  void Awake() override;
  void Update() override;

  static void Register(engine::TypeRegistry& types);
};

}  // namespace isles
