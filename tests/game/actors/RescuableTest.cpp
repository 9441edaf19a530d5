// Rescuing workers standing in the world, and their return to work on later starts.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/Template.h"
#include "engine/ui/TextLabel.h"
#include "game/actors/Rescuable.h"
#include "game/actors/RescuableBanker.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "tests/game/actors/WorkerTestScene.h"

namespace {

using isles::WorkerType;
using workertest::SceneNode;
using workertest::Vec3;

// Checks how a waiting character is rescued by the player's touch and how that rescue is taken up
// again after a restart. The touch stores a flag under the node's name plus _Rescued, switches the
// worker on and hands it to the nearest hut of its type. On a later start the flag replaces the
// touch, and the worker joins about one second in. Tests of the second path therefore restart the
// world, lay the floor and rebuild the scene under the same names, with the preferences as the
// link between the runs.
class RescuableTest : public workertest::WorkerScene {
 protected:
  // A woodcutter waiting at `at` with its rescue trigger, not allowed to work yet.
  isles::Rescuable& MakeLost(const std::string& name, WorkerType type, const Vec3& at) {
    SceneNode& node = FromContent("templates/actors/Woodcutter", at);
    node.SetName(name);
    // Switched off here so that finding it on later is proof of the rescue.
    node.GetComponent<isles::WorkerAI>()->isActive = false;
    auto& trigger = node.AddComponent<engine::SphereCollider>();
    trigger.SetTrigger(true);
    // The tests put the player at most 0.5 from the character to touch it and at least 20 away to
    // stay clear, so 1.5 separates the two cases.
    trigger.SetRadius(1.5f);
    auto& rescuable = node.AddComponent<isles::Rescuable>();
    // The type decides which huts count, independently of the template: a woodcutter body can wait
    // here as a stone miner.
    rescuable.type = type;
    return rescuable;
  }

  // False both when the collider has been removed and when one is there but is solid.
  static bool HasTrigger(const SceneNode& node) {
    auto* collider = node.GetComponent<engine::SphereCollider>();
    return collider != nullptr && collider->IsTrigger();
  }

  // Joining takes three things together: the hut owns the worker, the worker's node hangs under
  // the hut's node, and the hut's idle queue holds it. A worker with only some of them does not
  // count.
  static bool Joined(const isles::Rescuable& rescuable, const isles::WorkerManager& hut) {
    const isles::WorkerAI& worker = *rescuable.worker;
    bool queued = false;
    for (const auto& actor : hut.idleQueue->actors) queued = queued || actor.Get() == &worker;
    return worker.owner.Get() == &hut && rescuable.GetNode().GetParent() == &hut.GetNode() && queued;
  }
};

TEST_F(RescuableTest, ThePlayersTouchRescuesTheWorkerIntoTheNearestHutOfItsKind) {
  isles::WorkerManager& near = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {10, 0, 0});
  // Of the right type but 25 away, against 10 for the expected hut. The stone miner hut below is
  // closer than both, at about 5.7, so distance alone would choose wrongly.
  MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {-25, 0, 0});
  MakeHut(WorkerType::StoneMiner, "templates/actors/StoneMiner", {4, 0, 4});  // nearer, but not its kind
  isles::Rescuable& lost = MakeLost("LostWoodcutter", WorkerType::Woodcutter, {0, 0, 0});
  SceneNode& player = MakePlayer({0, 0, 30});
  StepSeconds(2.0);
  EXPECT_FALSE(lost.IsRescued());
  EXPECT_FALSE(lost.worker->owner);

  const Vec3 before = lost.GetNode().GetPosition();
  player.SetPosition({0, 0, 0.5f});
  StepPhysicsSteps(2);
  EXPECT_EQ(engine::Prefs::GetInt("LostWoodcutter_Rescued"), 1);
  EXPECT_TRUE(lost.worker->isActive);
  EXPECT_TRUE(Joined(lost, near));
  // Joining changes the node's parent to a hut 10 units away; the world position must survive that
  // change.
  EXPECT_LT(glm::distance(lost.GetNode().GetPosition(), before), 0.1f) << "it keeps its place in the world";
  // The trigger is looked for after a further frame, not straight after the touch.
  StepFrame();
  EXPECT_FALSE(HasTrigger(lost.GetNode())) << "the trigger is gone";
}

