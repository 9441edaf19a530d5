#pragma once
// RoadConstructor: the build site of one road section. Its building template is a RoadPart; laying the
// section live (an animated build) plays the build sound, flies a note from the section to the player and
// pays a reward by the template's material — Log 2, Plank 4, Stone 8, Brick 16 — so each section pays once:
// the silent rebuild at load pays nothing. Every build, live or at load, adds the price of a road money
// sign in its subtree to the run's spending total and makes the whole map re-test its sites.
#include "framework/construction/Constructor.h"
#include "game/construction/RoadPartType.h"

namespace engine {
class TypeRegistry;
}

namespace isles {

class RoadMoneyInteractor;

class RoadConstructor : public Constructor {
 public:
  // Money paid for laying a section of `type` live; unknown values pay as Log.
  static int Reward(RoadPartType type);

  // The road money sign in the site's subtree, inactive nodes included; null when there is none.
  isles::RoadMoneyInteractor* RoadMoneyInteractor() const;

  bool checkDependencies() override;
  void Build(bool _animate) override;

  static void Register(engine::TypeRegistry& types);

 private:
  // The material of the building template; Log when there is no template or it carries no RoadPart.
  RoadPartType TemplateType() const;
};

}  // namespace isles
