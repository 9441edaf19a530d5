/*
 * Steps a small physics scene and compares the enter, stay and exit lines that trigger receivers
 * hear, each line starting with the number of the step it was heard in. A test places boxes and
 * balls, runs Steps(n) and matches the lines returned for just those steps, while the step number
 * keeps counting across calls. Changes are made between calls, inside an Update through
 * InNextUpdate, or from within a trigger hook, and that choice decides which step first shows
 * them. ContactEndTest and ContactRuleTest run the same checks over tables of ways to leave and of
 * collider pairs.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsScene;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class TriggerContactTest : public PhysicsScene {};

TEST_F(TriggerContactTest, ABodyMovingThroughATriggerHearsEnterThenStaysThenExitAndSoDoesTheTrigger) {
  Box("gate", Vec3(0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(-3, 0, 0));
  BodyOf(ball).SetVelocity(Vec3(10, 0, 0));  // 0.2 m per step: touches the gate from step 8 to step 22

  std::vector<std::string> expected;
  // Sixteen steps with one line for each side make 32 lines: 2 enters, 28 stays and 2 exits.
  for (int step = 8; step <= 23; ++step) {
    const char* what = step == 8 ? "enter" : step == 23 ? "exit" : "stay";
    expected.push_back(std::to_string(step) + ": ball " + what + " gate");
    expected.push_back(std::to_string(step) + ": gate " + what + " ball");
  }
  // Thirty steps leave seven after the exit, which must add nothing.
  std::vector<std::string> heard = Steps(30);
  // The order of the two sides within a step is not part of the promise, so both lists are sorted.
  // As text "10:" comes before "8:", which does no harm because both lists are sorted the same
  // way, and a doubled line would still show as a difference.
  std::sort(heard.begin(), heard.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(heard, expected);
}

TEST_F(TriggerContactTest, VolumesThatStartOverlappingMeetInTheFirstStep) {
  Box("gate", Vec3(0), Vec3(2), true);
  Ball("ball", Vec3(0.5f, 0, 0));
  EXPECT_THAT(Steps(1), UnorderedElementsAre("1: ball enter gate", "1: gate enter ball"));
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: ball stay gate", "2: gate stay ball"));
}

// The boxes span x = -2 to 0 and 0 to 2 and share the face at x = 0, so a ball at the origin is in
// both. The two triggers touch as well, but neither has a body, so they report nothing about each
// other.
TEST_F(TriggerContactTest, ABodyLandingInTwoTriggersAtOnceEntersBoth) {
  Box("left", Vec3(-1, 0, 0), Vec3(2), true);
  Box("right", Vec3(1, 0, 0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0, 5, 0));
  // Kinematic, so the ball stays at y = 5 until MovePosition brings it down.
  BodyOf(ball).SetKinematic(true);
  Steps(1);
  BodyOf(ball).MovePosition(Vec3(0));
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: ball enter left", "2: left enter ball", "2: ball enter right",
                                             "2: right enter ball"));
}

// How a volume leaves the physics world, done in the Update right after a physics step.
struct Leaving {
  const char* name;
  std::function<void(engine::World&, engine::SceneNode&)> leave;
};
// GoogleTest finds this by its name and argument types and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Leaving& c, std::ostream* os) { *os << c.name; }

class ContactEndTest : public PhysicsScene, public ::testing::WithParamInterface<Leaving> {};

// Only the side that stays is told about the end. The leaving side hears nothing, whether its
// collider is merely disabled or already destroyed.
TEST_P(ContactEndTest, TheOtherSideHearsOneExitInTheNextStepAndTheLeavingSideNothing) {
  Box("gate", Vec3(0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0));
  Steps(1);
  // The change runs in the Update after step 2. That step still sees both volumes and reports
  // stays, so the exit can come in step 3 at the earliest.
  InNextUpdate([&] { GetParam().leave(World(), ball); });
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: ball stay gate", "2: gate stay ball"));
  EXPECT_THAT(Steps(1), ElementsAre("3: gate exit ball"));
  // Two more silent steps show that the ended contact is forgotten and its exit is not repeated.
  EXPECT_THAT(Steps(2), IsEmpty());
}

// The same five ways with the roles swapped: here the trigger goes and the solid ball must hear
// the exit.
TEST_P(ContactEndTest, ATriggerThatLeavesGivesTheBodyItsExit) {
  auto& gate = Box("gate", Vec3(0), Vec3(2), true);
  Ball("ball", Vec3(0));
  Steps(1);
  InNextUpdate([&] { GetParam().leave(World(), gate); });
  // Step 2 still reports the two stays, which the previous test checks; the gate leaves in the
  // Update that follows it.
  Steps(1);
  EXPECT_THAT(Steps(1), ElementsAre("3: ball exit gate"));
  EXPECT_THAT(Steps(2), IsEmpty());
}

// Each way runs through both ContactEndTest tests, giving ten. The names become part of the test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ContactEndTest,
    ::testing::Values(
        Leaving{"DisablingTheCollider",
                [](engine::World&, engine::SceneNode& n) { n.GetComponent<engine::Collider>()->SetEnabled(false); }},
        Leaving{"DeactivatingTheNode", [](engine::World&, engine::SceneNode& n) { n.SetActive(false); }},
        Leaving{"DestroyingTheCollider",
                [](engine::World& w, engine::SceneNode& n) { w.Destroy(*n.GetComponent<engine::Collider>()); }},
        Leaving{
            "DestroyingTheColliderAtOnce",
            [](engine::World& w, engine::SceneNode& n) { w.DestroyImmediate(*n.GetComponent<engine::Collider>()); }},
        Leaving{"DestroyingTheNode", [](engine::World& w, engine::SceneNode& n) { w.Destroy(n); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Tags seen by a receiver that only cares for the player.
class PlayerCounter : public engine::Component {
 public:
  int enters = 0;
  std::vector<std::string> tagsOnExit;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag("Player")) ++enters;
  }
  // Reads the tag from the collider it is handed, even when that collider's node has already left
  // the world. The reference has to stay readable for the length of this call.
  void OnTriggerExit(engine::Collider& other) override { tagsOnExit.push_back(other.GetTag()); }
};

TEST_F(TriggerContactTest, AnExitForAVanishedColliderStillCarriesItsNodesTagAndName) {
  auto& zone = Box("zone", Vec3(0), Vec3(2), true);
  auto& counter = zone.AddComponent<PlayerCounter>();
  auto& player = Ball("player", Vec3(0));
  player.SetTag("Player");
  Steps(1);
  // Destroyed between steps but only removed at the end of the next frame, so step 2 still has the
  // player inside and the exit falls in step 3.
  World().Destroy(player);
  Steps(1);  // the player goes at the end of this frame
  EXPECT_THAT(Steps(1), ElementsAre("3: zone exit player"));
  EXPECT_THAT(counter.tagsOnExit, ElementsAre("Player"));
}

TEST_F(TriggerContactTest, ReceiversFilterByTheTagOfTheCollidersOwnNode) {
  auto& zone = Box("zone", Vec3(0), Vec3(2), true);
  auto& counter = zone.AddComponent<PlayerCounter>();
  Ball("player", Vec3(0.5f, 0, 0)).SetTag("Player");
  Ball("rock", Vec3(-0.5f, 0, 0)).SetTag("Mine");
  // A player's child volume has its own node's tag, not the player's.
  auto& walker = Node("walker", Vec3(0, 0.5f, 0));
  // The walker has a body but no collider of its own. The hand below it has the collider and no
  // tag, so the zone meets the hand, not the walker.
  walker.AddComponent<engine::PhysicsBody>();
  walker.SetTag("Player");
  engine::SceneNode& hand = Node("hand", Vec3(0, 0.5f, 0), &walker);
  hand.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
  const std::vector<std::string> heard = Steps(1);
  // The balls and the walker hear enters too; only the zone's lines matter here, so extra ones are
  // allowed.
  EXPECT_THAT(heard, ::testing::IsSupersetOf({"1: zone enter player", "1: zone enter rock", "1: zone enter hand"}));
  // Three volumes enter and one counts: the rock is tagged "Mine", and the hand does not take over
  // the "Player" tag of its parent.
  EXPECT_EQ(counter.enters, 1) << "only the player's own volume carries its tag";
}

TEST_F(TriggerContactTest, TriggersOnABodysChildNodesAreHeardByTheChildAndByTheBodysNode) {
  auto& player = Node("player", Vec3(0));
  // The player has no collider, so what it hears comes from the hand's trigger, which belongs to
  // its body.
  player.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  auto& hand = Node("hand", Vec3(1, 0, 0), &player);
  auto& reach = hand.AddComponent<engine::SphereCollider>();
  reach.SetTrigger(true);
  auto& tree = Node("tree", Vec3(1.5f, 0, 0));
  tree.AddComponent<engine::CapsuleCollider>();
  // The child and the body's node each hear of the tree, but the tree hears only once and is given
  // the hand, the node that owns the collider.
  EXPECT_THAT(Steps(1), UnorderedElementsAre("1: hand enter tree", "1: player enter tree", "1: tree enter hand"));
  // The body's node moves, its child follows, and the contact ends.
  player.SetPosition(Vec3(-5, 0, 0));
  // With the player at x = -5 the hand is at -4, which is 5.5 away from the tree.
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: hand exit tree", "2: player exit tree", "2: tree exit hand"));
}

// One pair of overlapping boxes. The expected result, meets, is true when at least one box is a
// trigger and at least one has a body, and these may be different boxes.
struct Pairing {
  const char* name;
  bool firstTrigger;
  bool secondTrigger;
  bool firstHasBody;
  bool secondHasBody;
  bool meets;
};
void PrintTo(const Pairing& c, std::ostream* os) { *os << c.name; }

class ContactRuleTest : public PhysicsScene, public ::testing::WithParamInterface<Pairing> {};

TEST_P(ContactRuleTest, AContactNeedsATriggerAndABodyOnEitherSide) {
  const Pairing& p = GetParam();
  auto& a = Box("a", Vec3(0), Vec3(2), p.firstTrigger);
  // The boxes span x = -1 to 1 and -0.5 to 1.5, so they overlap in every case, and silence can
  // only come from the rule.
  auto& b = Box("b", Vec3(0.5f, 0, 0), Vec3(2), p.secondTrigger);
  // Kinematic bodies keep their place, so two solid boxes are not pushed apart.
  if (p.firstHasBody) a.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  if (p.secondHasBody) b.AddComponent<engine::PhysicsBody>().SetKinematic(true);
  if (p.meets) {
    EXPECT_THAT(Steps(1), UnorderedElementsAre("1: a enter b", "1: b enter a"));
  } else {
    // Three steps rather than one, so that a contact reported late would also fail.
    EXPECT_THAT(Steps(3), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, ContactRuleTest,
                         ::testing::Values(Pairing{"TwoTriggersWithoutBodies", true, true, false, false, false},
                                           Pairing{"TriggerAndSolidWithoutBodies", true, false, false, false, false},
                                           Pairing{"TwoSolidBodies", false, false, true, true, false},
                                           Pairing{"TriggerAndSolidBody", true, false, false, true, true},
                                           Pairing{"TriggerBodyAndSolid", true, false, true, false, true},
                                           Pairing{"TwoTriggerBodies", true, true, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A trigger, a solid and a body in the same place would meet by the rule above. What keeps them
// silent is that the hand has no body of its own and so belongs to the player's.
TEST_F(TriggerContactTest, CollidersOfOneBodyNeverMeetEachOther) {
  auto& player = Ball("player", Vec3(0));
  auto& hand = Node("hand", Vec3(0), &player);
  hand.AddComponent<engine::SphereCollider>().SetTrigger(true);
  EXPECT_THAT(Steps(2), IsEmpty());
}

TEST_F(TriggerContactTest, LayersTheMatrixKeepsApartDoNotMeet) {
  auto& gate = Box("gate", Vec3(0), Vec3(2), true);
  gate.SetLayer(3);
  auto& ball = Ball("ball", Vec3(0));
  ball.SetLayer(4);
  Physics().SetLayerCollision(3, 4, false);
  EXPECT_THAT(Steps(2), IsEmpty());
  // The layers are given in the other order on purpose: one entry stands for both directions, so
  // (4, 3) undoes (3, 4). The volumes overlapped all along, yet the contact begins with an enter
  // in step 3.
  Physics().SetLayerCollision(4, 3, true);
  EXPECT_THAT(Steps(1), UnorderedElementsAre("3: ball enter gate", "3: gate enter ball"));
}

TEST_F(TriggerContactTest, AColliderSwitchedOffAndOnWithinAStepEndsUpInside) {
  auto& gate = Box("gate", Vec3(0), Vec3(2), true);
  Ball("ball", Vec3(0));
  Steps(1);
  // Both calls fall between steps 2 and 3, so no step ever sees the gate off. The old contact must
  // end all the same: the ball gets an exit and then an enter, while the gate, as the side that
  // left, gets only the enter.
  InNextUpdate([&] {
    ColliderOf(gate).SetEnabled(false);
    ColliderOf(gate).SetEnabled(true);
  });
  Steps(1);
  // Exits come before enters, so the last word for the ball is that it is inside.
  EXPECT_THAT(Steps(1), ElementsAre("3: ball exit gate", "3: ball enter gate", "3: gate enter ball"));
  EXPECT_THAT(Steps(1), UnorderedElementsAre("4: ball stay gate", "4: gate stay ball"));
}

TEST_F(TriggerContactTest, AVolumeMovedOrScaledByCodeMeetsBodiesWhereItIsNow) {
  auto& gate = Box("gate", Vec3(10, 0, 0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0));
  BodyOf(ball).SetKinematic(true);
  EXPECT_THAT(Steps(1), IsEmpty());
  gate.SetLocalScale(Vec3(10));  // reaches from x = 0 to x = 20
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: ball enter gate", "2: gate enter ball"));
  // Back to a span of x = 9 to 11, so the ball is outside again; the exits of step 3 are not
  // checked here.
  gate.SetLocalScale(Vec3(1));
  Steps(1);
  // Now the gate spans x = -0.5 to 1.5 around the ball. Only the gate was changed, and the
  // kinematic ball stayed at the origin.
  gate.SetPosition(Vec3(0.5f, 0, 0));
  EXPECT_THAT(Steps(1), UnorderedElementsAre("4: ball enter gate", "4: gate enter ball"));
}

// Does damage from inside a trigger hook.
class Vandal : public engine::Component {
 public:
  std::function<void(engine::Collider&)> onEnter;
  void OnTriggerEnter(engine::Collider& other) override {
    // A Vandal without an action does nothing; calling an empty std::function would throw.
    if (onEnter) onEnter(other);
  }
};

TEST_F(TriggerContactTest, HooksMayDestroyDisableAndMoveCollidersWhileContactsAreReported) {
  auto& first = Box("first", Vec3(-0.5f, 0, 0), Vec3(2), true);
  Box("second", Vec3(0.5f, 0, 0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0, 5, 0));
  BodyOf(ball).SetKinematic(true);
  Steps(1);
  // Runs in the middle of reporting step 2, while lines for the same ball are still due. From then
  // on the name ball refers to a destroyed node, so the test must not use it after this step.
  first.AddComponent<Vandal>().onEnter = [&](engine::Collider& other) {
    ColliderOf(first).SetEnabled(false);
    World().DestroyImmediate(other.GetNode());
  };
  BodyOf(ball).MovePosition(Vec3(0));
  const std::vector<std::string> heard = Steps(1);
  // Whoever came before the vandal heard the real ball; after it, the ball is gone but the others still hear
  // of it, under its name.
  EXPECT_THAT(heard, ::testing::Contains("2: first enter ball"));
  EXPECT_THAT(heard, ::testing::Contains("2: second enter ball"));
  // Only the second box is left to hear an exit: the ball is destroyed, and the first box left by
  // disabling its own collider.
  EXPECT_THAT(Steps(1), ElementsAre("3: second exit ball"));
  EXPECT_THAT(Steps(2), IsEmpty());
}

TEST_F(TriggerContactTest, AHookThatMovesABodyAwayEndsTheContactInTheNextStep) {
  auto& gate = Box("gate", Vec3(0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0));
  // The ball is moved while step 1 is still being reported. Both enters arrive anyway, and since
  // both volumes still exist, both sides hear the exit in step 2.
  gate.AddComponent<Vandal>().onEnter = [&](engine::Collider&) { ball.SetPosition(Vec3(0, 10, 0)); };
  EXPECT_THAT(Steps(1), UnorderedElementsAre("1: ball enter gate", "1: gate enter ball"));
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: ball exit gate", "2: gate exit ball"));
}

TEST_F(TriggerContactTest, ComponentsThatAreDisabledHearNothing) {
  Box("gate", Vec3(0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0));
  // Only the ball's receiver is switched off. The contact itself goes on, so the gate still hears
  // of the ball.
  ball.GetComponent<physicstest::TriggerRecorder>()->SetEnabled(false);
  EXPECT_THAT(Steps(1), ElementsAre("1: gate enter ball"));
}

TEST_F(TriggerContactTest, ABodyDisabledInsideATriggerEndsItsContact) {
  Box("gate", Vec3(0), Vec3(2), true);
  auto& ball = Ball("ball", Vec3(0));
  Steps(1);
  // Unlike a collider that leaves, the ball's collider is still there, so both sides hear the
  // exit. The change comes between two steps, so step 2 already shows it.
  BodyOf(ball).SetEnabled(false);  // the ball is a plain solid now: nothing meets the gate
  EXPECT_THAT(Steps(1), UnorderedElementsAre("2: ball exit gate", "2: gate exit ball"));
  EXPECT_EQ(Physics().ContactCount(), 0u);
}

}  // namespace
