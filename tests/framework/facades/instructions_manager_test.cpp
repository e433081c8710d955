// The instruction line of the current level, shown with a pop-in of its panel.

#include "framework/facades/instructions_manager.h"
#include "../framework_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::InstructionsManager;

class InstructionsManagerTest : public FrameworkTest {
 protected:
  InstructionsManagerTest() {
    // The panel starts hidden, so its becoming active can be put down to UpdateInstructions.
    panel_.SetActive(false);
    textObject_.transform().SetParent(&panel_.transform(), false);
    text_ = &textObject_.AddComponent<Platform::Text>();
    manager_ = &engine().CreateObject("Instructions").AddComponent<InstructionsManager>();
    manager_->instText = text_;
    // The empty second line of level two is deliberate: it marks an objective without an
    // instruction.
    manager_->InstructionsList = {{{"Level one, first", "Level one, second"}},
                                  {{"Level two, first", "", "Level two, third"}}};
  }
  // The default initialisers of these two references run before the constructor body, which
  // already uses both objects.
  Platform::GameObject& panel_ = engine().CreateObject("InstructionPanel");
  Platform::GameObject& textObject_ = engine().CreateObject("InstructionText");
  Platform::Text* text_ = nullptr;
  InstructionsManager* manager_ = nullptr;
};

TEST_F(InstructionsManagerTest, ShowsTheNextLineWithAPopIn) {
  game().CurrentLevel = 1;
  Step();
  // CurrentLevel counts from 1 and the list from 0, so level 1 becomes index 0.
  EXPECT_EQ(manager_->currentLevel, 0);  // set at start

  manager_->UpdateInstructions();
  EXPECT_EQ(text_->text, "Level one, first");
  // The index points to the line to be shown next, not to the one on screen.
  EXPECT_EQ(manager_->instructionIndex, 1);
  EXPECT_TRUE(panel_.activeSelf());
  // The small starting scale is set within the call itself, so the panel is never seen at full
  // size before it grows.
  EXPECT_EQ(panel_.transform().localScale, glm::vec3(0.1f));
  Simulate(0.25);
  const float halfway = panel_.transform().localScale.x;
  EXPECT_GT(halfway, 0.1f);
  EXPECT_LT(halfway, 1.0f);
  Simulate(0.35);
  // After 0.6 seconds in total the scale is exactly 1, not merely close to it.
  EXPECT_EQ(panel_.transform().localScale, glm::vec3(1.0f));

  manager_->UpdateInstructions();
  EXPECT_EQ(text_->text, "Level one, second");
  // Past the level's lines nothing more shows.
  manager_->UpdateInstructions();
  EXPECT_EQ(text_->text, "Level one, second");
  // The index stops at 2, the number of lines in this level, and the last text stays.
  EXPECT_EQ(manager_->instructionIndex, 2);
}

TEST_F(InstructionsManagerTest, ThePopInPlaysOutWhileTheGameTimeStandsStill) {
  game().CurrentLevel = 1;
  Step();
  Platform::Time::SetTimeScale(0.01f);  // as the briefing holds the level
  manager_->UpdateInstructions();
  Simulate(0.6);
  // At a scale of 0.01 these 0.6 seconds are only 0.006 seconds of game time, so the full size
  // shows that the pop-in does not depend on scaled time.
  EXPECT_EQ(panel_.transform().localScale, glm::vec3(1.0f));
  Platform::Time::SetTimeScale(1.0f);
}

TEST_F(InstructionsManagerTest, AnEmptyLineEndsTheDisplayForThatObjective) {
  game().CurrentLevel = 2;
  // Starts directly at the empty line of level two.
  manager_->instructionIndex = 1;
  panel_.SetActive(false);
  manager_->UpdateInstructions();
  EXPECT_EQ(text_->text, "");
  // The index stays on the empty line, and the panel is not opened for it.
  EXPECT_EQ(manager_->instructionIndex, 1);
  EXPECT_FALSE(panel_.activeSelf());
}

TEST_F(InstructionsManagerTest, ALevelWithoutLinesOrNoListShowsNothing) {
  // The list has two levels, so level 5 lies past its end; the cleared list below makes even level
  // 1 out of range.
  game().CurrentLevel = 5;
  manager_->UpdateInstructions();
  EXPECT_EQ(manager_->instructionIndex, 0);
  manager_->InstructionsList.clear();
  game().CurrentLevel = 1;
  manager_->UpdateInstructions();
  EXPECT_EQ(manager_->instructionIndex, 0);
  EXPECT_FALSE(panel_.activeSelf());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
