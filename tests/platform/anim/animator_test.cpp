// The animator: tracks, parameters and damping, transitions, events, speed and layers.

#include <cmath>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/core/time.h"
#include "platform/reflect/type_builder.h"

namespace Platform::Testing {

// Counts the animation events that reach it.
class EventProbe : public Component {
  COMPONENT(EventProbe, Component)

 public:
  std::vector<double> pings;  // game time of each call
  // Outlives the probe, to tell whether a destroyed probe was still called.
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  // Records the call twice: the time goes with the probe, while the shared counter survives in any
  // copy a test has taken.
  void Ping() {
    pings.push_back(Time::time());
    ++*calls;
  }
};

// Registers the handler by name. An event's "operation" text is matched against this name, so the
// two must be spelled alike.
void EventProbe::Reflect(TypeBuilder<EventProbe>& type) {
  type.Operation("Ping", &EventProbe::Ping);
}

// Event handlers that change what is animating while the animator runs its events.
class EventMeddler : public Component {
  COMPONENT(EventMeddler, Component)

 public:
  // Must be filled in before the event that runs SwapController.
  std::shared_ptr<const AnimatorController> replacement;
  // The handlers here expect an Animator on the same object and use it without a null check.
  void PlayLatch() { gameObject().GetComponent<Animator>()->Play("Latch"); }
  void SwapController() { gameObject().GetComponent<Animator>()->SetController(replacement); }
  // Destroys the object that holds both the running animator and this handler.
  void Vanish() { gameObject().engine().Destroy(gameObject()); }
};

void EventMeddler::Reflect(TypeBuilder<EventMeddler>& type) {
  type.Operation("PlayLatch", &EventMeddler::PlayLatch)
      .Operation("SwapController", &EventMeddler::SwapController)
      .Operation("Vanish", &EventMeddler::Vanish);
}

namespace {

// One state "Slide" of `duration` seconds moving the object's x from 0 to 1.
std::string SlideController(float duration, bool loop, float stateSpeed = 1.0f,
                            const std::string& events = "[]") {
  // The last key lies at the state's duration, so x equals the normalized time until it stops at
  // 1. std::to_string writes six decimals, so a duration below half a microsecond would be written
  // as zero; the damaged-state test passes its numbers as text instead.
  return R"({"$type": "AnimatorController", "layers": [{"states": [
    {"name": "Slide", "duration": )" +
         std::to_string(duration) + R"(, "loop": )" + (loop ? "true" : "false") + R"(, "speed": )" +
         std::to_string(stateSpeed) + R"(, "events": )" + events + R"(,
     "tracks": [{"path": "", "property": "Position",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": )" +
         std::to_string(duration) + R"(, "value": [1, 0, 0]}]}]}]}]})";
}

class AnimatorTest : public AnimTest {};

TEST_F(AnimatorTest, ATrackMovesLinearlyAndHoldsItsLastKey) {
  WriteController("Anim/Slide", SlideController(1.0f, false));
  Animator& animator = MakeAnimated("Anim/Slide");
  Transform& t = animator.transform();
  Simulate(0.5);
  // Allows two frames of difference, about 0.033.
  EXPECT_NEAR(t.localPosition.x, 0.5f, 2 * kStep);
  Simulate(1.0);
  EXPECT_FLOAT_EQ(t.localPosition.x, 1.0f);
  // The normalized time runs on past the end of a state that does not loop, while the position is
  // held at its last key.
  EXPECT_GE(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, SpeedScalesTheDuration) {
  struct Case {
    float animatorSpeed, stateSpeed;
    float expectedAfterHalfASecond;  // normalized time
  };
  // The expected time is half a second times both speeds: 0.5 x 1 gives 0.25, and 2 x 2 gives 2.0,
  // two whole lengths of the state.
  for (const Case& c : {Case{1, 1, 0.5f}, Case{2, 1, 1.0f}, Case{1, 2, 1.0f}, Case{0.5f, 1, 0.25f},
                        Case{2, 2, 2.0f}}) {
    SCOPED_TRACE(std::to_string(c.animatorSpeed) + " x " + std::to_string(c.stateSpeed));
    // A path for each state speed, so that a file is not overwritten by one with another speed.
    const std::string path = "Anim/Slide" + std::to_string(c.stateSpeed);
    WriteController(path, SlideController(1.0f, false, c.stateSpeed));
    Animator& animator = MakeAnimated(path);
    animator.speed = c.animatorSpeed;
    Simulate(0.5);
    const float expected = c.expectedAfterHalfASecond;
    // A frame more or less counts for more at a higher speed, so the tolerance grows with it: at 2
    // x 2 it is 4 * 2 / 60, about 0.133.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, expected,
                c.animatorSpeed * c.stateSpeed * 2 * kStep);
    // The state does not loop, so x stops at 1 even where the normalized time reaches 2.
    EXPECT_NEAR(animator.transform().localPosition.x, std::min(expected, 1.0f),
                c.animatorSpeed * c.stateSpeed * 2 * kStep);
    // Stops this animator before the next case runs on the same engine.
    engine().Destroy(animator.gameObject());
  }
}

TEST_F(AnimatorTest, AnEventFiresOnceAtItsTime) {
  WriteController("Anim/Event",
                  SlideController(1.0f, false, 1.0f, R"([{"time": 0.5, "operation": "Ping"}])"));
  Animator& animator = MakeAnimated("Anim/Event");
  auto& probe = animator.gameObject().AddComponent<EventProbe>();
  // Ends just before the event at 0.5; the next 0.1 seconds carry the time past it.
  Simulate(0.45);
  EXPECT_TRUE(probe.pings.empty());
  Simulate(0.1);
  ASSERT_EQ(probe.pings.size(), 1u);
  EXPECT_NEAR(probe.pings[0], 0.5, 2 * kStep);
  // Long past the end of the state, to show that a finished state does not fire its event again.
  Simulate(2.0);
  EXPECT_EQ(probe.pings.size(), 1u);
}

TEST_F(AnimatorTest, AnEventInALoopFiresOncePerLap) {
  WriteController("Anim/Lap",
                  SlideController(0.5f, true, 1.0f, R"([{"time": 0.25, "operation": "Ping"}])"));
  Animator& animator = MakeAnimated("Anim/Lap");
  auto& probe = animator.gameObject().AddComponent<EventProbe>();
  // Ends before the fourth event, which would come at 1.75.
  Simulate(1.6);  // laps at 0.25, 0.75, 1.25
  EXPECT_EQ(probe.pings.size(), 3u);
}

TEST_F(AnimatorTest, AnEventAtTheStartFiresWhenTheStateBegins) {
  WriteController("Anim/Start",
                  SlideController(1.0f, false, 1.0f, R"([{"time": 0, "operation": "Ping"}])"));
  Animator& animator = MakeAnimated("Anim/Start");
  // Added before any frame runs, because the event at time 0 fires as soon as the state begins.
  auto& probe = animator.gameObject().AddComponent<EventProbe>();
  Simulate(0.5);
  EXPECT_EQ(probe.pings.size(), 1u);
  // Playing the state that is already current restarts it, so the start event fires again in the
  // next frame.
  animator.Play("Slide");
  Step();
  EXPECT_EQ(probe.pings.size(), 2u);
}

TEST_F(AnimatorTest, AnEventNoComponentHandlesIsAWarning) {
  // The operation exists on another component type, but this object has no such component.
  // Handlers are looked for on the animated object alone.
  WriteController("Anim/Nobody",
                  SlideController(1.0f, false, 1.0f, R"([{"time": 0.1, "operation": "Vanish"}])"));
  MakeAnimated("Anim/Nobody");
  Simulate(0.3);
  EXPECT_TRUE(log_.Contains("no component has the operation 'Vanish'"));
}

// Answers "Ping" by destroying the probe that would answer it next.
class ProbeRemover : public Component {
  COMPONENT(ProbeRemover, Component)

 public:
  // Uses the probe without a null check, so it must not run again after the probe is gone. The
  // event that calls it fires once in the simulated time.
  void Ping() { gameObject().engine().Destroy(*gameObject().GetComponent<EventProbe>()); }
};

void ProbeRemover::Reflect(TypeBuilder<ProbeRemover>& type) {
  type.Operation("Ping", &ProbeRemover::Ping);
}

// "Swing" runs `operation` at 0.5 s; "Latch" pings as it begins.
std::string MeddleController(const std::string& operation) {
  // No default state is named, so the first one, "Swing", is where play begins. There are no
  // transitions either: "Latch" is reached through Play.
  return R"({"$type": "AnimatorController", "layers": [{"states": [
    {"name": "Swing", "duration": 1, "events": [{"time": 0.5, "operation": ")" +
         operation + R"("}]},
    {"name": "Latch", "duration": 1, "events": [{"time": 0, "operation": "Ping"}]}]}]})";
}