TEST_F(RescuableTest, ARescuedWorkerRejoinsItsHutOneSecondAfterEveryLaterStart) {
  // Builds the same scene for both runs. The hut and the lost worker come back as pointers that
  // are valid only until the next RestartWorld.
  auto build = [this] {
    isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {10, 0, 0});
    isles::Rescuable& lost = MakeLost("LostWoodcutter", WorkerType::Woodcutter, {0, 0, 0});
    return std::pair<isles::WorkerManager*, isles::Rescuable*>(&hut, &lost);
  };
  {
    auto [hut, lost] = build();
    SceneNode& player = MakePlayer({0, 0, 30});
    StepFrame();
    player.SetPosition({0, 0, 0});
    StepPhysicsSteps(2);
    ASSERT_TRUE(Joined(*lost, *hut));
  }

  RestartWorld();
  LayFloor();
  auto [hut, lost] = build();
  // No player is made in this run, so the stored flag alone brings the worker back. It is still
  // waiting at 0.9 s and has joined by 1.1 s.
  StepSeconds(0.9);
  EXPECT_FALSE(Joined(*lost, *hut));
  EXPECT_FALSE(lost->worker->isActive);
  StepSeconds(0.2);
  EXPECT_TRUE(Joined(*lost, *hut));
  EXPECT_TRUE(lost->worker->isActive);
  StepFrame();
  EXPECT_FALSE(HasTrigger(lost->GetNode()));
}

TEST_F(RescuableTest, AWorkerRescuedBeforeItsKindOfHutExistsStaysPutAndJoinsOneOnALaterStart) {
  {
    // The one hut here is of another type, so the rescue finds nowhere to send a stone miner.
    MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {10, 0, 0});
    isles::Rescuable& lost = MakeLost("LostMiner", WorkerType::StoneMiner, {0, 0, 0});
    SceneNode& player = MakePlayer({0, 0, 30});
    StepFrame();
    SceneNode* parent = lost.GetNode().GetParent();
    player.SetPosition({0, 0, 0});
    StepPhysicsSteps(2);
    // The rescue counts even without a hut: it is stored and the worker is switched on, while
    // owner and parent stay as they were.
    EXPECT_TRUE(lost.IsRescued());
    EXPECT_TRUE(lost.worker->isActive);
    EXPECT_FALSE(lost.worker->owner);
    EXPECT_EQ(lost.GetNode().GetParent(), parent);
  }

  RestartWorld();
  LayFloor();
  // With a matching hut present at the next start, the stored rescue completes the joining that
  // was not possible before.
  isles::WorkerManager& mine = MakeHut(WorkerType::StoneMiner, "templates/actors/StoneMiner", {-10, 0, 0});
  isles::Rescuable& lost = MakeLost("LostMiner", WorkerType::StoneMiner, {0, 0, 0});
  StepSeconds(1.1);
  EXPECT_TRUE(Joined(lost, mine));
}

TEST_F(RescuableTest, AWorkerTouchedBeforeItsFirstSecondJoinsOnlyOnce) {
  isles::WorkerManager& hut = MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {10, 0, 0});
  isles::Rescuable& lost = MakeLost("Early", WorkerType::Woodcutter, {0, 0, 0});
  // The player stands inside the trigger from the beginning, so the touch comes well before the
  // one-second mark; stepping to 1.5 s then covers the moment at which the stored rescue could add
  // the worker again.
  MakePlayer({0, 0, 0.5f});
  StepSeconds(1.5);
  EXPECT_TRUE(Joined(lost, hut));
  EXPECT_EQ(hut.idleQueue->actors.size(), 2u) << "the hired worker and the rescued one, once";
}

