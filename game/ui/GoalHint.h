#pragma once
// GoalHint: the HUD's line naming the player's next step ("Chop trees", "Build the sawmill"). It shows the
// hint of the scene's GoalGuide and follows its changes; without a guide, or with an empty hint (the guided
// goals are done), its node is hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Event.h"

namespace engine {
class TextLabel;
class TypeRegistry;
}  // namespace engine

namespace isles {

class GoalGuide;

class GoalHint : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> text;

  void Start() override;
  void OnDestroy() override;

  // Writes `hint` and shows the line; an empty hint hides it.
  void Show(const std::string& hint);

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Ref<GoalGuide> guide_;
  engine::EventToken token_ = 0;
};

}  // namespace isles
