// Routines, delayed calls and their ordering.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine_fixture.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {
namespace {

// The routines log to `events` as they pass each point, so the tests can compare the exact order
// in which the scheduler ran them.
class Runner : public Component {
  COMPONENT(Runner, Component)
 public:
  std::vector<std::string> events;
  bool flag = false;

  // The label is taken by value because a coroutine outlives the call that makes it: the copy
  // lives in its frame, where a reference to a temporary string would dangle after the first wait.
  Routine WaitGame(double seconds, std::string label) {
    co_await WaitForSeconds{seconds};
    events.push_back(label);
  }
  Routine WaitReal(double seconds, std::string label) {
    co_await WaitForSecondsRealtime{seconds};
    events.push_back(label);
  }
  Routine Child() {
    events.push_back("child begins");
    co_await NextFrame{};
    events.push_back("child ends");
  }
  Routine Parent() {
    events.push_back("parent begins");
    // Awaiting the child starts it at once, so "child begins" is logged before any frame passes.
    // The parent goes on in the same step in which the child ends.
    co_await Child();
    events.push_back("parent resumes");
  }
  Routine WaitFlag() {
    co_await WaitUntil{[this] { return flag; }};
    events.push_back("flag seen");
  }
  // Never ends by itself, so when the routine count drops to zero something must have stopped it.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      events.push_back("tick");
    }
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken step");
  }
  void Ping() { events.push_back("ping"); }
  void Pong() { events.push_back("pong"); }
};

void Runner::Reflect(TypeBuilder<Runner>& type) {
  // `Invoke` looks operations up by these strings. A name not registered here, such as "Missing",
  // can only be logged as an error.
  type.Operation("Ping", &Runner::Ping).Operation("Pong", &Runner::Pong);
}

