// Level 7, the pawnbroker's, headless on the real scene files through the on-screen controls:
// the bot finds the iron rod in the tool chest, knocks the dog out with it, and takes the gold
// from the display case; a thief who walks up to the dog with nothing in his hands is bitten
// until the health bar is empty and the level lost; letting the clock run out and declining
// the revival loses it too.

#include "gameplay/weapons/character_damage.h"
#include "level_playthrough.h"

namespace Thief::Testing {
namespace {

class PawnbrokerPlaythroughTest : public LevelPlaythrough {
 protected:
  CharacterDamage* DogHealth() {
    Platform::GameObject* dog = engine().Find("Dog");
    return dog ? dog->GetComponent<CharacterDamage>() : nullptr;
  }
};

TEST_F(PawnbrokerPlaythroughTest, TheBotKnocksTheDogOutWithTheRodAndTakesTheGold) {
  StartLevel(7);
  CharacterDamage* dog = DogHealth();
  ASSERT_TRUE(dog);
  std::vector<float> hitPoints;
  bool won = false;
  Bot::PlayerBot bot(engine(), Plan("Level7.json"));
  const auto status = Play(bot, 150.0, [&] {
    if (hitPoints.empty() || hitPoints.back() != dog->hitPoints)
      hitPoints.push_back(dog->hitPoints);
    won = won || engine().Find("LevelComplete") != nullptr;
  });
  EXPECT_EQ(hitPoints, (std::vector<float>{100, 80, 60, 40, 20, 0})) << "five blows of the rod";
  ASSERT_EQ(status, Bot::PlayerBot::Status::Succeeded) << bot.failure();
  EXPECT_TRUE(dog->isDead);
  EXPECT_TRUE(won);
  EXPECT_GT(HealthFill()->fillAmount(), 0.0f);
  ASSERT_TRUE(WaitForScene("GamePlay"));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 8);
}

TEST_F(PawnbrokerPlaythroughTest, EmptyHandedByTheDogTheThiefIsBittenUntilTheBarEmptiesAndLoses) {
  StartLevel(7);
  Bot::PlayerBot bot(engine(), Inline(R"({"name": "empty-handed", "steps": [
      {"tap": "StartButton", "timeout": 90}, {"wait": 0.5},
      {"walk": [[-3.2, -13], [-3.2, -11], [1, -7]], "within": 0.4, "timeout": 20}]})"));
  ASSERT_EQ(Play(bot, 60.0), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  const Beating beating = WatchBeating(45.0);
  ASSERT_EQ(beating.fills.size(), 20u);
  EXPECT_NEAR(beating.fills.front(), 0.95f, 1e-4f);
  EXPECT_TRUE(beating.barShownWhileHit);
  ASSERT_GE(beating.emptiedAt, 0);
  EXPECT_EQ(beating.lostAt, beating.emptiedAt) << "lost on the bite that empties the bar";
  EXPECT_FLOAT_EQ(DogHealth()->hitPoints, 100.0f);
  EXPECT_TRUE(engine().Find("LevelFailed"));
}

TEST_F(PawnbrokerPlaythroughTest, TheClockRunningOutWithTheRevivalDeclinedLosesTheLevel) {
  StartLevel(7);
  // The thief waits in the alley, out of the dog's reach, until the time is up.
  Bot::PlayerBot bot(engine(), Prefix(Plan("Level7.json"), 3));
  ASSERT_EQ(Play(bot, 30.0), Bot::PlayerBot::Status::Succeeded) << bot.failure();
  Simulate(215.0);
  ASSERT_TRUE(engine().Find("RevivalPanel")) << "the revival is offered once";
  EXPECT_FALSE(Lost());
  ASSERT_TRUE(Tap("DeclineButton"));
  Simulate(2.0);
  EXPECT_TRUE(Lost());
  EXPECT_TRUE(engine().Find("LevelFailed"));
  EXPECT_FLOAT_EQ(HealthFill()->fillAmount(), 1.0f) << "the dog never reached him";
}

}  // namespace
}  // namespace Thief::Testing
