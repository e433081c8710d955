// Tweens: ends, completion, time scale, delays, killing, targets going away, sequences.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "../core/engine_fixture.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;

// ActiveCount from this system shows whether finished, killed or orphaned tweens are really
// dropped, which the handles alone cannot show.
class TweenTest : public EngineTest {
 protected:
  TweenSystem& tweens() { return engine().System<TweenSystem>(); }
};

// One kind of tween: how to start it on a fresh object and how to read its value.
struct TweenKind {
  // `from` is not passed to `start`: the tween has to read it from the object, which MakeTarget
  // prepares.
  std::string name;
  float from, to;
  std::function<TweenHandle(GameObject&, float to, float seconds)> start;
  std::function<float(GameObject&)> read;
};

// The callables dereference the CanvasGroup and the Image without a check, so they work just on
// objects built like those from MakeTarget.
std::vector<TweenKind> Kinds() {
  return {
      {"scale", 0.3f, 0.7f,
       [](GameObject& o, float to, float s) { return Tweens::Scale(o.transform(), to, s); },
       [](GameObject& o) { return o.transform().localScale.y; }},
      {"canvas group", 0.3f, 0.7f,
       [](GameObject& o, float to, float s) {
         return Tweens::Fade(*o.GetComponent<CanvasGroup>(), to, s);
       },
       [](GameObject& o) { return o.GetComponent<CanvasGroup>()->alpha; }},
      {"image alpha", 0.3f, 0.7f,
       [](GameObject& o, float to, float s) {
         return Tweens::Fade(*o.GetComponent<Image>(), to, s);
       },
       [](GameObject& o) { return o.GetComponent<Image>()->color.w; }},
  };
}

// Sets the scale, the group alpha and the image alpha to the same value, so one target serves all
// the kinds in Kinds.
GameObject& MakeTarget(Engine& engine, float from) {
  GameObject& o = engine.CreateObject("target");
  o.transform().localScale = glm::vec3(from);
  o.AddComponent<CanvasGroup>().alpha = from;
  o.AddComponent<Image>().color.w = from;
  return o;
}

TEST_F(TweenTest, ATweenReachesItsEndExactlyAndCompletesOnce) {
  for (const TweenKind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // A new target for each ease, since the previous run leaves its object at the end value.
    for (Ease ease : {Ease::OutQuad, Ease::Linear, Ease::InOutCubic, Ease::OutBack}) {
      GameObject& target = MakeTarget(engine(), kind.from);
      int completions = 0;
      TweenHandle tween = kind.start(target, kind.to, 0.37f);
      tween.SetEase(ease).OnComplete([&] { ++completions; });
      EXPECT_TRUE(tween.IsActive());
      Simulate(0.2);
      const float middle = kind.read(target);
      // Checks for neither end instead of a range, because OutBack overshoots: by half time it is
      // already past its target.
      EXPECT_NE(middle, kind.from) << EnumName(ease);
      EXPECT_NE(middle, kind.to) << EnumName(ease);
      EXPECT_EQ(completions, 0);
      Simulate(0.2);
      // Exact equality on purpose. 0.4 s have passed for a tween of 0.37 s, so the last step
      // overshoots the time and must still land on the end value itself.
      EXPECT_EQ(kind.read(target), kind.to) << EnumName(ease);
      EXPECT_EQ(completions, 1);
      EXPECT_FALSE(tween.IsActive());
      // More frames after the end show that the tween neither completes again nor keeps writing to
      // its target.
      Simulate(0.5);
      EXPECT_EQ(completions, 1);
      EXPECT_EQ(kind.read(target), kind.to);
      engine().Destroy(target);
    }
  }
}

