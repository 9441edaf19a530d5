#pragma once
// ConstructorWithParticle: the game's build site. On top of Constructor: effects and sound when built live
// and when focused on unlock, an optional camera focus after a live build, a prefs flag set on completion
// (`prefsToSet`, read by the prefs dependencies of other sites), the money of a completed road site added
// to GameManager::cumulativeSpending (on loading builds too, so the total is rebuilt on every start), and
// the ticket icon of a ticket site: every 2 s it shows whether the player holds a ticket, switching the
// site's availability with it, and spins while there is none.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TemplateRef.h"
#include "framework/construction/Constructor.h"

namespace engine {
class ImageElement;
class SceneNode;
}  // namespace engine

namespace isles {

class ConstructorRewardInteractor;
class RoadMoneyInteractor;

class ConstructorWithParticle : public Constructor {
 public:
  static constexpr float kIconFirstDelay = 0.5f;  // seconds
  static constexpr float kIconPeriod = 2.0f;
  static constexpr float kIconSpinPerFrame = -4.0f;  // degrees about the icon's z, per frame, not per second
  static constexpr int kBuildClip = 1;
  static constexpr int kTicketSprite = 0;    // the player holds a ticket
  static constexpr int kNoTicketSprite = 2;  // the player has none

  // Effect i is placed at particlePos[i] when that exists, else at the site; no rotation, no parent.
  std::vector<engine::TemplateRef<>> particlePrefabs;
  std::vector<engine::Ref<engine::SceneNode>> particlePos;
  engine::Ref<ConstructorRewardInteractor> constructorInteractor;  // looked up at start
  bool focusWhenBuilt = false;
  engine::Ref<engine::SceneNode> focusObject;
  // Set to 1 when the site is built; empty for none.
  std::string prefsToSet;
  engine::Ref<engine::ImageElement> constructorIcon;
  std::vector<std::string> constructorSprites;
  bool rotateIcon = false;

  // The road pay-in point in the site's subtree, inactive nodes included, or null.
  RoadMoneyInteractor* roadMoneyInteractor() const;

  void Build(bool _animate) override;
  void Refresh() override;
  bool checkDependencies() override;
  void FocusUnlockedArea() override;
  // Destroys every child of the site's node and builds the site again, animated. Called by nothing in
  // the game; a control can be bound to it.
  void ResetConstructor();
  void UpdateIcon();

  void Start() override;
  void Update() override;

  static void Register(engine::TypeRegistry& types);

 private:
  void SpawnParticles();
};

}  // namespace isles