TEST_F(AnimatorTest, AStatePlayedByAnEventStillFiresItsStartEvent) {
  WriteController("Anim/Meddle", MeddleController("PlayLatch"));
  Animator& animator = MakeAnimated("Anim/Meddle");
  auto& probe = animator.gameObject().AddComponent<EventProbe>();
  animator.gameObject().AddComponent<EventMeddler>();
  // The event at 0.5 starts "Latch" while the animator is still working through its events. The
  // remaining 0.1 seconds must be enough for the new state's event at time 0, which would be lost
  // if the animator took it for already passed.
  Simulate(0.6);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Latch"));
  EXPECT_EQ(probe.pings.size(), 1u);
}

TEST_F(AnimatorTest, AnEventMaySwapTheControllerOrDestroyWhatItRuns) {
  WriteController("Anim/Meddle", MeddleController("SwapController"));
  // More layers than before, so the animator's runs move in memory.
  WriteController("Anim/Wide", R"({"$type": "AnimatorController", "layers": [
    {"states": [{"name": "A", "duration": 1}]}, {"states": [{"name": "B", "duration": 1}]},
    {"states": [{"name": "C", "duration": 1}]}, {"states": [{"name": "D", "duration": 1}]},
    {"states": [{"name": "E", "duration": 1}]}]})");
  Animator& swapped = MakeAnimated("Anim/Meddle", "Swapped");
  swapped.gameObject().AddComponent<EventMeddler>().replacement =
      AnimatorController::Load("Anim/Wide");
  Simulate(0.6);
  // The old controller had one layer, so a fifth layer with state "E" can only come from the
  // replacement.
  EXPECT_EQ(swapped.layerCount(), 5);
  EXPECT_TRUE(swapped.GetCurrentAnimatorStateInfo(4).IsName("E"));

  // A handler that destroys a later handler's component stops that one from running.
  WriteController("Anim/Drop", MeddleController("Ping"));
  Animator& dropping = MakeAnimated("Anim/Drop", "Dropping");
  // Added before the probe, since handlers are called in the order of the components: the remover
  // must run while the probe is still waiting for its turn.
  dropping.gameObject().AddComponent<ProbeRemover>();
  // Copies the shared counter now, because the probe itself will be gone when it is read.
  const std::shared_ptr<int> calls = dropping.gameObject().AddComponent<EventProbe>().calls;
  Simulate(0.6);
  EXPECT_EQ(dropping.gameObject().GetComponent<EventProbe>(), nullptr);
  EXPECT_EQ(*calls, 0);

  WriteController("Anim/Vanish", MeddleController("Vanish"));
  // A Ref can be asked whether its object still exists; a plain reference would dangle once the
  // event has destroyed the object.
  const Ref<Animator> vanishing(&MakeAnimated("Anim/Vanish", "Vanishing"));
  vanishing->gameObject().AddComponent<EventMeddler>();
  Simulate(0.6);
  EXPECT_TRUE(vanishing.IsNone());
}