// What the player sees of a rescue, for a worker and for a banker from the map's own characters: the "!"
// bubble while the character waits, then "+1 worker" or "+1 banker" rising from it; neither on a later start.
TEST_F(RescuableTest, AWaitingCharacterWearsTheBubbleAndItsRescueRisesItsTextOnce) {
  struct Case {
    bool banker;
    const char* text;
  };
  for (const Case c : {Case{false, "+1 worker"}, Case{true, "+1 banker"}}) {
    SCOPED_TRACE(c.text);
    for (int run = 0; run < 2; ++run) {
      RestartWorld();
      // Cleared only before a case's first run, and before its character is built. The second run
      // must still find the rescue that the first one stored.
      if (run == 0) engine::Prefs::DeleteAll();
      LayFloor();
      // The rising texts come from this spawner's prefab, so it has to be rebuilt with each world.
      auto& spawner = CreateNode("Spawner").AddComponent<isles::FloatingTextSpawner>();
      spawner.floatingTextWithSpritePrefab =
          engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
      MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {10, 0, 0});
      SceneNode* character = nullptr;
      if (c.banker) {
        // The banker template brings its own rescue component, trigger and bubble; the lost worker
        // is put together by hand and needs its marker set.
        character = &FromContent("templates/actors/Banker", {0, 0, 0});
        character->SetName("LostBanker");
      } else {
        isles::Rescuable& lost = MakeLost("LostWoodcutter", WorkerType::Woodcutter, {0, 0, 0});
        lost.waitingMarker = engine::Resources::Load<engine::Template>("templates/actors/RescueMarker").Get();
        character = &lost.GetNode();
      }
      SceneNode& player = MakePlayer({0, 0, 30});
      StepFrame();
      // Searches again at each call, so a bubble that has been removed reads as null instead of as
      // a stale pointer.
      const auto marker = [&] { return character->FindChild("RescueMarker"); };
      const auto texts = [&] {
        std::vector<std::string> shown;
        std::vector<isles::FloatingText*> floating;
        World().FindComponents(floating);
        for (isles::FloatingText* f : floating) shown.push_back(f->text->text);
        return shown;
      };

      if (run == 0) {
        ASSERT_NE(marker(), nullptr) << "waiting: the bubble shows";
        player.SetPosition({0, 0, 0.5f});
        StepPhysicsSteps(2);
        StepFrame();
        EXPECT_EQ(marker(), nullptr) << "rescued: the bubble is gone";
        // Comparing the whole list also catches a second text, which looking for the expected one
        // would miss.
        EXPECT_EQ(texts(), std::vector<std::string>{c.text});
      } else {
        // Passes the one-second mark at which the stored rescue is applied, so a repeated
        // celebration would have appeared by now.
        StepSeconds(1.2);
        EXPECT_EQ(marker(), nullptr) << "rescued in an earlier run: no bubble";
        EXPECT_TRUE(texts().empty()) << "and nothing celebrates it again";
      }
    }
  }
}

TEST_F(RescuableTest, TwoRescuablesWithOneNameShareTheirStoredRescue) {
  MakeHut(WorkerType::Woodcutter, "templates/actors/Woodcutter", {10, 0, 0});
  isles::Rescuable& first = MakeLost("Twin", WorkerType::Woodcutter, {0, 0, 0});
  // Stands 20 away from its twin, so the player's touch at the origin cannot reach it; what it
  // learns of the rescue comes through the shared name.
  isles::Rescuable& second = MakeLost("Twin", WorkerType::Woodcutter, {0, 0, 20});
  SceneNode& player = MakePlayer({0, 0, 40});
  StepFrame();
  player.SetPosition({0, 0, 0});
  StepPhysicsSteps(2);
  EXPECT_TRUE(first.IsRescued());
  EXPECT_TRUE(second.IsRescued());
  // Gives the second twin time to pass its own one-second check, which acts on the flag that the
  // first one stored.
  StepSeconds(1.1);
  EXPECT_TRUE(second.worker->isActive) << "the twin takes the stored rescue at its own start";
  EXPECT_TRUE(second.worker->owner);
}

}  // namespace
