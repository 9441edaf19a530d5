/*
 * Checks calls that a component schedules on itself, by stepping time and counting how often they
 * ran, and checks that an Event tolerates unsubscribing in the middle of a raise.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/routine/Event.h"
#include "tests/kit/WorldFixture.h"

namespace {

struct Caller : engine::Component {
  int calls = 0;
};

using DelayedCallsTest = testkit::WorldFixture;

TEST_F(DelayedCallsTest, ARepeatingCallRunsFirstAfterItsDelayThenEveryPeriod) {
  Caller& c = CreateNode("c").AddComponent<Caller>();
  c.InvokeRepeating([&c] { ++c.calls; }, 0.5f, 2.0f);
  // The steps end at 0.45, 0.55 and 4.55 s, just around the due times, so frame rounding cannot
  // change the count.
  StepSeconds(0.45);
  EXPECT_EQ(c.calls, 0);
  StepSeconds(0.1);
  EXPECT_EQ(c.calls, 1);
  StepSeconds(4.0);
  EXPECT_EQ(c.calls, 3);  // 0.5, 2.5, 4.5
  c.CancelInvoke();
  StepSeconds(5.0);
  EXPECT_EQ(c.calls, 3);
  EXPECT_FALSE(c.IsInvoking());
}

TEST_F(DelayedCallsTest, CallsKeepRunningOnAnInactiveNodeAndEndWithTheComponent) {
  Caller& c = CreateNode("c").AddComponent<Caller>();
  c.InvokeRepeating([&c] { ++c.calls; }, 0.0f, 0.1f);
  c.GetNode().SetActive(false);
  StepSeconds(0.35);
  // Calls fall due at 0, 0.1, 0.2 and 0.3 s; the lower bound leaves room for when the first one
  // runs.
  EXPECT_GE(c.calls, 3);
  World().DestroyImmediate(c.GetNode());
  StepSeconds(1.0);  // no call reaches the destroyed component (ASan would see it)
}

TEST_F(DelayedCallsTest, AOneShotCallRunsOnceAndMayScheduleAnother) {
  Caller& c = CreateNode("c").AddComponent<Caller>();
  c.Invoke(
      [&c] {
        ++c.calls;
        // Adding 10 tells the inner call from a repeat of the outer one: 1 + 10 = 11.
        c.Invoke([&c] { c.calls += 10; }, 0.1f);
      },
      0.2f);
  StepSeconds(0.25);
  EXPECT_EQ(c.calls, 1);
  StepSeconds(0.2);
  EXPECT_EQ(c.calls, 11);
}

TEST(EventTest, CallbacksMayUnsubscribeDuringARaise) {
  engine::Event<int> event;
  int a = 0, b = 0;
  engine::EventToken tb = 0;
  event.Subscribe([&](int v) {
    a += v;
    // The token is captured by reference because it is assigned only after this callback is
    // subscribed.
    event.Unsubscribe(tb);
  });
  tb = event.Subscribe([&](int v) { b += v; });
  event.Raise(2);
  event.Raise(3);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 0) << "removed before its turn in the first raise";
}

}  // namespace
