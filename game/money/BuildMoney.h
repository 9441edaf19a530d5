#pragma once
// BuildMoney: the flying note of the HUD's note template (MainHud::buildMoneyPrefab): it hops up from where
// money was earned or spent and drops onto another place, then removes itself. Used when products are sold
// and when money is paid into roads. World positions in metres; the flight takes 0.4 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class BuildMoney : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.2f;

  // A note from the HUD's template at `pos` + (0, 1, 0), flying to `target` + (0, 1, 0). Nothing without a
  // HUD or a template. Returns the note (null when none was made).
  static BuildMoney* Animate(const engine::Vec3& pos, const engine::Vec3& target);
  // Grows, spins and rises to a random point above `pos` in 0.2 s, drops onto `target` in 0.2 s, and is gone.
  void AnimateClass(const engine::Vec3& pos, const engine::Vec3& target);

  static void Register(engine::TypeRegistry& types);

 private:
  engine::Routine Fly(engine::Vec3 pos, engine::Vec3 target);
};

}  // namespace isles