struct DamagedState {
  const char* name;
  // Kept as text so that values such as 1e-45 reach the file unrounded.
  const char* duration;  // as written in the file
  bool loop;
  const char* speed = "1";
};

class AnimatorDamagedStateTest : public AnimTest,
                                 public ::testing::WithParamInterface<DamagedState> {};

TEST_P(AnimatorDamagedStateTest, PlaysWithoutHangingAndKeepsAFinitePose) {
  const DamagedState& c = GetParam();
  // The second key comes a billionth of a second after the first, so interpolation divides by a
  // tiny gap. The position must stay finite all the same.
  WriteController("Anim/Damaged", std::string(R"({"$type": "AnimatorController", "layers": [
    {"states": [{"name": "Bad", "duration": )") +
                                      c.duration + R"(, "loop": )" + (c.loop ? "true" : "false") +
                                      R"(, "speed": )" + c.speed + R"(,
     "events": [{"time": 0, "operation": "Ping"}],
     "tracks": [{"property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                  {"time": 1e-9, "value": [1, 0, 0]}]}]}]}]})");
  Animator& animator = MakeAnimated("Anim/Damaged");
  auto& probe = animator.gameObject().AddComponent<EventProbe>();
  Simulate(1.0);
  EXPECT_TRUE(std::isfinite(animator.transform().localPosition.x));
  // The event at time 0 fires even when the duration is zero or negative.
  EXPECT_GE(probe.pings.size(), 1u);
  // However short the lap, a frame runs a bounded number of events.
  EXPECT_LE(probe.pings.size(), 70u * 61u);
}

// With a lap of 1e-20 seconds, one frame covers about 1.7e18 laps. Beyond 2^53, about 9e15, a
// double cannot hold every whole number, so a loop that counts laps by adding one could stop
// advancing and not end.
INSTANTIATE_TEST_SUITE_P(Durations, AnimatorDamagedStateTest,
                         ::testing::Values(DamagedState{"NanosecondLoop", "1e-9", true},
                                           DamagedState{"NegativeDuration", "-1", false},
                                           DamagedState{"NegativeLoop", "-1", true},
                                           DamagedState{"ZeroDuration", "0", false},
                                           // Lap numbers beyond 2^53 in the first frame.
                                           DamagedState{"TinyLoop", "1e-20", true},
                                           DamagedState{"SmallestLoop", "1e-45", true},
                                           DamagedState{"HugeSpeed", "1", true, "1e30"},
                                           // The time itself would overflow to infinity.
                                           DamagedState{"LargestSpeed", "1e-9", true, "3e38"}),
                         [](const ::testing::TestParamInfo<DamagedState>& info) {
                           return info.param.name;
                         });

// Walking leads from Idle to Walk and back, and Speed leads from Walk to Run and back around 0.5,
// so Run is reached through Walk. Stance starts at 2, which keeps Crouch from being entered at the
// outset. Jump can start from any state and has no condition for leaving: its exit time of 1 is a
// normalized time, so it returns to Idle after its full 0.5 seconds.
constexpr const char* kWalkController = R"({"$type": "AnimatorController",
  "parameters": [{"name": "Walking", "type": "Bool"}, {"name": "Speed", "type": "Float"},
                 {"name": "Jump", "type": "Trigger"}, {"name": "Stance", "type": "Int", "default": 2}],
  "layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle", "duration": 1, "loop": true},
    {"name": "Walk", "duration": 1, "loop": true},
    {"name": "Run", "duration": 1, "loop": true},
    {"name": "Jump", "duration": 0.5},
    {"name": "Crouch", "duration": 1, "loop": true}],
   "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Walking", "mode": "If"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Walking", "mode": "IfNot"}]},
    {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]},
    {"from": "Idle", "to": "Crouch", "conditions": [{"parameter": "Stance", "mode": "Equals", "threshold": 1}]},
    {"from": "Crouch", "to": "Idle", "conditions": [{"parameter": "Stance", "mode": "NotEqual", "threshold": 1}]},
    {"from": "Any", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
    {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1}]}]})";

