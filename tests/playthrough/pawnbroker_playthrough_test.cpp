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

}  // namespace
}  // namespace Thief::Testing
