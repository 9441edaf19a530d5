#pragma once
// IslandMaskController: one per island, on its unlock-trigger node. A locked island shows its locked-state
// nodes and closes its entrance; the first time the player walks into the trigger the island unlocks for
// good — the mask grows over it (1.1 s), the island counter rises, the unlock is reported to analytics, and
// then the mask, the locked-state nodes and the entrance go away. The state lives in the prefs store under
// "island-{id}-unlocked"; island 0 is always unlocked.
//
// Opening an island earns the player one ticket (the currency of ticket sites and the upgrade rows' ticket
// buttons). It is given when the island's key first turns to 1 and in the same frame, so the two are saved
// together: an island that was opened already, in this run or an earlier one, never gives another.
//
// All referenced nodes and components are scene objects the controller only points at (weak handles).
// `cheatsEnabled` (off by default; the app sets it for --cheats) lets the U key unlock every island.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Collider;
class SceneNode;
class TypeRegistry;
}  // namespace engine

namespace isles {

class MainResource;
class MaskController;

class IslandMaskController : public engine::Component {
 public:
  static bool cheatsEnabled;

  engine::Ref<MaskController> maskController;
  engine::Ref<engine::SceneNode> maskGameObject;
  std::vector<engine::Ref<engine::SceneNode>> lockedGameObjects;
  int islandId = 0;
  engine::Ref<engine::Collider> entranceCollider;
  std::vector<engine::Ref<MainResource>> mainResourceList;
  float maskRange = 45.0f;

  static constexpr float kRevealSeconds = 1.1f;
  static constexpr int kTicketClip = 9;  // AudioManager: a ticket earned
  static constexpr float kTicketTextSeconds = 2.5f;
  static constexpr const char* kTicketSprite = "ticket";

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  bool IsUnlocked() const;
  // True while the island still hides the ground at `point` (x and z): one of its locked-state nodes is
  // shown and the renderer on that node (the fog over the island) covers the point. A camera pan waits for
  // this to end before it shows a site there.
  bool HidesGround(const engine::Vec3& point) const;
  void SetIsUnlocked(bool value);
  static std::string UnlockedKey(int islandId);

  void Init();
  void InitController();
  void SetLockedState(bool isUnlocked);
  engine::Routine UnlockRoutine();

  static void Register(engine::TypeRegistry& types);

 private:
  void BeginUnlock();
  // Stores the island as unlocked; the first time, also gives its ticket. True when this was the first time.
  bool MarkUnlocked();
  // One more ticket, shown as a rising "+1" with the ticket's picture and its own sound.
  void GrantTicket();

  engine::RoutineHandle unlockRoutine_;
};

}  // namespace isles
