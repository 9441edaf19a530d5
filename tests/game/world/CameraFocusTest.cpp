/*
 * Runs the focus manager through its queue of unlocked areas on simulated time and checks which
 * virtual camera the brain shows. Areas go in through the static AddUnlockedArea and wait in the
 * manager's history, while the one whose turn it is has its camera in vcamNew. Three event
 * counters record how far the turns have come. Tests that need other timings or angles set them
 * before they add the first area.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "framework/core/StorableBehaviour.h"
#include "game/world/CameraFocusManager.h"
#include "tests/game/world/CameraFocusScene.h"

namespace {

using engine::SceneNode;
using engine::VirtualCamera;
using isles::CameraFocusManager;

class CameraFocusTest : public gameworldtest::CameraFocusScene {
 protected:
  // The base rig comes first, because the focus camera is later copied from the follow camera made
  // there. The counters start at zero in each test, as the framework builds a new fixture every
  // time.
  void SetUp() override {
    CameraFocusScene::SetUp();
    manager = CreateNode("CameraFocus").AddComponent<CameraFocusManager>();
    manager->delayDuration = 0.5f;
    manager->waitDuration = 1.0f;
    manager->blendDefinition = {engine::CameraBlendStyle::Linear, 1.0f};
    manager->OnTransitionStarted.Subscribe([this] { ++started; });
    manager->OnTransitionReachArea.Subscribe([this] { ++reached; });
    manager->OnTransitionFinished.Subscribe([this] { ++finished; });
  }

  SceneNode& Area(const std::string& name, float x) {
    SceneNode& node = CreateNode(name);
    node.SetPosition({x, 0.0f, 10.0f});
    return node;
  }

  // Gives an empty name when the manager holds no camera, so a comparison fails cleanly instead of
  // following a null reference.
  std::string FocusName() { return manager->vcamNew ? manager->vcamNew->GetNode().GetName() : std::string(); }

  engine::Ref<CameraFocusManager> manager;
  int started = 0;
  int reached = 0;
  int finished = 0;
};

// With delay 0.5 s, blend 1 s and wait 1 s every area holds the view for 2.5 s.
TEST_F(CameraFocusTest, ThreeAreasUnlockedInOneFrameAreShownOneAfterAnotherEachWithTheFullDelayBlendAndWait) {
  SceneNode& a = Area("a", 0.0f);
  SceneNode& b = Area("b", 20.0f);
  SceneNode& c = Area("c", 40.0f);
  CameraFocusManager::AddUnlockedArea(&a);
  CameraFocusManager::AddUnlockedArea(&b);
  CameraFocusManager::AddUnlockedArea(&c);

  ASSERT_EQ(manager->history.size(), 3u);
  // This reference turns null once the camera is destroyed, which is how the test later sees that
  // the first camera is gone. No frame has been stepped yet: the first area gets its camera inside
  // AddUnlockedArea.
  engine::Ref<VirtualCamera> first = manager->vcamNew;
  ASSERT_TRUE(first);
  EXPECT_EQ(FocusName(), "vcam_a");
  EXPECT_EQ(first->GetPriority(), CameraFocusManager::kFocusPriority);
  EXPECT_EQ(first->follow.Get(), &a);
  EXPECT_EQ(first->lookAt.Get(), &a);

  // For the first area the delay ends at 0.5 s, the blend at 1.5 s and the wait at 2.5 s. The
  // checks fall at 0.4 s, before the start event, and at 2.4 s, just before the finish.
  StepSeconds(0.4);
  EXPECT_EQ(Shown(), first.Get());
  EXPECT_EQ(started, 0);
  StepSeconds(2.0);
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((std::vector{started, reached, finished}), (std::vector{1, 1, 0}));
  EXPECT_EQ(FocusName(), "vcam_a") << "the second area waits for the first camera's release";

  StepSeconds(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(FocusName(), "vcam_b");
  EXPECT_EQ(manager->history.size(), 2u);
  ASSERT_TRUE(first) << "the released camera stays for twice the blend time";
  EXPECT_EQ(first->GetPriority(), 0);
  EXPECT_EQ(started, 1) << "the second area has its own delay";

  // Now at 5.1 s: the second area ran from about 2.5 s to 5 s. The first camera, released at 2.5 s
  // and kept for 2 · 1 s, went at about 4.5 s.
  StepSeconds(2.5);
  EXPECT_EQ((std::vector{started, reached, finished}), (std::vector{2, 2, 2}));
  EXPECT_EQ(FocusName(), "vcam_c");
  EXPECT_FALSE(first);

  StepSeconds(2.5);
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(manager->history.empty());
  // One more frame lets the brain choose again after the last focus camera has been released.
  StepFrame();
  EXPECT_EQ(Shown(), followCamera.Get());
}

TEST_F(CameraFocusTest,
       TheFocusCameraCopiesTheActiveCameraAndAimsAtTheAreasStorablePartWithTheManagersAngles) {
  SceneNode& site = Area("Site", 0.0f);
  // The storable part sits on a child, so the camera must take its name and both targets from the
  // child, not from the area passed in.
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
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_NEAR(std::abs(glm::dot(focus.GetNode().GetLocalRotation(), expected)), 1.0f, 1e-5f);
  EXPECT_EQ(brain->defaultBlend, manager->blendDefinition);
  StepFrame();
  EXPECT_EQ(Shown(), &focus);
}

// The name becomes the test's suffix. The last field is how many log lines reading "true" are
// expected: 0 while an area is still left to show, 1 when none is.
struct DroppedAreaCase {
  const char* name;
  bool destroyLast;
  const char* nextFocus;  // empty: nothing is left to show
  int trueLines;
};

class CameraFocusDroppedAreaTest : public CameraFocusTest,
                                   public ::testing::WithParamInterface<DroppedAreaCase> {};

TEST_P(CameraFocusDroppedAreaTest, AreasDestroyedBeforeTheirTurnAreDroppedWithALogLine) {
  const DroppedAreaCase& param = GetParam();
  SceneNode& a = Area("a", 0.0f);
  SceneNode& b = Area("b", 20.0f);
  SceneNode& c = Area("c", 40.0f);
  for (SceneNode* area : {&a, &b, &c}) CameraFocusManager::AddUnlockedArea(area);
  // The first area already has its camera here, so only waiting areas are destroyed.
  World().Destroy(b);
  if (param.destroyLast) World().Destroy(c);

  // 2.6 s takes the first area past its 2.5 s turn, the moment when the dead entries are dropped.
  // One null line is expected even when two areas were destroyed.
  StepSeconds(2.6);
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
  // The 3 s duration must not count for a cut. If it did, the released camera would linger for 2 ·
  // 3 s instead of being gone within three frames.
  manager->blendDefinition = {engine::CameraBlendStyle::Cut, 3.0f};
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  engine::Ref<VirtualCamera> focus = manager->vcamNew;
  ASSERT_TRUE(focus);

  StepFrames(3);
  EXPECT_EQ((std::vector{started, reached, finished}), (std::vector{1, 1, 1}));
  EXPECT_FALSE(focus);
  StepFrame();
  EXPECT_EQ(Shown(), followCamera.Get());
}

TEST_F(CameraFocusTest, WithoutAnActiveVirtualCameraAreasStillTakeTheirTurnsWithoutACamera) {
  // With the follow camera off there is nothing to copy, so no focus camera is made. The two turns
  // still take 2 · 2.5 = 5 s, just inside the 5.1 s stepped below.
  followCamera->SetEnabled(false);
  CameraFocusManager::AddUnlockedArea(&Area("a", 0.0f));
  CameraFocusManager::AddUnlockedArea(&Area("b", 20.0f));
  EXPECT_FALSE(manager->vcamNew);
  EXPECT_TRUE(Log().Has("no active virtual camera"));

  StepSeconds(5.1);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(manager->history.empty());
}

using CameraFocusWithoutManagerTest = gameworldtest::CameraFocusScene;

// AddUnlockedArea is static and can be called in a scene that has no manager; the call then leaves
// both the nodes and the view as they were.
TEST_F(CameraFocusWithoutManagerTest, AnUnlockedAreaChangesNothing) {
  SceneNode& area = CreateNode("a");
  CameraFocusManager::AddUnlockedArea(&area);
  StepFrame();
  EXPECT_EQ(World().FindByName("vcam_a"), nullptr);
  EXPECT_EQ(Shown(), followCamera.Get());
}

}  // namespace
