// The soak's stuck-actor rule read against the actor's own crew: an employee that stands still for five
// minutes while its crew has no job for it is waiting for work; one that stands still while a job is on
// offer, or with a job of its own, is stuck.
#include <string>

#include <gtest/gtest.h>

#include "framework/actors/ActorDemandJob.h"
#include "framework/actors/ActorManager.h"
#include "tests/framework/actors/ActorTestScene.h"
#include "tools/soak/SoakMonitor.h"

namespace {

using actortest::Vec3;

class SoakMonitorTest : public actortest::ActorScene {
 protected:
  SoakMonitorTest()
      : crew(MakeManager({"Log"}, Vec3(-6.0f, 0.0f, -8.0f))),
        kiln(MakePoint("Kiln", Vec3(-8.0f, 0.0f, 6.0f), {.definitions = {"Log"}, .capacity = 5, .demand = true})) {}

  // Samples four times a second over `seconds` of simulated time while nothing moves.
  void SampleStill(double from, double seconds) {
    for (double t = from; t <= from + seconds; t += 0.25) monitor.Sample(World(), t);
  }

  isles::ActorManager& crew;
  isles::ProductAllocater& kiln;
  soak::SoakMonitor monitor;
};

TEST_F(SoakMonitorTest, AnEmployeeStandingStillIsStuckOnlyWhileItsCrewHasWorkForIt) {
  struct Case {
    const char* what;
    bool jobOnOffer;  // the kiln's demand waits in the crew's pool
    bool busy;        // the employee holds the kiln's job itself
    bool stuck;
  };
  const Case cases[] = {
      {"free, and the crew has no job: waiting for work", false, false, false},
      {"free while a job is on offer", true, false, true},
      {"holding a job and not moving", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    isles::Actor& employee = MakeActor(std::string("Employee") + (c.jobOnOffer ? "A" : "") + (c.busy ? "B" : ""),
                                       crew.actorWaitQueue->GetPosition(), 3, {}, crew.actorWaitQueue.Get());
    crew.actors.assign({engine::Ref<isles::ActorBase>(&employee)});
    StepFrame();  // the crew starts, emptying its pools
    if (c.jobOnOffer) crew.Request(&kiln.GetNode());
    if (c.busy) employee.demandJob = &DemandOf(kiln);
    soak::SoakMonitor fresh;
    monitor = fresh;
    monitor.Sample(World(), 0.0);
    employee.GetNode().SetPosition(employee.GetNode().GetPosition() + Vec3(2.0f, 0.0f, 0.0f));  // it has worked
    SampleStill(1.0, 400.0);
    ASSERT_EQ(monitor.Violations().size(), c.stuck ? 1u : 0u);
    if (c.stuck) {
      EXPECT_NE(monitor.Violations()[0].find("actor " + employee.GetNode().GetName() + " has not moved for 300 s"),
                std::string::npos)
          << monitor.Violations()[0];
    }
    World().DestroyImmediate(employee.GetNode());
  }
}

}  // namespace