TEST_F(AnimatorTest, ABoolDrivesATransitionBothWays) {
  WriteController("Anim/Walk", kWalkController);
  Animator& animator = MakeAnimated("Anim/Walk");
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  animator.SetBool("Walking", true);
  EXPECT_TRUE(animator.GetBool("Walking"));
  // Setting a parameter does not change the state by itself; the transition is taken when the next
  // frame runs.
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  Simulate(0.5);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));  // the bool stays set
  animator.SetBool("Walking", false);
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, FloatAndIntConditions) {
  WriteController("Anim/Walk", kWalkController);
  Animator& animator = MakeAnimated("Anim/Walk");
  // Defaults are in place as soon as the controller is loaded, before the first frame.
  EXPECT_EQ(animator.GetInteger("Stance"), 2);  // its default
  animator.SetBool("Walking", true);
  animator.SetFloat("Speed", 0.8f);
  // Two frames leave room for two transitions, Idle to Walk and then Walk to Run.
  Step(2);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Run"));
  animator.SetFloat("Speed", 0.2f);
  // Both parameters must change: the low speed leads from Run to Walk, and the cleared bool from
  // Walk to Idle.
  animator.SetBool("Walking", false);
  Step(2);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  animator.SetInteger("Stance", 1);
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Crouch"));
  // Any value but 1 leaves Crouch, so this need not be the default of 2.
  animator.SetInteger("Stance", 0);
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsUsedUp) {
  WriteController("Anim/Walk", kWalkController);
  Animator& animator = MakeAnimated("Anim/Walk");
  animator.SetTrigger("Jump");
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
  // The exit time brings it back once, and the used trigger does not jump again.
  Simulate(0.6);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  Simulate(0.5);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, AResetTriggerDoesNotFire) {
  WriteController("Anim/Walk", kWalkController);
  Animator& animator = MakeAnimated("Anim/Walk");
  animator.SetTrigger("Jump");
  // Takes the trigger back before a frame has had the chance to use it.
  animator.ResetTrigger("Jump");
  Step();
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, DampingApproachesTheTargetWithoutOvershoot) {
  WriteController("Anim/Walk", kWalkController);
  Animator& animator = MakeAnimated("Anim/Walk");
  const float dt = static_cast<float>(kStep);
  float previous = animator.GetFloat("Speed");
  for (int frame = 0; frame < 60; ++frame) {
    // The damped value moves with each call by the time passed in, so no frames need to run here.
    animator.SetFloat("Speed", 1.0f, 0.1f, dt);
    const float now = animator.GetFloat("Speed");
    // Must grow with each call and stay below the target. The 60 calls make one second, ten times
    // the damping time of 0.1.
    EXPECT_GT(now, previous);
    EXPECT_LT(now, 1.0f);
    previous = now;
  }
  EXPECT_GT(previous, 0.99f);  // ten damping times
  // One damping time covers about 63 % of the way.
  animator.SetFloat("Speed", 0.0f);
  // Six calls of 1/60 second add up to 0.1, exactly one damping time, and 1 - 1/e is about 0.632.
  for (int frame = 0; frame < 6; ++frame) animator.SetFloat("Speed", 1.0f, 0.1f, dt);
  EXPECT_NEAR(animator.GetFloat("Speed"), 1.0f - std::exp(-1.0f), 0.01f);
  // A damping time of zero sets the value at once, hence the exact comparison.
  animator.SetFloat("Speed", 0.25f, 0.0f, dt);
  EXPECT_EQ(animator.GetFloat("Speed"), 0.25f);
}

