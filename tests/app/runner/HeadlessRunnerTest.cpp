/*
 * Runs game sessions without a window and checks the figures, progress lines, stored clock and
 * early ends that come out of them. The fixture starts a session on the test arena with a save in
 * its own scratch folder, and RunHeadless steps that session for the simulated seconds asked for.
 * A stop request is a flag shared by the whole process, so the tests that raise it also lower it
 * again. The stats line and the draw call estimate are checked without a run, on figures and nodes
 * the tests make themselves.
 */
#include "app/runner/HeadlessRunner.h"

#include <csignal>

#include <gtest/gtest.h>

#include "app/runner/DrawCallEstimate.h"
#include "app/runner/GameSession.h"
#include "app/runner/StopSignal.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Silhouette.h"
#include "tests/app/runner/RunnerTestSupport.h"
#include "tests/app/runner/RunnerTestTypes.h"

namespace isles {
namespace {

HeadlessOptions Options(double seconds, bool progress, std::string clockKey = {}) {
  HeadlessOptions options;
  options.seconds = seconds;
  options.progress = progress;
  options.clockKey = std::move(clockKey);
  return options;
}

// The order of the members matters: session_ is built from a path inside scratch_, so the folder
// must exist first, and it outlives the session because members are destroyed in reverse. The test
// types are put in place after the session is built but before Start.
class HeadlessRunnerTest : public ::testing::Test {
 protected:
  HeadlessRunnerTest() : session_(runner_test::ArenaOptions(scratch_ / "save.db")) {
    runner_test::UseRunnerTestTypes();
    EXPECT_TRUE(session_.Start().ok);
  }

  runner_test::ScratchFolder scratch_;
  GameSession session_;
  runner_test::CapturedLines lines_;
};

// At 60 frames a second, 150 s make 9000 frames. Lines fall due at 60 s and 120 s, and the last
// half minute is too short for a third.
TEST_F(HeadlessRunnerTest, SimulatesTheSecondsAskedForWithALinePerSimulatedMinute) {
  engine::Prefs::SetInt("money", 1234);
  const RunFigures figures = RunHeadless(session_, Options(150.0, true), lines_.File());
  EXPECT_EQ(figures.frames, 9000u);
  EXPECT_EQ(session_.Frames(), 9000u);
  EXPECT_NEAR(figures.simulatedSeconds, 150.0, 1e-3);
  const std::vector<std::string> lines = lines_.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The speed printed between head and tail depends on the machine, so just the text on either
  // side of it is compared.
  const std::string head = "[1:00] money 1234, island 1, built -, ", tail = "x real time";
  EXPECT_EQ(lines[0].rfind(head, 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].size() - tail.size()), tail) << lines[0];
  EXPECT_EQ(lines[1].rfind("[2:00] ", 0), 0u) << lines[1];
}

TEST_F(HeadlessRunnerTest, EndsEarlyWhenAStopIsRequestedOrTheGameWantsToQuit) {
  RequestStop();
  EXPECT_EQ(RunHeadless(session_, Options(10.0, false), nullptr).frames, 0u);
  // The flag has to be down before the second run, or that run would end because of it and prove
  // nothing about RequestQuit.
  RequestStop(false);
  session_.RequestQuit();
  EXPECT_EQ(RunHeadless(session_, Options(10.0, false), nullptr).frames, 0u);
}

// A terminal that closes sends SIGHUP: the run ends as cleanly as on SIGTERM or Ctrl-C.
TEST(StopSignals, HangUpTerminateAndInterruptEachAskForACleanStop) {
  InstallStopSignals();
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    RequestStop(false);
    // std::raise returns after the handler has run, so the flag can be read straight away. Without
    // the handlers installed above, the default action of these signals would end the test
    // process.
    std::raise(signal);
    EXPECT_TRUE(StopRequested()) << "signal " << signal;
  }
  RequestStop(false);
}

TEST_F(HeadlessRunnerTest, StoresThePlayClockUnderTheClockKeyInEachFramesOwnCommit) {
  RunHeadless(session_, Options(1.0, false, "clock_ms"), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("clock_ms"), 1000);
  // A clock that went on from the stored value would leave 1500 here.
  RunHeadless(session_, Options(0.5, false, "clock_ms"), nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("clock_ms"), 500) << "the clock counts the run, not the save";
}

// 5.0 simulated seconds in 0.05 s of wall time give a factor of 100, and 0.03 s of logic over 300
// frames gives 100 microseconds a frame.
TEST(HeadlessStats, IsOneJsonLineWithTheFourFiguresInOrder) {
  RunFigures figures;
  figures.frames = 300;
  figures.simulatedSeconds = 5.0;
  figures.wallSeconds = 0.05;
  figures.logicSeconds = 0.03;
  figures.drawCalls = 7;
  EXPECT_EQ(
      StatsLine(figures),
      R"({"stats":{"realtime_factor":100.0,"logic_us_per_frame":100.0,"estimated_draw_calls":7,"frames":300}})");
}

TEST_F(HeadlessRunnerTest, CountsADrawCallPerMeshTextureAndBlendingNotPerColour) {
  engine::World& world = session_.World();
  engine::Material red, blue, tiles, glass, overlay;
  red.color = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  blue.color = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
  tiles.SetMainTexture("MoneyTile");
  glass.transparent = true;
  overlay.renderQueue = 2600;  // blends by its queue alone
  auto add = [&](engine::PrimitiveMesh mesh, engine::Material* material) {
    auto& renderer = world.CreateNode("r").AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    // A null material leaves the list empty, and such a box still shares its call with the plain
    // coloured ones.
    if (material != nullptr) renderer.sharedMaterials.push_back(engine::Ref<engine::Material>(material));
  };
  EXPECT_EQ(EstimateDrawCalls(world), 0);
  add(engine::PrimitiveMesh::Box, nullptr);
  add(engine::PrimitiveMesh::Box, &red);
  add(engine::PrimitiveMesh::Box, &blue);
  EXPECT_EQ(EstimateDrawCalls(world), 1);
  add(engine::PrimitiveMesh::Sphere, &red);
  add(engine::PrimitiveMesh::Box, &tiles);
  add(engine::PrimitiveMesh::Box, &glass);
  add(engine::PrimitiveMesh::Box, &overlay);
  // One call covers the three opaque boxes, and the sphere, the tiled box, the glass box and the
  // overlay box add one each. The last two stay apart although both blend and have the same mesh
  // and no texture.
  EXPECT_EQ(EstimateDrawCalls(world), 5);
  // The outlines of hidden characters take two calls however many are outlined.
  world.CreateNode("hero").AddComponent<engine::Silhouette>();
  world.CreateNode("crew").AddComponent<engine::Silhouette>();
  EXPECT_EQ(EstimateDrawCalls(world), 7);
  // Take the renderers away before the materials they point at go.
  session_.Quit();
}

}  // namespace
}  // namespace isles