TEST_F(TweenTest, FloatAndRotationTweensEndOnTheirTargets) {
  std::vector<float> seen;
  Tweens::Float(10.0f, -2.5f, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  GameObject& door = engine().CreateObject("door");
  const glm::quat open = QuatFromEuler({0, 90, 0});
  Tweens::LocalRotate(door.transform(), open, 0.5f);
  GameObject& body = engine().CreateObject("body");
  Tweens::Rotate(body.transform(), glm::vec3(0, -45, 0), 0.5f);
  Simulate(0.25);
  // OutQuad reaches 0.75 at half time, so the door should stand near 67.5 of its 90 degrees; a
  // linear turn would give 45.
  const float halfway = glm::degrees(glm::angle(door.transform().localRotation));
  EXPECT_GT(halfway, 45.0f);  // OutQuad: more than half way at half time
  EXPECT_LT(halfway, 90.0f);
  Simulate(0.3);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), -2.5f);
  // Guards the index 11 used in the next check.
  ASSERT_GT(seen.size(), 12u);
  EXPECT_NEAR(seen[1] - seen[0], seen[11] - seen[10], 1e-3f);  // linear: even steps
  EXPECT_EQ(door.transform().localRotation, open);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1 and not the components.
  EXPECT_NEAR(std::abs(glm::dot(body.transform().rotation(), QuatFromEuler({0, -45, 0}))), 1.0f,
              1e-5f);
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheTimeScaleAlmostStopsGameTime) {
  // At this scale the 1.1 s simulated below are just 0.011 s of game time.
  engine().time().timeScale = 0.01;  // paused
  GameObject& fader = engine().CreateObject("fader");
  CanvasGroup& overlay = fader.AddComponent<CanvasGroup>();
  GameObject& hud = engine().CreateObject("hud");
  CanvasGroup& panel = hud.AddComponent<CanvasGroup>();
  bool faded = false;
  bool gameFaded = false;
  // SetUpdate(true) puts this tween on real time. The panel's tween below goes without it and
  // follows the scaled clock.
  Tweens::Fade(overlay, 0.0f, 1.0f).SetUpdate(true).SetEase(Ease::Linear).OnComplete([&] {
    faded = true;
  });
  Tweens::Fade(panel, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { gameFaded = true; });
  Simulate(1.1);
  EXPECT_TRUE(faded);
  EXPECT_EQ(overlay.alpha, 0.0f);
  EXPECT_FALSE(gameFaded);
  // A linear fade from 1 over 1 s stands at about 0.989 after 0.011 s: it has moved, but barely.
  EXPECT_GT(panel.alpha, 0.98f);  // about 0.011 s of game time went by
  EXPECT_LT(panel.alpha, 1.0f);
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadWhenItEnds) {
  GameObject& panel = engine().CreateObject("panel");
  panel.transform().localScale = glm::vec3(1.0f);
  Tweens::Scale(panel.transform(), 2.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Simulate(0.3);
  EXPECT_EQ(panel.transform().localScale.x, 1.0f);
  panel.transform().localScale = glm::vec3(0.0f);  // changed during the delay
  Simulate(0.45);                                  // 0.25 s into the movement
  // 0.75 s minus the 0.5 s delay is half of the movement. From the changed 0 to 2 that gives 1.0;
  // a start value read at creation, 1, would give 1.5.
  EXPECT_NEAR(panel.transform().localScale.x, 1.0f, 0.05f);
  Simulate(0.3);
  EXPECT_EQ(panel.transform().localScale.x, 2.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  GameObject& a = engine().CreateObject("a");
  GameObject& b = engine().CreateObject("b");
  int aDone = 0;
  int bDone = 0;
  TweenHandle ta = Tweens::Scale(a.transform(), 3.0f, 1.0f).OnComplete([&] { ++aDone; });
  TweenHandle tb = Tweens::Scale(b.transform(), 3.0f, 1.0f).OnComplete([&] { ++bDone; });
  Simulate(0.5);
  // OutQuad is well on its way by now, so this is neither the start nor the end value, and a later
  // jump to either would be noticed.
  const float stoppedAt = a.transform().localScale.x;
  ta.Kill();
  // Kill(true) sets the end value and calls OnComplete before it returns; the checks below run
  // without another frame.
  tb.Kill(true);
  EXPECT_EQ(b.transform().localScale.x, 3.0f);
  EXPECT_EQ(bDone, 1);
  Simulate(1.0);
  EXPECT_EQ(a.transform().localScale.x, stoppedAt);
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(bDone, 1);
  EXPECT_FALSE(ta.IsActive());
  tb.Kill(true);  // already over: nothing happens
  EXPECT_EQ(bDone, 1);
}

// Completion callbacks and setters run while the tween system is stepping, so killing, starting
// and completing tweens from inside them must not upset the tweens still to be stepped.
TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  std::vector<std::string> journal;
  GameObject& o = engine().CreateObject("o");
  TweenHandle victim = Tweens::Float(0, 1, 1.0f, [](float) {}).OnComplete([&] {
    journal.push_back("victim completed");
  });
  TweenHandle follower;
  Tweens::Float(0, 1, 0.2f, [](float) {}).OnComplete([&] {
    journal.push_back("first completed");
    victim.Kill();
    follower = Tweens::Scale(o.transform(), 2.0f, 0.2f).OnComplete([&] {
      journal.push_back("follower completed");
    });
  });
  // A setter that finishes its own tween early, from inside the tween's step.
  TweenHandle self;
  // `self` is declared before it is assigned because the setter refers to it and needs the
  // finished handle when it is called.
  self = Tweens::Float(0, 100, 1.0f, [&](float v) {
           // Jumping to the end means the value 100, which also passes v > 10; IsActive keeps a
           // call made after the end from killing again.
           if (v > 10 && self.IsActive()) self.Kill(true);
         }).OnComplete([&] { journal.push_back("self completed"); });
  Simulate(0.7);
  // "self" passes 10 soon after 0.05 s under OutQuad, "first" ends at 0.2 s and the follower it
  // starts at about 0.4 s. The victim would have ended at 1.0 s, within the further second
  // simulated below.
  EXPECT_THAT(journal, ElementsAre("self completed", "first completed", "follower completed"));
  EXPECT_EQ(o.transform().localScale.x, 2.0f);
  EXPECT_FALSE(victim.IsActive());
  Simulate(1.0);
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenStopsSilentlyWhenItsTargetGoes) {
  GameObject& panel = engine().CreateObject("panel");
  GameObject& npc = engine().CreateObject("npc");
  int done = 0;
  float last = 0.0f;
  TweenHandle scale = Tweens::Scale(panel.transform(), 2.0f, 1.0f).OnComplete([&] { ++done; });
  // A Float tween has just a setter and no object of its own; SetLink ties its life to npc.
  TweenHandle blend =
      Tweens::Float(0, 1, 1.0f, [&](float v) { last = v; }).SetLink(npc).OnComplete([&] {
        ++done;
      });
  Simulate(0.3);
  engine().Destroy(panel);
  engine().Destroy(npc);
  // Both handles are inactive as soon as Destroy returns, with no frame in between.
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(blend.IsActive());
  // Copied after the objects are gone, so a setter call in the following second would make the two
  // values differ.
  const float lastSeen = last;
  Simulate(1.0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(last, lastSeen);
  scale.Kill(true);  // on a dead target: still nothing
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ASequenceRunsItsStepsInOrder) {
  std::vector<std::string> journal;
  GameObject& panel = engine().CreateObject("panel");
  float joined = 0.0f;
  Sequence sequence = Tweens::Sequence();
  // Timeline: scale 0 to 0.2 s, joined float 0 to 0.4 s, interval to 0.5 s, callback, then
  // shrinking to 0.7 s. The interval waits for the longer of the two joined steps.
  sequence
      .Append(Tweens::Scale(panel.transform(), 2.0f, 0.2f).OnComplete([&] {
        journal.push_back("grown");
      }))
      .Join(Tweens::Float(0, 1, 0.4f, [&](float v) { joined = v; }).OnComplete([&] {
        journal.push_back("joined");
      }))
      .AppendInterval(0.1f)
      .AppendCallback([&] { journal.push_back("callback"); })
      .Append(Tweens::Scale(panel.transform(), 1.0f, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("shrunk");
      }))
      .OnComplete([&] { journal.push_back("sequence"); });
  EXPECT_EQ(tweens().ActiveCount(), 1u) << "the steps belong to the sequence";

  Simulate(0.25);  // the scale is done, the joined float runs on
  EXPECT_EQ(panel.transform().localScale.x, 2.0f);
  EXPECT_GT(joined, 0.0f);
  EXPECT_LT(joined, 1.0f);
  EXPECT_THAT(journal, ElementsAre("grown"));
  Simulate(0.35);  // 0.6 s: half way through shrinking, from 2 (read when it started)
  EXPECT_THAT(journal, ElementsAre("grown", "joined", "callback"));
  // Linear from 2 to 1, 0.1 s into 0.2 s, gives 1.5. The tolerance leaves room for time lost or
  // gained at the borders between steps.
  EXPECT_NEAR(panel.transform().localScale.x, 1.5f, 0.06f);
  Simulate(0.2);
  EXPECT_THAT(journal, ElementsAre("grown", "joined", "callback", "shrunk", "sequence"));
  EXPECT_EQ(panel.transform().localScale.x, 1.0f);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, KillingASequenceWithCompleteRunsEveryStepInOrder) {
  std::vector<std::string> journal;
  GameObject& panel = engine().CreateObject("panel");
  Sequence sequence = Tweens::Sequence()
                          .AppendCallback([&] { journal.push_back("start"); })
                          .Append(Tweens::Scale(panel.transform(), 3.0f, 1.0f))
                          .AppendCallback([&] { journal.push_back("middle"); })
                          .Append(Tweens::Scale(panel.transform(), 0.5f, 1.0f))
                          .OnComplete([&] { journal.push_back("done"); });
  // Stops half way through the first scale, so the second callback and the second scale have not
  // begun.
  Simulate(0.5);
  EXPECT_THAT(journal, ElementsAre("start"));
  sequence.Kill(true);
  EXPECT_THAT(journal, ElementsAre("start", "middle", "done"));
  // Ending on 0.5 and not 3 shows that the skipped scales were applied in their order, the last
  // one winning.
  EXPECT_EQ(panel.transform().localScale.x, 0.5f);
  Simulate(1.0);
  EXPECT_EQ(journal.size(), 3u);
}

// The expected progress at half time, which tells the curves apart more clearly than their shared
// ends do.
struct EaseCase {
  Ease ease;
  float atHalf;
};

TEST_F(TweenTest, EaseCurvesRunFromZeroToOne) {
  // Quad and cubic come from 0.5 squared and cubed: 0.25 and 0.125, and 1 minus these for the Out
  // forms. The Back curves leave the range from 0 to 1 by 0.0877.
  const std::vector<EaseCase> cases = {
      {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},  {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f}, {Ease::InSine, 0.29289f}, {Ease::OutSine, 0.70711f},
      {Ease::InOutSine, 0.5f},  {Ease::InBack, -0.0877f}, {Ease::OutBack, 1.0877f},
  };
  // Ties the table to the enum: an ease added there without a row here fails the test.
  ASSERT_EQ(cases.size(), EnumTraits<Ease>::entries.size());
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(EnumName(c.ease));
    EXPECT_EQ(EaseProgress(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseProgress(c.ease, 1.0f), 1.0f);
    // Progress outside 0 to 1 must be held at the ends; a tween's last step usually goes past its
    // duration.
    EXPECT_EQ(EaseProgress(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseProgress(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(EaseProgress(c.ease, 0.5f), c.atHalf, 1e-4f);
  }
}

}  // namespace
}  // namespace Platform::Testing
