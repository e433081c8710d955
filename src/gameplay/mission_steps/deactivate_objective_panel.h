#pragma once
// Folds the objective panel away during a cutscene mission: at once and again every ten
// seconds, leaving only the button that opens it.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class DeactivateObjectivePanel : public Platform::Component {
  COMPONENT(DeactivateObjectivePanel, Platform::Component)

 public:
  static constexpr double kRepeatSeconds = 10.0;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::GameObject> ObjectivePanel;
  Platform::Ref<Platform::GameObject> Instructionbutton;  // opens the panel again

  void CloseObjectivePanel();
  void OpenObjectivePanel();

 protected:
  void Start() override;
};