class RoutineTest : public EngineTest {
 protected:
  Runner& runner = engine().CreateObject("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
  engine().time().timeScale = 0.01;  // paused, as the game pauses
  runner.StartCoroutine(runner.WaitGame(1.0, "game"));
  runner.StartCoroutine(runner.WaitReal(1.0, "real"));
  // 1.1 real seconds at scale 0.01 are 0.011 game seconds, so the game wait still has about 0.989
  // to go. The second 1.1 seconds, at full scale, cover it.
  Simulate(1.1);
  EXPECT_THAT(runner.events, ::testing::ElementsAre("real"));
  engine().time().timeScale = 1.0;
  Simulate(1.1);
  EXPECT_THAT(runner.events, ::testing::ElementsAre("real", "game"));
}

TEST_F(RoutineTest, RoutineRunsAtOnceUpToItsFirstWait) {
  runner.StartCoroutine(runner.Parent());
  EXPECT_THAT(runner.events, ::testing::ElementsAre("parent begins", "child begins"));
  Step();
  EXPECT_THAT(runner.events, ::testing::ElementsAre("parent begins", "child begins", "child ends",
                                                    "parent resumes"));
}

TEST_F(RoutineTest, WaitUntilAndWaitingForAnotherRoutine) {
  RoutineHandle waiting = runner.StartCoroutine(runner.WaitFlag());
  Step(3);
  EXPECT_FALSE(waiting.IsDone());
  runner.flag = true;
  Step();
  EXPECT_TRUE(waiting.IsDone());
  EXPECT_THAT(runner.events, ::testing::ElementsAre("flag seen"));

  RoutineHandle slow = runner.StartCoroutine(runner.WaitGame(0.5, "slow done"));
  // A coroutine lambda keeps its captures in the lambda object, not in the coroutine's frame, so
  // the runner and the handle are passed as parameters, which the frame does hold.
  auto follower = [](Runner& r, RoutineHandle h) -> Routine {
    co_await h;
    r.events.push_back("followed");
  };
  runner.StartCoroutine(follower(runner, slow));
  Simulate(1.0);
  EXPECT_THAT(runner.events, ::testing::ElementsAre("flag seen", "slow done", "followed"));
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsSwitchedOff) {
  runner.StartCoroutine(runner.Forever());
  Step(2);
  // Starting only runs up to the first wait and logs nothing; each of the two steps then adds one
  // tick.
  EXPECT_EQ(runner.events.size(), 2u);
  runner.gameObject().SetActive(false);
  // Checked without a step in between: switching the object off stops its routines at once.
  EXPECT_EQ(engine().scheduler().RoutineCount(), 0u);
  runner.gameObject().SetActive(true);  // stopped routines do not come back
  Step(3);
  EXPECT_EQ(runner.events.size(), 2u);
}

TEST_F(RoutineTest, RoutineStopsWhenItsComponentIsDisabledOrDestroyed) {
  runner.StartCoroutine(runner.Forever());
  // Disabled before the first step, the routine never reaches its first tick, so `events` stays
  // empty.
  runner.SetEnabled(false);
  Step(2);
  EXPECT_TRUE(runner.events.empty());
  runner.SetEnabled(true);
  runner.StartCoroutine(runner.Forever());
  Step();
  // From here on the test asks only the scheduler, because `runner` goes with its object.
  engine().Destroy(runner.gameObject());
  Step(2);
  EXPECT_EQ(engine().scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
  runner.gameObject().SetActive(false);
  RoutineHandle h = runner.StartCoroutine(runner.Forever());
  EXPECT_FALSE(h);
  EXPECT_TRUE(
      log_.Contains("Coroutine couldn't be started because the game object 'runner' is inactive!"));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStopped) {
  runner.StartCoroutine(runner.Throws());
  // The first step resumes the routine into its throw; the second shows that frames go on running
  // afterwards.
  Step(2);
  EXPECT_TRUE(log_.Contains("A routine stopped on an error: broken step"));
  EXPECT_EQ(engine().scheduler().RoutineCount(), 0u);
}

TEST_F(RoutineTest, TimersDueAtTheSameInstantFireInTheOrderTheyWereScheduled) {
  runner.Invoke("Pong", 0.5);
  runner.StartCoroutine(runner.WaitGame(0.5, "routine"));
  runner.Invoke("Ping", 0.5);
  runner.Invoke("Pong", 0.25);  // due earlier: first despite being scheduled last
  Simulate(1.0);
  // The 0.25 call comes first, then the three due at 0.5 in scheduling order: Pong, the routine,
  // Ping. Routines and delayed calls thus share one order.
  EXPECT_THAT(runner.events, ::testing::ElementsAre("pong", "pong", "routine", "ping"));
}

TEST_F(RoutineTest, InvokeRepeatingUntilCancelled) {
  runner.InvokeRepeating("Ping", 0.1, 0.2);
  Simulate(0.55);  // 0.1, 0.3, 0.5
  EXPECT_EQ(runner.events.size(), 3u);
  EXPECT_TRUE(runner.IsInvoking("Ping"));
  runner.CancelInvoke("Ping");
  // Without the cancel this second would bring five more calls, at 0.7, 0.9, 1.1, 1.3 and 1.5.
  Simulate(1.0);
  EXPECT_EQ(runner.events.size(), 3u);
  EXPECT_FALSE(runner.IsInvoking("Ping"));
}

TEST_F(RoutineTest, InvokingAnUnknownOperationIsLogged) {
  runner.Invoke("Missing", 0.0);
  Step(2);
  EXPECT_TRUE(log_.Contains("Trying to Invoke method: Runner.Missing couldn't be called."));
}

TEST_F(RoutineTest, StoppingAHandleEndsOnlyThatRoutine) {
  RoutineHandle a = runner.StartCoroutine(runner.WaitGame(0.2, "a"));
  runner.StartCoroutine(runner.WaitGame(0.2, "b"));
  runner.StopCoroutine(a);
  Simulate(0.5);
  EXPECT_THAT(runner.events, ::testing::ElementsAre("b"));
  // A stopped routine counts as done even though it never reached its label.
  EXPECT_TRUE(a.IsDone());
}

}  // namespace
}  // namespace Platform::Testing
