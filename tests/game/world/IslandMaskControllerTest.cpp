/*
 * Checks how an island goes from locked to unlocked and what the player gets for it. Each test
 * builds an island with MakeIsland and enters it by handing a collider to OnTriggerEnter. The
 * first entry stores the key "island-N-unlocked" and gives a ticket; only the player's entry also
 * raises the island counter, sends the events and reveals the island in a little over a second. A
 * restart is played by building another island with the same id, which reads the stored key when
 * it starts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/SceneNode.h"
#include "engine/data/Resources.h"
#include "engine/input/Keyboard.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/ImageElement.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/CurrentGame.h"
#include "game/GameTypes.h"
#include "game/player/GamePlayer.h"
#include "game/player/MainResource.h"
#include "game/player/MaskController.h"
#include "game/ui/AudioManager.h"
#include "game/ui/FloatingText.h"
#include "game/ui/FloatingTextSpawner.h"
#include "game/world/IslandMaskController.h"
#include "services/LocalPublisherBackend.h"
#include "tests/kit/WorldFixture.h"

namespace {

using isles::AnalyticsEvent;
using isles::AnalyticsEventKind;
using isles::IslandMaskController;

// Records the regrowth requests the islands make.
class RecordingResource final : public isles::MainResource {
 public:
  // Borrowed from the test and used without a null check, so it must be set before the island's
  // first frame; MakeIsland does so.
  std::vector<std::string>* log = nullptr;
  // Does not call the base class, so only the request and its order are recorded and nothing
  // regrows.
  void RespawnInit(bool instant) override {
    log->push_back(GetNode().GetName() + (instant ? " at once" : " after waiting"));
  }
};

class IslandTest : public testkit::WorldFixture {
 protected:
  IslandTest() { engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes); }
  // The switch is static and would stay on for later tests. The destructor also runs when an
  // ASSERT ends a test early.
  ~IslandTest() override { IslandMaskController::cheatsEnabled = false; }

  // An island as the scene builds it: the unlock trigger with the controller, a mask, two locked-state
  // nodes and an entrance collider. Started (one frame) before it is returned.
  struct Island {
    IslandMaskController* controller = nullptr;
    // A Ref, because unlocking destroys the mask and the tests ask afterwards whether it is gone.
    // The other parts are only switched off, so plain pointers stay valid.
    engine::Ref<engine::SceneNode> mask;
    std::vector<engine::SceneNode*> locked;
    engine::BoxCollider* entrance = nullptr;
    engine::SphereCollider* trigger = nullptr;
  };

  // Everything is wired up before the frame at the end, in which the controller starts and decides
  // by its id and the stored key whether the island is open. A key that should count must
  // therefore be stored before this call. The two resources are added only when a list for their
  // requests is given.
  Island MakeIsland(int id, std::vector<std::string>* regrown = nullptr) {
    Island island;
    engine::SceneNode& root = CreateNode("Island" + std::to_string(id));
    engine::SceneNode& mask = CreateNode("Mask", &root);
    auto& order = mask.AddComponent<isles::MaskController>();
    island.mask = &mask;
    for (const char* name : {"Fog", "Sign"}) island.locked.push_back(&CreateNode(name, &root));
    island.entrance = &CreateNode("Entrance", &root).AddComponent<engine::BoxCollider>();
    engine::SceneNode& unlock = CreateNode("Unlock", &root);
    island.trigger = &unlock.AddComponent<engine::SphereCollider>();
    island.trigger->SetTrigger(true);
    island.controller = &unlock.AddComponent<IslandMaskController>();
    island.controller->islandId = id;
    island.controller->maskController = &order;
    island.controller->maskGameObject = &mask;
    for (engine::SceneNode* node : island.locked) island.controller->lockedGameObjects.emplace_back(node);
    island.controller->entranceCollider = island.entrance;
    if (regrown != nullptr) {
      for (const char* name : {"Oak", "Rock"}) {
        auto& resource = CreateNode(name, &root).AddComponent<RecordingResource>();
        resource.log = regrown;
        island.controller->mainResourceList.emplace_back(&resource);
      }
    }
    StepFrame();
    return island;
  }

  // An empty tag makes an untagged crate, for entries by something other than the player.
  engine::Collider& Walker(const std::string& tag) {
    engine::SceneNode& node = CreateNode(tag.empty() ? "Crate" : tag);
    if (!tag.empty()) node.SetTag(tag);
    return node.AddComponent<engine::SphereCollider>();
  }

  // The list belongs to the local backend and not to an island, so it goes on growing across a
  // restart within a test; such tests compare its size with an earlier one.
  static const std::vector<AnalyticsEvent>& Events() {
    return isles::PublisherServices::Local()->Analytics().Events();
  }

  // A locked island still has its mask, inactive; a missing mask would mean that it had been
  // unlocked.
  static void ExpectLocked(const Island& island) {
    ASSERT_TRUE(island.mask);
    EXPECT_FALSE(island.mask->IsActiveSelf());
    for (const engine::SceneNode* node : island.locked) EXPECT_TRUE(node->IsActiveSelf()) << node->GetName();
    EXPECT_TRUE(island.entrance->IsEnabled());
  }

  static void ExpectUnlocked(const Island& island) {
    EXPECT_FALSE(island.mask) << "the mask is removed";
    for (const engine::SceneNode* node : island.locked) EXPECT_FALSE(node->IsActiveSelf()) << node->GetName();
    EXPECT_FALSE(island.entrance->IsEnabled());
  }
};

TEST_F(IslandTest, TheStartingIslandIsUnlockedWithoutAnyStoredKey) {
  Island island = MakeIsland(0);
  StepFrame();  // the mask's removal is carried out at the end of the frame
  EXPECT_TRUE(island.controller->IsUnlocked());
  ExpectUnlocked(island);
  // Island 0 is open because of its id, so nothing has to be stored for it.
  EXPECT_FALSE(Prefs().HasKey("island-0-unlocked"));
}

TEST_F(IslandTest, AnIslandWithoutItsKeyStartsLockedBehindItsEntrance) {
  Island island = MakeIsland(2);
  EXPECT_FALSE(island.controller->IsUnlocked());
  ExpectLocked(island);
}

TEST_F(IslandTest, ThePlayerUnlockingIsland24RaisesTheCounterSendsThreeEventsAndRevealsTheIsland) {
  Island island = MakeIsland(24);
  island.controller->OnTriggerEnter(Walker("Player"));
  EXPECT_TRUE(island.mask->IsActiveSelf()) << "the mask shows as soon as the island is entered";
  EXPECT_EQ(Prefs().GetInt("island-24-unlocked", 0), 1);

  StepFrame();
  EXPECT_FALSE(island.trigger->IsEnabled()) << "the island unlocks once";
  // The counter starts at 1, so the first island opened makes it 2.
  EXPECT_EQ(isles::CurrentGame::island(), 2);
  const std::vector<AnalyticsEvent> expected = {
      {AnalyticsEventKind::Event, "island_unlocked_total_", 2, {}},
      {AnalyticsEventKind::Event, "island_unlocked_no_", 24, {}},
      {AnalyticsEventKind::LevelStarted, "level_started", 24, {}},
  };
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(Prefs().GetInt("big_island_unlocked", 1), 3);

  // Halfway through the reveal: the mask is growing while the locked-state nodes still stand. At
  // 1.2 seconds the mask is gone and they are off.
  StepSeconds(0.6);
  ASSERT_TRUE(island.mask);
  EXPECT_GT(island.mask->GetLocalScale().x, 1.0f) << "the mask grows over the island";
  for (const engine::SceneNode* node : island.locked) EXPECT_TRUE(node->IsActiveSelf());

  StepSeconds(0.6);
  ExpectUnlocked(island);
  // The end of the reveal sends nothing more; the three events all belong to the entry.
  EXPECT_EQ(Events().size(), 3u);
}

TEST_F(IslandTest, EnteringAgainDuringTheRevealDoesNotCountTheIslandTwice) {
  Island island = MakeIsland(5);
  engine::Collider& player = Walker("Player");
  island.controller->OnTriggerEnter(player);
  // Both entries come before a frame has run, so the trigger is still enabled and the controller
  // itself has to ignore the second.
  island.controller->OnTriggerEnter(player);
  StepSeconds(1.3);
  EXPECT_EQ(isles::CurrentGame::island(), 2);
  EXPECT_EQ(Events().size(), 3u);
}

// The stage depends on the exact id: 11 gives 2, 24 gives 3 and 35 gives 4. Island 12 lies beyond
// 11 and still stores nothing, so the ids are not treated as ranges.
struct BigIslandCase {
  int islandId;
  int stored;  // -1: the key is left absent
};

class BigIslandTest : public IslandTest, public ::testing::WithParamInterface<BigIslandCase> {};

TEST_P(BigIslandTest, OnlyTheBigIslandsMoveTheStoredBigIslandStage) {
  Island island = MakeIsland(GetParam().islandId);
  island.controller->OnTriggerEnter(Walker("Player"));
  StepFrame();
  if (GetParam().stored < 0) {
    // Checks the key itself, since reading it with the default of 1 would hide whether it had been
    // stored.
    EXPECT_FALSE(Prefs().HasKey("big_island_unlocked"));
  } else {
    EXPECT_EQ(Prefs().GetInt("big_island_unlocked", 1), GetParam().stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Islands, BigIslandTest,
                         ::testing::Values(BigIslandCase{11, 2}, BigIslandCase{24, 3}, BigIslandCase{35, 4},
                                           BigIslandCase{2, -1}, BigIslandCase{12, -1}));

TEST_F(IslandTest, AnotherColliderStoresTheUnlockForTheNextStartButRevealsNothingNow) {
  Island island = MakeIsland(2);
  island.controller->OnTriggerEnter(Walker(""));
  EXPECT_EQ(Prefs().GetInt("island-2-unlocked", 0), 1);
  EXPECT_TRUE(island.mask->IsActiveSelf());

  // Longer than a whole reveal, so one that had started would be over. The trigger stays enabled,
  // which lets the player still open the island in this run.
  StepSeconds(1.5);
  EXPECT_EQ(isles::CurrentGame::island(), 1);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(island.trigger->IsEnabled());
  for (const engine::SceneNode* node : island.locked) EXPECT_TRUE(node->IsActiveSelf());
  EXPECT_TRUE(island.entrance->IsEnabled());

  // Next start: the island comes up unlocked.
  Island again = MakeIsland(2);
  // The mask is only gone at the end of a frame, so one more is needed after the start.
  StepFrame();
  ExpectUnlocked(again);
}

TEST_F(IslandTest, AfterUnlockingIsland11ARestartOpensItAtOnceAndThePlayerStartsThere) {
  Island island = MakeIsland(11);
  island.controller->OnTriggerEnter(Walker("Player"));
  StepSeconds(1.3);
  // Taken after the reveal, so any event sent by the restart shows up as a difference.
  const std::size_t eventsBefore = Events().size();

  Island restarted = MakeIsland(11);
  StepFrame();
  ExpectUnlocked(restarted);
  EXPECT_EQ(Prefs().GetInt("island-11-unlocked", 0), 1);
  EXPECT_EQ(isles::CurrentGame::island(), 2) << "a restart does not count the island again";
  EXPECT_EQ(Events().size(), eventsBefore);

  // The player is created after the key was stored, because it chooses its starting place when it
  // starts. With island 11 open that is z = -56.
  engine::SceneNode& playerNode = CreateNode("GamePlayer");
  playerNode.SetTag("Player");
  auto& player = playerNode.AddComponent<isles::GamePlayer>();
  StepFrame();
  EXPECT_EQ(player.GetNode().GetPosition(), engine::Vec3(1.0f, 0.0f, -56.0f));
}

TEST_F(IslandTest, WalkingBackIntoAnIslandUnlockedInAnEarlierRunDoesNotCountItAgain) {
  Island island = MakeIsland(2);
  island.controller->OnTriggerEnter(Walker("Player"));
  StepSeconds(1.3);
  const std::size_t eventsBefore = Events().size();

  Island restarted = MakeIsland(2);
  // A trigger that is off from the start is what keeps physics from reporting the player below.
  EXPECT_FALSE(restarted.trigger->IsEnabled());
  engine::SceneNode& player = CreateNode("Player");
  player.SetTag("Player");
  player.AddComponent<engine::SphereCollider>();
  // Here the entry is left to the physics step instead of being called by hand. Without gravity
  // the body stays where it is put, in the middle of the trigger.
  player.AddComponent<engine::PhysicsBody>().SetUseGravity(false);
  player.SetPosition(restarted.trigger->GetNode().GetPosition());
  StepSeconds(1.5);
  EXPECT_EQ(isles::CurrentGame::island(), 2);
  EXPECT_EQ(Events().size(), eventsBefore);
}

TEST_F(IslandTest, AnIslandFoundUnlockedRegrowsItsListedResourcesAtOnceInListOrder) {
  std::vector<std::string> regrown;
  MakeIsland(3, &regrown);
  // Island 3 has no key and so makes no request; whatever is recorded later comes from island 4.
  EXPECT_TRUE(regrown.empty()) << "a locked island leaves its resources alone";

  Prefs().SetInt("island-4-unlocked", 1);
  MakeIsland(4, &regrown);
  EXPECT_EQ(regrown, (std::vector<std::string>{"Oak at once", "Rock at once"}));
}

TEST_F(IslandTest, TheUnlockKeyOpensEveryLockedIslandOnlyWithTheDeveloperSwitch) {
  Island first = MakeIsland(2);
  Island second = MakeIsland(11);
  // The switch is off in this first part, so the key press must change nothing even after the time
  // of a whole reveal.
  World().GetSystem<engine::Keyboard>().Tap(engine::Key::U);
  StepSeconds(1.3);
  ExpectLocked(first);
  ExpectLocked(second);
  EXPECT_EQ(isles::CurrentGame::island(), 1);

  IslandMaskController::cheatsEnabled = true;
  Island home = MakeIsland(0);
  World().GetSystem<engine::Keyboard>().Tap(engine::Key::U);
  StepSeconds(1.3);
  ExpectUnlocked(first);
  ExpectUnlocked(second);
  // The counter goes from 1 to 3 for islands 2 and 11. Of these only 11 is a big island, which is
  // why the stored stage is 2.
  EXPECT_EQ(isles::CurrentGame::island(), 3) << "the starting island was open already and is not counted";
  EXPECT_EQ(Prefs().GetInt("big_island_unlocked", 1), 2);
  EXPECT_EQ(isles::CurrentGame::ticket(), 2) << "a ticket for each island opened, none for the starting one";
}

// The ticket an island gives when it is opened, with the game's own reward text and sound from content.
class IslandTicketTest : public IslandTest {
 protected:
  // The base constructor has already registered the game's types when the templates are loaded
  // here. The spawner and the audio manager must stand in the scene before an island is opened, or
  // there would be no text or sound to check.
  IslandTicketTest() {
    auto& spawner = CreateNode("Spawner").AddComponent<isles::FloatingTextSpawner>();
    spawner.floatingTextWithSpritePrefab =
        engine::Resources::Load<engine::Template>("templates/ui/FloatingText").Get();
    engine::Instantiate(*engine::Resources::Load<engine::Template>("templates/ui/AudioManager"));
  }

  struct Shown {
    std::string text;
    std::string picture;
    engine::Vec3 position;
  };
  std::vector<Shown> RewardTexts() {
    std::vector<Shown> shown;
    World().WalkNodes([&](engine::SceneNode& node) {
      auto* floating = node.GetComponent<isles::FloatingText>();
      // Skips texts without a picture, since both parts are read below.
      if (floating == nullptr || !floating->text || !floating->sprRenderer) return;
      shown.push_back({floating->text->text, floating->sprRenderer->sprite, node.GetPosition()});
    });
    return shown;
  }
  // The clips played once on the effect channel, by resource path.
  std::vector<std::string> EffectsPlayed() {
    std::vector<std::string> names;
    for (const engine::AudioVoice& voice : World().GetSystem<engine::AudioMixer>().Voices()) {
      // Only voices that play once count as effects; looping sound is left out, and so is a voice
      // without a clip.
      if (voice.oneShot && voice.clip) names.push_back(voice.clip->GetPath());
    }
    return names;
  }
};

TEST_F(IslandTicketTest, OpeningAnIslandGivesOneTicketShownAsARisingTicketWithItsOwnSound) {
  Island island = MakeIsland(2);
  island.controller->OnTriggerEnter(Walker("Player"));
  // Checked before any frame has run: the ticket, its stored value and the sound come from the
  // entry itself, while the text is looked for one frame later.
  EXPECT_EQ(isles::CurrentGame::ticket(), 1);
  EXPECT_EQ(Prefs().GetInt("ticket", 0), 1) << "stored with the island's unlock, in the same frame";
  EXPECT_EQ(EffectsPlayed(), std::vector<std::string>{"sounds/Ticket"});

  StepFrame();
  const std::vector<Shown> shown = RewardTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "+1");
  EXPECT_EQ(shown[0].picture, "ticket");
  const engine::Vec3 trigger = island.trigger->GetNode().GetPosition();
  EXPECT_NEAR(shown[0].position.x, trigger.x, 1e-4f);
  EXPECT_GT(shown[0].position.y, trigger.y + 1.5f) << "above the trigger, where the player stands";
}

TEST_F(IslandTicketTest, AnIslandGivesItsTicketOnceWhicheverWayItIsEnteredAgain) {
  Island island = MakeIsland(11);
  engine::Collider& player = Walker("Player");
  island.controller->OnTriggerEnter(player);
  island.controller->OnTriggerEnter(player);  // again during the reveal
  StepSeconds(1.3);
  ASSERT_EQ(isles::CurrentGame::ticket(), 1);

  // The next run: the island comes up open; an entry, another collider and the developer key give nothing.
  Island restarted = MakeIsland(11);
  // Calling the handler directly gets past the disabled trigger, so the controller's own check is
  // tested too.
  restarted.controller->OnTriggerEnter(player);
  restarted.controller->OnTriggerEnter(Walker(""));
  IslandMaskController::cheatsEnabled = true;
  World().GetSystem<engine::Keyboard>().Tap(engine::Key::U);
  // Gives the key press time to act and the text of the first opening time to go.
  StepSeconds(1.5);
  EXPECT_EQ(isles::CurrentGame::ticket(), 1);
  EXPECT_EQ(RewardTexts().size(), 0u) << "the first text has risen and gone; no second one came";
}

TEST_F(IslandTicketTest, ASpentTicketIsNotGivenBackByOpeningTheSameIslandAgain) {
  Island island = MakeIsland(2);
  island.controller->OnTriggerEnter(Walker("Player"));
  StepSeconds(1.3);
  // With the balance at 0, a ticket given again would show as 1. The grant therefore has to depend
  // on the island's stored unlock and not on how many tickets are held.
  isles::CurrentGame::SetTicket(0);  // spent on a site

  Island restarted = MakeIsland(2);
  restarted.controller->OnTriggerEnter(Walker("Player"));
  StepFrame();
  EXPECT_EQ(isles::CurrentGame::ticket(), 0);
}

TEST_F(IslandTicketTest, AnotherColliderStoringTheUnlockGivesTheTicketAndThePlayerComingLaterGetsNoSecond) {
  Island island = MakeIsland(24);
  island.controller->OnTriggerEnter(Walker(""));
  EXPECT_EQ(isles::CurrentGame::ticket(), 1) << "the ticket goes with the stored unlock";

  // The player may come later because another collider leaves the trigger enabled. This entry
  // finds the key already stored and so gives no ticket, but does the rest.
  island.controller->OnTriggerEnter(Walker("Player"));
  StepSeconds(1.3);
  EXPECT_EQ(isles::CurrentGame::island(), 2) << "the player's entry still reveals and counts the island";
  EXPECT_EQ(isles::CurrentGame::ticket(), 1);
}

TEST_F(IslandTicketTest, TheStartingIslandGivesNoTicket) {
  Island home = MakeIsland(0);
  home.controller->OnTriggerEnter(Walker("Player"));
  StepFrame();
  EXPECT_EQ(isles::CurrentGame::ticket(), 0);
  // No ticket was ever stored, not even a 0, so the entry into the open island did not touch the
  // balance.
  EXPECT_FALSE(Prefs().HasKey("ticket"));
  EXPECT_TRUE(RewardTexts().empty());
  EXPECT_TRUE(EffectsPlayed().empty());
}

}  // namespace
