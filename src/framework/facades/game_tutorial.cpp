/*
 * Runs the tutorial as a chain: QueueInstruction clears the last step and raises count,
 * ShowNextInstruction waits and shows the step whose QueueID equals count, and that step's button
 * calls QueueInstruction again. Once count has reached the number of steps, the next call
 * completes the objective instead. InitializeTutorial has to run before the first
 * QueueInstruction, because ResetParents uses the parents it records.
 */
#include "framework/facades/game_tutorial.h"

#include "framework/game_controller/game_manager.h"
#include "platform/core/time.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"

namespace MirelGames::Briskwork::Controllers {

void GameTutorial::Tutorial::Reflect(Platform::TypeBuilder<Tutorial>& type) {
  type.Field("QueueID", &Tutorial::QueueID, "one-based step number")
      .Field("Instruction", &Tutorial::Instruction, "text and one button")
      .Field("TargetObject", &Tutorial::TargetObject)
      .Field("ParentCache", &Tutorial::ParentCache, "filled at start");
}

void GameTutorial::Reflect(Platform::TypeBuilder<GameTutorial>& type) {
  type.Field("InstructionDelay", &GameTutorial::InstructionDelay, "seconds; 1")
      .Field("TimeScale", &GameTutorial::TimeScale, "0..1; the settings' default time scale")
      .Field("Instructions", &GameTutorial::Instructions)
      .Field("TutorialPanel", &GameTutorial::TutorialPanel)
      .Field("count", &GameTutorial::count, "current step; 0")
      .Field("CacheParent", &GameTutorial::CacheParent, "not used")
      .Operation("SpecifyIndex", &GameTutorial::SpecifyIndex)
      .Operation("InitializeTutorial", &GameTutorial::InitializeTutorial)
      .Operation("QueueInstruction", &GameTutorial::QueueInstruction)
      .Operation("ResetParents", &GameTutorial::ResetParents);
}

void GameTutorial::Start() {
  InitializeTutorial();
  QueueInstruction();
}

void GameTutorial::SpecifyIndex() {
  for (std::size_t i = 0; i < Instructions.size(); ++i) {
    // Overwrites any number set by hand. ShowNextInstruction looks for each value of count, so a
    // gap in the numbers would bring up the panel with no instruction.
    Instructions[i].QueueID = static_cast<std::int32_t>(i) + 1;
  }
}

void GameTutorial::InitializeTutorial() {
  if (TutorialPanel) TutorialPanel->SetActive(false);
  // The wait is fixed here; a later change to InstructionDelay has no effect until this method
  // runs again.
  Delay = Platform::WaitForSeconds{InstructionDelay};
  buttonListeners_.clear();
  for (Tutorial& step : Instructions) {
    if (step.Instruction) {
      if (auto* button = step.Instruction->GetComponentInChildren<Platform::Button>(true)) {
        buttonListeners_.push_back(button->onClick.Subscribe([this] { QueueInstruction(); }));
      }
      step.Instruction->SetActive(false);
    }
    // The target must still be in its own place: recorded while lifted, its parent would be the
    // panel and ResetParents would leave it there.
    if (step.TargetObject) step.ParentCache = step.TargetObject->transform().parent();
  }
}

void GameTutorial::QueueInstruction() {
  // A second press while the next step is on its way would skip that step; the objective is
  // completed once.
  if (!pendingStep_.IsDone() || completed_) return;
  // The default scale has to return before the wait starts, since the delay counts game time: with
  // a TimeScale of 0 it would never end.
  Platform::Time::SetTimeScale(BriskSettings::GetDefaultTimeScale());
  ResetParents();
  if (TutorialPanel) TutorialPanel->SetActive(false);
  // With three steps the calls raise count to 1, 2 and 3, and the press on the third step finds 3
  // == 3 and completes. An empty list completes straight from Start.
  if (count == static_cast<std::int32_t>(Instructions.size())) {
    completed_ = true;
    Platform::LogInfo("Demo3");
    GameManager::Instance().ObjectiveComplete();
    return;
  }
  count += 1;
  pendingStep_ = StartCoroutine(ShowNextInstruction());
}

Platform::Routine GameTutorial::ShowNextInstruction() {
  co_await Delay;
  if (TutorialPanel) TutorialPanel->SetActive(true);
  Platform::Time::SetTimeScale(TimeScale);
  for (Tutorial& step : Instructions) {
    // Steps are matched by number and not by place in the list; the instructions of all the others
    // are hidden in the same pass.
    const bool current = step.QueueID == count;
    if (step.Instruction) step.Instruction->SetActive(current);
    if (current && step.TargetObject && TutorialPanel) {
      step.TargetObject->transform().SetParent(&TutorialPanel->transform());
    }
  }
}

void GameTutorial::ResetParents() {
  for (Tutorial& step : Instructions) {
    // Every target is put back, so nothing has to remember which one was lifted.
    if (step.TargetObject) step.TargetObject->transform().SetParent(step.ParentCache.Get());
  }
}

}  // namespace MirelGames::Briskwork::Controllers
