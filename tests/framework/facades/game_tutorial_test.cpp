// The step-by-step tutorial: each step after its delay, lifted above the dimming panel at the
// tutorial's time scale, and an objective completed after the last step's button.

#include <vector>

#include "../framework_fixture.h"
#include "framework/facades/game_tutorial.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::GameTutorial;

class GameTutorialTest : public FrameworkTest {
 protected:
  static constexpr int kSteps = 3;

  GameTutorialTest() {
    // Two objectives leave room to notice a double completion: one brings the count to 1, a second
    // would bring it to 0.
    game().Objectives = 2;
    Platform::Engine::LoadBatch batch(engine());
    hud_ = &engine().CreateObject("Hud");
    panel_ = &engine().CreateObject("TutorialPanel");
    tutorial_ = &engine().CreateObject("Tutorial").AddComponent<GameTutorial>();
    // One half is exact in float and double, so the test can compare the engine's scale with 0.5
    // directly.
    tutorial_->TimeScale = 0.5f;
    tutorial_->TutorialPanel = panel_;
    for (int i = 0; i < kSteps; ++i) {
      Platform::GameObject& instruction = engine().CreateObject("Step" + std::to_string(i + 1));
      Platform::GameObject& ok = engine().CreateObject("Ok");
      ok.transform().SetParent(&instruction.transform(), false);
      buttons_.push_back(&ok.AddComponent<Platform::Button>());
      Platform::GameObject& target = engine().CreateObject("Target" + std::to_string(i + 1));
      // The targets start under the HUD, so the tests can see them move to the panel and back.
      target.transform().SetParent(&hud_->transform(), false);
      targets_.push_back(&target);
      instructions_.push_back(&instruction);
      tutorial_->Instructions.push_back({0, &instruction, &target, {}});
    }
    tutorial_->SpecifyIndex();
  }

  // The step shown now (1-based), or 0.
  int ShownStep() const {
    // Turns to -1 when more than one instruction is active: with steps 1 and 2 both showing it
    // goes 0, 1, -1. An overlap therefore fails the comparison with the expected step.
    int shown = 0;
    for (int i = 0; i < kSteps; ++i) {
      if (instructions_[i]->activeSelf()) shown = shown == 0 ? i + 1 : -1;
    }
    return shown;
  }

  Platform::GameObject* hud_ = nullptr;
  Platform::GameObject* panel_ = nullptr;
  GameTutorial* tutorial_ = nullptr;
  std::vector<Platform::Button*> buttons_;
  std::vector<Platform::GameObject*> targets_;
  std::vector<Platform::GameObject*> instructions_;
};

TEST_F(GameTutorialTest, ThreeStepsThenTheObjectiveIsComplete) {
  Step();  // Start: everything hidden, the first step on its way
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(ShownStep(), 0);
  // The count already names the step that is on its way, before anything is visible.
  EXPECT_EQ(tutorial_->count, 1);

  for (int step = 1; step <= kSteps; ++step) {
    SCOPED_TRACE(step);
    // 22 frames of a twentieth of a second, just past the delay.
    Simulate(1.1);  // InstructionDelay
    EXPECT_EQ(ShownStep(), step);
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_DOUBLE_EQ(TimeScale(), 0.5);
    // Moving the target under the panel is what lifts it; the press below must put it back under
    // the HUD, or it would vanish together with the panel.
    EXPECT_EQ(targets_[step - 1]->transform().parent(), &panel_->transform());

    buttons_[step - 1]->onClick.Invoke();
    EXPECT_DOUBLE_EQ(TimeScale(), settings().DefaultTimeScale);
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(targets_[step - 1]->transform().parent(), &hud_->transform());
  }
  // Three buttons were pressed but one line was written: the objective belongs to the last step,
  // and the count falls from 2 to 1.
  EXPECT_EQ(Count("[Info] Demo3"), 1);
  EXPECT_EQ(game().Objectives, 1);
}

TEST_F(GameTutorialTest, AQuickSecondPressDoesNotSkipAStep) {
  Step();
  Simulate(1.1);
  buttons_[0]->onClick.Invoke();
  // The second press falls into the wait before step 2. If it counted, the count would be 3 and
  // the second instruction would be passed over.
  buttons_[0]->onClick.Invoke();
  EXPECT_EQ(tutorial_->count, 2);
  Simulate(1.1);
  EXPECT_EQ(ShownStep(), 2);
}

TEST_F(GameTutorialTest, TheObjectiveIsCompletedOnce) {
  Step();
  for (int step = 1; step <= kSteps; ++step) {
    Simulate(1.1);
    buttons_[step - 1]->onClick.Invoke();
  }
  // Pressing the last button again must complete nothing more; a second completion would leave 0
  // objectives.
  buttons_[kSteps - 1]->onClick.Invoke();
  EXPECT_EQ(Count("[Info] Demo3"), 1);
  EXPECT_EQ(game().Objectives, 1);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