TEST_F(AnimatorTest, UnknownParametersAreWarnings) {
  WriteController("Anim/Walk", kWalkController);
  Animator& animator = MakeAnimated("Anim/Walk");
  animator.SetTrigger("Fly");
  // A parameter is found by name and type together, so this write is reported as unknown and the
  // bool keeps its value.
  animator.SetFloat("Walking", 1.0f);  // a bool, not a float
  EXPECT_FALSE(animator.GetBool("Fly"));
  EXPECT_TRUE(log_.Contains("parameter 'Fly' does not exist"));
  EXPECT_TRUE(log_.Contains("parameter 'Walking' does not exist"));
  EXPECT_FALSE(animator.GetBool("Walking"));
}

TEST_F(AnimatorTest, AMissingControllerAnimatesNothing) {
  Animator& animator = MakeAnimated("Anim/Missing");
  // Moved away from the origin, so that any pose written by the animator would show.
  animator.transform().localPosition = {3, 0, 0};
  Simulate(0.2);
  EXPECT_EQ(animator.controller(), nullptr);
  EXPECT_EQ(animator.transform().localPosition.x, 3.0f);
  EXPECT_TRUE(log_.Contains("Resources/Anim/Missing.json"));
}

TEST_F(AnimatorTest, LayersBlendByWeightAndAnimateChildren) {
  WriteController("Anim/Layers", R"({"$type": "AnimatorController", "layers": [
    {"name": "Base", "states": [{"name": "Rest", "duration": 1, "loop": true, "tracks": [
      {"path": "Arm", "property": "Position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
      {"path": "Arm/Hand", "property": "Scale", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}]},
    {"name": "Wave", "weight": 0.5, "states": [{"name": "Up", "duration": 1, "loop": true, "tracks": [
      {"path": "Arm", "property": "Position", "keys": [{"time": 0, "value": [2, 0, 0]}]},
      {"path": "Arm/Hand", "property": "Scale", "keys": [{"time": 0, "value": [3, 3, 3]}]},
      {"path": "Arm", "property": "Rotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]}]}]})");
  Animator& animator = MakeAnimated("Anim/Layers");
  GameObject& arm = engine().CreateObject("Arm");
  // The tracks name their targets by path below the animator, so "Arm" and "Arm/Hand" must be in
  // place before the first frame.
  arm.transform().SetParent(&animator.transform(), false);
  GameObject& hand = engine().CreateObject("Hand");
  hand.transform().SetParent(&arm.transform(), false);

  struct Case {
    float weight;
    float x, scale, yaw;
  };
  // The upper layer is blended over the base by its weight. At 0.5, x is halfway from 0 to 2, the
  // scale halfway from 1 to 3, and the yaw halfway from 0 to 90 degrees.
  for (const Case& c : {Case{0.5f, 1.0f, 2.0f, 45.0f}, Case{0.0f, 0.0f, 1.0f, 0.0f},
                        Case{1.0f, 2.0f, 3.0f, 90.0f}}) {
    SCOPED_TRACE(c.weight);
    animator.SetLayerWeight(1, c.weight);
    EXPECT_EQ(animator.GetLayerWeight(1), c.weight);
    // The base layer has no rotation track, so at weight 0 nothing would turn the arm back and the
    // 45 degrees of the first case would remain.
    arm.transform().localRotation = glm::quat(1, 0, 0, 0);
    Step();
    EXPECT_NEAR(arm.transform().localPosition.x, c.x, 1e-4);
    EXPECT_NEAR(hand.transform().localScale.y, c.scale, 1e-4);
    EXPECT_NEAR(arm.transform().localEulerAngles().y, c.yaw, 0.01);
  }
  EXPECT_EQ(animator.layerCount(), 2);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  WriteController("Anim/Slide", SlideController(2.0f, false));
  Animator& animator = MakeAnimated("Anim/Slide");
  Step();
  // The start is given as a share of the length: 0.75 of 2 seconds is 1.5 seconds in.
  animator.Play("Slide", 0, 0.75f);
  // Applies the pose without letting time pass, so the values can be compared without a frame's
  // tolerance.
  animator.Advance(0.0f);
  EXPECT_FLOAT_EQ(animator.transform().localPosition.x, 0.75f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 2.0f);
  // An unknown state is reported as a warning and does not end the test with an error.
  animator.Play("Nowhere");
  EXPECT_TRUE(log_.Contains("no state 'Nowhere'"));
}

}  // namespace
}  // namespace Platform::Testing
