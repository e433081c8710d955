// Level 6, the lakeside villa, headless on the real scene files through the on-screen
// controls: the bot crosses the dark garden behind the patrolling guard's back, takes the
// watches and gets back to the jetty unseen; a thief who waits in the porch lamp's light is
// beaten down, the health bar emptying on the punch that loses the level; letting the clock
// run out and declining the revival loses it too.

#include "gameplay/npc/follow_the_person.h"
#include "level_playthrough.h"

namespace Thief::Testing {
namespace {

class VillaPlaythroughTest : public LevelPlaythrough {
 protected:
  FollowThePerson* GuardSense() {
    Platform::GameObject* guard = engine().Find("Guard");
    return guard ? guard->GetComponent<FollowThePerson>() : nullptr;
  }
};

TEST_F(VillaPlaythroughTest, TheBotSneaksPastTheGuardTakesTheWatchesAndGetsAway) {
  StartLevel(6);
  ASSERT_TRUE(GuardSense());
  bool noticed = false;
  bool won = false;
  // How far the guard was, and how far the frame before, each time a wait for him ended.
  std::vector<std::pair<float, float>> leftWhenGuardWas;
  float guardDistance = 0.0f;
  float previousDistance = 0.0f;
  Bot::PlayerBot bot(engine(), Plan("Level6.json"));
  std::size_t step = 0;
  const auto status = Play(bot, 150.0, [&] {
    if (FollowThePerson* sense = GuardSense()) noticed = noticed || sense->GetFollowThePlayer();
    won = won || engine().Find("LevelComplete") != nullptr;
    const glm::vec3 between = engine().Find("Guard")->transform().position() -
                              engine().FindWithTag("FirstPersonPlayer")->transform().position();
    previousDistance = guardDistance;
    guardDistance = glm::length(glm::vec2(between.x, between.z));
    if (bot.currentStep() != step) {
      if (bot.plan().steps[step].kind == Bot::StepKind::WaitAway) {
        leftWhenGuardWas.emplace_back(guardDistance, previousDistance);
      }
      step = bot.currentStep();
    }
  });
  ASSERT_EQ(leftWhenGuardWas.size(), 2u) << "the thief waits for the guard going in and out";
  for (const auto& [distance, before] : leftWhenGuardWas) {
    EXPECT_GT(distance, 8.0f);
    EXPECT_GT(distance, before) << "the guard was walking away";
  }
  ASSERT_EQ(status, Bot::PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_TRUE(won);
  EXPECT_FALSE(noticed) << "the guard never noticed the thief";
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 7);
}

TEST_F(VillaPlaythroughTest, WaitingForTheGuardToWalkAwayLastsUntilHeHasPassedTheThief) {
  StartLevel(6);
  // From the jetty the guard is far off at the start, but walking this way along his beat.
  Bot::BotPlan plan = Prefix(Plan("Level6.json"), 3);
  plan.steps.push_back(Inline(R"({"steps": [{"waitAway": "Guard", "beyond": 8}]})").steps[0]);
  Bot::PlayerBot bot(engine(), std::move(plan));
  ASSERT_EQ(Play(bot, 60.0), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  const glm::vec3 guard = engine().Find("Guard")->transform().position();
  EXPECT_GT(guard.x, 0.0f) << "he has passed the jetty going east";
  EXPECT_GT(glm::distance(glm::vec2(guard.x, guard.z), glm::vec2(0.0f, -21.5f)), 8.0f);
}

TEST_F(VillaPlaythroughTest, WaitingForSomeoneWhoIsNotThereTimesOut) {
  StartLevel(6);
  Bot::BotPlan plan = Prefix(Plan("Level6.json"), 3);
  plan.steps.push_back(
      Inline(R"({"steps": [{"waitAway": "Nobody", "beyond": 1, "timeout": 3}]})").steps[0]);
  Bot::PlayerBot bot(engine(), std::move(plan));
  ASSERT_EQ(Play(bot, 60.0), Bot::PlayerBot::Status::Failed);
  EXPECT_EQ(bot.failure(), "step 4 (wait until Nobody walks away beyond 1 m): timed out after 3 s");
}

TEST_F(VillaPlaythroughTest, StandingInTheDarkGardenHidesTheThiefUntilHisTorchComesOn) {
  for (const bool torch : {false, true}) {
    SCOPED_TRACE(torch ? "torch on" : "torch off");
    StartLevel(6);
    // To the hiding place by the willow, standing, within the notice radius of the guard's
    // way past; then stay there while the guard walks his beat.
    Bot::BotPlan plan = Prefix(Plan("Level6.json"), 4);
    if (torch) plan.steps.push_back(Inline(R"({"steps": [{"press": "Torch"}]})").steps.front());
    Bot::PlayerBot bot(engine(), std::move(plan));
    ASSERT_EQ(Play(bot, 60.0), Bot::PlayerBot::Status::Succeeded) << bot.failure();
    bool noticed = false;
    for (const double end = engine().time().unscaledTime + 40.0;
         engine().time().unscaledTime < end && !noticed;) {
      engine().Frame();
      noticed = GuardSense()->GetFollowThePlayer();
    }
    EXPECT_EQ(noticed, torch);
  }
}

TEST_F(VillaPlaythroughTest, TheHealthBarShowsInTheVillaAndNotInTheGalleryWithNoGuard) {
  for (const auto& [level, shown] : {std::pair{5, false}, std::pair{6, true}}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    ASSERT_TRUE(Tap("StartButton", 90.0));
    Simulate(1.0);
    Platform::Image* fill = HealthFill();
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->gameObject().activeInHierarchy(), shown);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  }
}

TEST_F(VillaPlaythroughTest, WaitingInThePorchLightTheThiefIsBeatenDownAndTheBarEmptiesAsHeLoses) {
  StartLevel(6);
  Bot::PlayerBot bot(engine(), Inline(R"({"name": "careless", "steps": [
      {"tap": "StartButton", "timeout": 90}, {"wait": 0.5},
      {"walk": [[0, -19.5], [0, -4]], "within": 0.4, "timeout": 20}]})"));
  ASSERT_EQ(Play(bot, 60.0), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  const Beating beating = WatchBeating(45.0);
  ASSERT_EQ(beating.fills.size(), 20u) << "twenty punches of 0.05 empty a full bar";
  for (std::size_t i = 1; i < beating.fills.size(); ++i) {
    EXPECT_NEAR(beating.fills[i - 1] - beating.fills[i], 0.05f, 1e-4f) << "punch " << i + 1;
  }
  EXPECT_TRUE(beating.barShownWhileHit);
  ASSERT_GE(beating.emptiedAt, 0);
  EXPECT_EQ(beating.lostAt, beating.emptiedAt) << "lost on the punch that empties the bar";
  EXPECT_TRUE(engine().Find("LevelFailed"));
}

TEST_F(VillaPlaythroughTest, TheClockRunningOutWithTheRevivalDeclinedLosesTheLevel) {
  StartLevel(6);
  // The thief stays on the jetty, far from the guard's patrol, until the time is up.
  Bot::PlayerBot bot(engine(), Prefix(Plan("Level6.json"), 3));
  ASSERT_EQ(Play(bot, 30.0), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  Simulate(215.0);
  ASSERT_TRUE(engine().Find("RevivalPanel")) << "the revival is offered once";
  EXPECT_FALSE(Lost());
  ASSERT_TRUE(Tap("DeclineButton"));
  Simulate(2.0);
  EXPECT_TRUE(Lost());
  EXPECT_TRUE(engine().Find("LevelFailed"));
  EXPECT_FLOAT_EQ(HealthFill()->fillAmount(), 1.0f) << "the guard never reached him";
}

}  // namespace
}  // namespace Thief::Testing
