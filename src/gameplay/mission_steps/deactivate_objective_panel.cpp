/*
 * Keeps an objective panel and its button in opposite states: hiding one shows the other. Start
 * reads Task::TaskInstance, which Task sets in Awake, and leaves both alone unless that task has
 * isCutscene set.
 */
#include "gameplay/mission_steps/deactivate_objective_panel.h"

#include "gameplay/mission_steps/task.h"
#include "platform/reflect/type_builder.h"

void DeactivateObjectivePanel::Reflect(Platform::TypeBuilder<DeactivateObjectivePanel>& type) {
  type.Field("ObjectivePanel", &DeactivateObjectivePanel::ObjectivePanel)
      .Field("Instructionbutton", &DeactivateObjectivePanel::Instructionbutton)
      .Operation("CloseObjectivePanel", &DeactivateObjectivePanel::CloseObjectivePanel)
      .Operation("OpenObjectivePanel", &DeactivateObjectivePanel::OpenObjectivePanel);
}

void DeactivateObjectivePanel::Start() {
  if (!Task::TaskInstance || !Task::TaskInstance->isCutscene) return;
  CloseObjectivePanel();
  // Nothing here cancels the repeat: a panel opened 13 seconds after Start is folded away again at
  // 20.
  InvokeRepeating("CloseObjectivePanel", kRepeatSeconds, kRepeatSeconds);
}

void DeactivateObjectivePanel::CloseObjectivePanel() {
  if (ObjectivePanel) ObjectivePanel->SetActive(false);
  if (Instructionbutton) Instructionbutton->SetActive(true);
}

void DeactivateObjectivePanel::OpenObjectivePanel() {
  if (ObjectivePanel) ObjectivePanel->SetActive(true);
  if (Instructionbutton) Instructionbutton->SetActive(false);
}
