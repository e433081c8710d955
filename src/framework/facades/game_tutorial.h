#pragma once
// A step-by-step highlight tutorial: each step shows its instruction (a text and one button)
// and lifts its target element above a dimming panel; the step's button moves on to the next
// step after a short wait. Pressing the last step's button completes an objective.

#include <cstdint>
#include <vector>

#include "framework/settings/brisk_settings.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

class GameTutorial : public Platform::Component {
  COMPONENT(GameTutorial, Platform::Component)

 public:
  struct Tutorial {
    RECORD(Tutorial)
    std::int32_t QueueID = 0;                          // one-based step number
    Platform::Ref<Platform::GameObject> Instruction;   // the step's text and button
    Platform::Ref<Platform::GameObject> TargetObject;  // the element to highlight
    Platform::Ref<Platform::Transform> ParentCache;    // the target's parent, filled at start
  };

  float InstructionDelay = 1.0f;  // seconds of game time before a step shows
  float TimeScale = BriskSettings::GetDefaultTimeScale();  // 0..1, while a step shows
  std::vector<Tutorial> Instructions;
  Platform::Ref<Platform::GameObject> TutorialPanel;  // the dimming panel
  std::int32_t count = 0;                             // the current step, one-based; 0 before
  Platform::Ref<Platform::Transform> CacheParent;     // not used

  // Numbers the steps 1, 2, 3 ... in list order (tooling).
  void SpecifyIndex();
  void InitializeTutorial();
  // The steps' buttons call this: puts the targets back and shows the next step, or completes
  // the objective after the last one.
  void QueueInstruction();
  Platform::Routine ShowNextInstruction();
  void ResetParents();

 protected:
  void Start() override;

 private:
  Platform::WaitForSeconds Delay{1.0};
  std::vector<Platform::Subscription> buttonListeners_;
  Platform::RoutineHandle pendingStep_;
  bool completed_ = false;
};

}  // namespace MirelGames::Briskwork::Controllers
