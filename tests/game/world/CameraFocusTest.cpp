/*
 * Drives the camera focus manager through whole pans and checks which camera the brain shows, what
 * stays queued in the history and how often the started, reached and finished events fire. A test
 * unlocks areas through the static AddUnlockedArea, then steps simulated time to just before or
 * after a phase should end, so its durations depend on the settings made in SetUp. Further
 * fixtures add a steering player or leave the manager out, and FitPan is tested by itself as a
 * plain function on pan times.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/StorableBehaviour.h"
#include "game/player/Player.h"
#include "game/world/CameraFocusManager.h"
#include "game/world/FocusPan.h"
#include "game/world/IslandMaskController.h"
#include "tests/game/world/CameraFocusScene.h"

namespace {

using engine::SceneNode;
using engine::VirtualCamera;
using isles::CameraFocusManager;

// Adds a manager with short, round timings to the camera rig and counts its events. The base SetUp
// has to run first, since it creates the brain and the follow camera that pans start from and
// return to.
class CameraFocusTest : public gameworldtest::CameraFocusScene {
 protected:
  void SetUp() override {
    CameraFocusScene::SetUp();
    manager = CreateNode("CameraFocus").AddComponent<CameraFocusManager>();
    manager->delayDuration = 0.5f;
    manager->waitDuration = 1.0f;
    manager->blendDefinition = {engine::CameraBlendStyle::Linear, 1.0f};
    // Delay 0.5, blend there 1, wait 1 and blend back 1 make 3.5 s; a cap below that would shorten
    // the phases and upset the step times in the tests.
    manager->maxPanSeconds = 4.0f;  // the whole 3.5 s of these settings
    manager->OnTransitionStarted.Subscribe([this] { ++started; });
    manager->OnTransitionReachArea.Subscribe([this] { ++reached; });
    manager->OnTransitionFinished.Subscribe([this] { ++finished; });
  }

  SceneNode& Area(const std::string& name, float x) {
    SceneNode& node = CreateNode(name);
    node.SetPosition({x, 0.0f, 10.0f});
    return node;
  }

  // Seconds until the follow camera is back on screen with no blend under way.
  double SecondsAway() {
    // The loop steps before it tests, because the follow camera can still be on screen when the
    // pan has only just been asked for. The 30 s limit keeps a pan that never ends from hanging
    // the run.
    double away = 0.0;
    do {
      StepFrame();
      away += 1.0 / 60.0;
    } while ((Shown() != followCamera.Get() || brain->IsBlending()) && away < 30.0);
    return away;
  }

  std::string FocusName() { return manager->vcamNew ? manager->vcamNew->GetNode().GetName() : std::string(); }

  engine::Ref<CameraFocusManager> manager;
  int started = 0;
  int reached = 0;
  int finished = 0;
};

// With delay 0.5 s, blend 1 s and wait 1 s an area holds the view for 2.5 s.
TEST_F(CameraFocusTest, AreasUnlockedInOneFrameShareOnePanThatFramesThemAll) {
  manager->maxDistance = 80.0f;
  SceneNode& a = Area("a", 0.0f);
  SceneNode& b = Area("b", 20.0f);
  SceneNode& c = Area("c", 40.0f);
  CameraFocusManager::AddUnlockedArea(&a);
  CameraFocusManager::AddUnlockedArea(&b);
  CameraFocusManager::AddUnlockedArea(&c);

  // No frame has been stepped yet: the first unlock creates the focus camera at once, and the next
  // two join the same pan.
  ASSERT_EQ(manager->history.size(), 3u);
  EXPECT_EQ(manager->shownCount(), 3u);
  engine::Ref<VirtualCamera> focus = manager->vcamNew;
  ASSERT_TRUE(focus);
  EXPECT_EQ(FocusName(), "vcam_a");
  EXPECT_EQ(focus->GetPriority(), CameraFocusManager::kFocusPriority);
  EXPECT_GT(focus->GetFramingFollower()->cameraDistance, manager->distance) << "it stands back to show them";

  // 2.4 s is just short of the 2.5 s hold, so the area is reached but the pan is not finished; the
  // 0.2 s step below crosses that mark.
  StepSeconds(2.4);
  EXPECT_EQ((std::vector{started, reached, finished}), (std::vector{1, 1, 0}));
  for (SceneNode* area : {&a, &b, &c}) {
    const engine::Vec3 v = mainCamera->WorldToViewportPoint(area->GetPosition());
    EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << area->GetName() << " is in view";
  }
  StepSeconds(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(manager->history.empty());
  // An empty reference or the same camera as before are both fine; a different camera would mean
  // another pan had begun.
  EXPECT_FALSE(manager->vcamNew && manager->vcamNew != focus) << "no second pan";
  // Now 3.7 s in, past the 3.5 s that include the blend back.
  StepSeconds(1.1);
  EXPECT_EQ(Shown(), followCamera.Get());
}

TEST_F(CameraFocusTest, AnAreaUnlockedAfterThePanReachedItsAreaWaitsForTheNextPan) {
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  // Delay and blend end at 1.5 s, so at 1.6 s the pan is in its wait and can take in no more
  // areas.
  StepSeconds(1.6);
  ASSERT_EQ(reached, 1);
  CameraFocusManager::AddUnlockedArea(&Area("b", 20.0f));
  EXPECT_EQ(manager->shownCount(), 1u);
  EXPECT_EQ(FocusName(), "vcam_a");

  // At 2.6 s the first hold of 2.5 s is over and the second area gets its own pan, which needs
  // another 2.5 s.
  StepSeconds(1.0);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(FocusName(), "vcam_b");
  EXPECT_EQ(manager->vcamNew->follow.Get(), World().FindByName("b"));
  StepSeconds(2.6);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(manager->history.empty());
}

TEST_F(CameraFocusTest, TheFocusCameraCopiesTheActiveCameraAndAimsAtTheAreasStorablePartWithTheManagersAngles) {
  SceneNode& site = Area("Site", 0.0f);
  // The focus follows the child that carries the storable component, not the unlocked node itself,
  // and the camera is named after that child.
  SceneNode& stock = CreateNode("Stock", &site);
  stock.AddComponent<isles::StorableBehaviour>();
  manager->rotateX = 45.0f;
  manager->rotateY = 30.0f;
  manager->distance = 12.0f;
  CameraFocusManager::AddUnlockedArea(&site);

  ASSERT_TRUE(manager->vcamNew);
  VirtualCamera& focus = *manager->vcamNew;
  EXPECT_EQ(focus.GetNode().GetName(), "vcam_Stock");
  EXPECT_EQ(focus.follow.Get(), &stock);
  EXPECT_EQ(focus.lookAt.Get(), &stock);
  ASSERT_NE(focus.GetFramingFollower(), nullptr);
  EXPECT_FLOAT_EQ(focus.GetFramingFollower()->cameraDistance, 12.0f);
  EXPECT_FLOAT_EQ(focus.lens.fieldOfView, 40.0f) << "the lens comes from the follow camera";
  const engine::Quat expected = engine::QuatFromEulerDegrees({45.0f, 30.0f, 0.0f});
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(focus.GetNode().GetLocalRotation(), expected)), 1.0f, 1e-5f);
  EXPECT_EQ(brain->defaultBlend, manager->blendDefinition);
  // The brain picks the new camera up when a frame is stepped, not when the area is unlocked.
  StepFrame();
  EXPECT_EQ(Shown(), &focus);
}

struct DroppedAreaCase {
  const char* name;
  bool destroyLast;
  const char* nextFocus;  // empty: nothing is left to show
  // How many log lines reading "true" are expected: one when the queue runs empty, none when a
  // live area follows.
  int trueLines;
};

class CameraFocusDroppedAreaTest : public CameraFocusTest, public ::testing::WithParamInterface<DroppedAreaCase> {};

TEST_P(CameraFocusDroppedAreaTest, AreasDestroyedBeforeTheirTurnAreDroppedWithALogLine) {
  const DroppedAreaCase& param = GetParam();
  SceneNode& a = Area("a", 0.0f);
  SceneNode& b = Area("b", 20.0f);
  SceneNode& c = Area("c", 40.0f);
  CameraFocusManager::AddUnlockedArea(&a);
  StepSeconds(1.6);  // past the blend: the next areas wait for their own turn
  for (SceneNode* area : {&b, &c}) CameraFocusManager::AddUnlockedArea(area);
  World().Destroy(b);
  if (param.destroyLast) World().Destroy(c);

  // The first pan ends at 2.5 s and the next turn comes up. The destroyed b heads the queue and is
  // dropped, leaving c or nothing; the null line is expected once even when both are destroyed.
  StepSeconds(1.0);
  EXPECT_EQ(CountLines("history 0 => null"), 1);
  EXPECT_EQ(CountLines("true"), param.trueLines);
  if (*param.nextFocus != '\0') {
    EXPECT_EQ(FocusName(), param.nextFocus);
    EXPECT_EQ(manager->history.size(), 1u);
  } else {
    EXPECT_TRUE(manager->history.empty());
    StepFrame();
    EXPECT_EQ(Shown(), followCamera.Get());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFocusDroppedAreaTest,
                         ::testing::Values(DroppedAreaCase{"TheNextLiveAreaFollows", false, "vcam_c", 0},
                                           DroppedAreaCase{"NothingLeft", true, "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraFocusTest, WithAnInstantCutAndNoWaitTheAreaIsLeftAtOnceAndItsCameraDestroyedWithoutDelay) {
  manager->delayDuration = 0.0f;
  manager->waitDuration = 0.0f;
  // A cut takes no time, so its 3 s must not count; otherwise the pan could not finish within
  // three frames.
  manager->blendDefinition = {engine::CameraBlendStyle::Cut, 3.0f};
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  engine::Ref<VirtualCamera> focus = manager->vcamNew;
  ASSERT_TRUE(focus);

  StepFrames(3);
  EXPECT_EQ((std::vector{started, reached, finished}), (std::vector{1, 1, 1}));
  // The reference was not reassigned, so it reads empty because the camera it pointed to has been
  // destroyed.
  EXPECT_FALSE(focus);
  StepFrame();
  EXPECT_EQ(Shown(), followCamera.Get());
}

TEST_F(CameraFocusTest, WithoutAnActiveVirtualCameraAreasStillTakeTheirTurnsWithoutACamera) {
  followCamera->SetEnabled(false);
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  CameraFocusManager::AddUnlockedArea(&Area("b", 20.0f));
  EXPECT_FALSE(manager->vcamNew);
  EXPECT_TRUE(Log().Has("no active virtual camera"));

  // Without a camera the two areas do not share a turn, even though they were unlocked in the same
  // frame: two holds of 2.5 s make 5 s.
  StepSeconds(5.1);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(manager->history.empty());
}

TEST_F(CameraFocusTest, AWholePanThereAndBackLastsNoLongerThanItsCap) {
  manager->delayDuration = 1.0f;
  manager->waitDuration = 4.0f;
  manager->blendDefinition = {engine::CameraBlendStyle::EaseInOut, 2.0f};
  manager->maxPanSeconds = 3.0f;
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  // The settings ask for 1 + 2 + 4 + 2 = 9 s against a cap of 3. The wait gives up 4 s and the
  // delay 1 s, and the last 1 s comes off the two blends, leaving 1.5 s each.
  const isles::PanTimes& times = manager->panTimes();
  EXPECT_NEAR(times.Total(), 3.0f, 1e-4f);
  EXPECT_GT(times.blend, 0.5f) << "the blends keep a share: the view still glides";

  const double away = SecondsAway();
  // Two frames of slack cover the steps on which the pan starts and ends.
  EXPECT_LE(away, 3.0 + 2.0 / 60.0);
  EXPECT_GE(away, 2.9);
  EXPECT_EQ(finished, 1);
}

struct FitPanCase {
  const char* name;
  isles::PanTimes asked;
  float cap;
  isles::PanTimes expected;
};

class FitPanTest : public ::testing::TestWithParam<FitPanCase> {};

// The total counts the blend twice, there and back. For "ThenTheDelay" that is 1 + 2 + 0.5 = 3.5 s
// against 2.5: the wait gives its whole 0.5 s and the delay the other 0.5.
TEST_P(FitPanTest, TheWaitGivesWayFirstThenTheDelayThenBothBlends) {
  const FitPanCase& param = GetParam();
  const isles::PanTimes fitted = isles::FitPan(param.asked, param.cap);
  EXPECT_NEAR(fitted.delay, param.expected.delay, 1e-5f);
  EXPECT_NEAR(fitted.blend, param.expected.blend, 1e-5f);
  EXPECT_NEAR(fitted.wait, param.expected.wait, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitPanTest,
    ::testing::Values(FitPanCase{"WithinTheCapNothingChanges", {0.2f, 0.9f, 1.2f}, 3.2f, {0.2f, 0.9f, 1.2f}},
                      FitPanCase{"TheWaitShortens", {0.2f, 0.9f, 1.2f}, 3.0f, {0.2f, 0.9f, 1.0f}},
                      FitPanCase{"ThenTheDelay", {1.0f, 1.0f, 0.5f}, 2.5f, {0.5f, 1.0f, 0.0f}},
                      FitPanCase{"ThenTheBlends", {1.0f, 2.0f, 4.0f}, 3.0f, {0.0f, 1.5f, 0.0f}},
                      FitPanCase{"NegativePartsCountAsNone", {-1.0f, 0.5f, -2.0f}, 3.0f, {0.0f, 0.5f, 0.0f}},
                      FitPanCase{"ANegativeCapLeavesACut", {0.2f, 0.9f, 1.2f}, -1.0f, {0.0f, 0.0f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The player of these tests holds a joystick.
class CameraFocusSteeringTest : public CameraFocusTest {
 protected:
  void SetUp() override {
    CameraFocusTest::SetUp();
    stick = CreateNode("Joystick").AddComponent<engine::VirtualJoystick>();
    auto& steered = player->AddComponent<isles::Player>();
    steered.joystick = stick;
    StepFrame();
  }
  engine::Ref<engine::VirtualJoystick> stick;
};

TEST_F(CameraFocusSteeringTest, ThePlayerSteeringEndsThePanAtOnceWithAShortBlendBack) {
  manager->steerBlendDefinition = {engine::CameraBlendStyle::EaseInOut, 0.25f};
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  StepSeconds(0.8);
  engine::Ref<VirtualCamera> focus = manager->vcamNew;
  ASSERT_TRUE(focus);
  ASSERT_EQ(Shown(), focus.Get());

  stick->Hold({1.0f, 0.0f});
  StepFrames(2);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(manager->history.empty());
  EXPECT_EQ(Shown(), followCamera.Get());
  // Two frames into the ordinary 1 s blend far more than 0.25 s would be left, so this shows that
  // the steering blend is in use.
  EXPECT_LE(brain->GetBlendTimeLeft(), 0.25f);
  StepSeconds(0.3);
  EXPECT_FALSE(brain->IsBlending());
  StepSeconds(0.3);
  EXPECT_FALSE(focus);
}

TEST_F(CameraFocusSteeringTest, APanWaitsUntilThePlayerLetsGoOfTheStick) {
  stick->Hold({0.0f, 1.0f});
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  // The stick was held before the unlock, so the area stays queued with no camera made; two frames
  // after the release the pan is on screen.
  StepSeconds(2.0);
  EXPECT_FALSE(manager->vcamNew);
  EXPECT_EQ(Shown(), followCamera.Get());

  stick->Release();
  StepFrames(2);
  ASSERT_TRUE(manager->vcamNew);
  EXPECT_EQ(Shown(), manager->vcamNew.Get());
}

TEST_F(CameraFocusTest, AnAreaUnderAnIslandsFogWaitsUntilTheIslandIsRevealed) {
  SceneNode& fog = CreateNode("Fog");
  fog.SetPosition({20.0f, 1.0f, 10.0f});
  fog.SetLocalScale({20.0f, 1.0f, 20.0f});
  fog.AddComponent<engine::MeshRenderer>().mesh = engine::PrimitiveMesh::Cylinder;
  auto& island = CreateNode("Unlock").AddComponent<isles::IslandMaskController>();
  island.islandId = 7;
  island.lockedGameObjects = {&fog};
  StepFrame();
  ASSERT_TRUE(fog.IsActiveSelf());

  // This area lies under the middle of the fog, while the one at x = -20 is 40 units away from it.
  CameraFocusManager::AddUnlockedArea(&Area("hidden", 20.0f));
  // Longer than a whole 3.5 s pan, so a pan that was merely late would show up.
  StepSeconds(4.0);
  EXPECT_FALSE(manager->vcamNew) << "no pan over the fog";
  CameraFocusManager::AddUnlockedArea(&Area("open", -20.0f));
  StepFrame();
  EXPECT_EQ(FocusName(), "vcam_open") << "an area in the open does not wait";
  EXPECT_EQ(manager->shownCount(), 1u);
  StepSeconds(3.6);
  // The open area's pan has run its course, and the one entry left is the hidden area, still
  // waiting.
  EXPECT_EQ(manager->history.size(), 1u);
  EXPECT_FALSE(manager->vcamNew && manager->vcamNew->GetPriority() > 0);

  // Passing true is what reveals the island here, and one frame later the waiting area gets its
  // pan.
  island.SetLockedState(true);
  StepFrame();
  EXPECT_EQ(FocusName(), "vcam_hidden");
}

using CameraFocusWithoutManagerTest = gameworldtest::CameraFocusScene;

TEST_F(CameraFocusWithoutManagerTest, AnUnlockedAreaChangesNothing) {
  SceneNode& area = CreateNode("a");
  // The call is static and has to cope with a world that holds no manager.
  CameraFocusManager::AddUnlockedArea(&area);
  StepFrame();
  EXPECT_EQ(World().FindByName("vcam_a"), nullptr);
  EXPECT_EQ(Shown(), followCamera.Get());
}

}  // namespace
