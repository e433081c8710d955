#pragma once
// Button targets for the game-wide panels that no screen controller owns: the daily rewards,
// the rating and feedback dialog and the privacy consent form. Put on any screen's object so
// its buttons can reach them from the scene file.

#include "platform/core/component.h"

namespace MirelGames::Briskwork::Controllers {

class MenuShortcuts : public Platform::Component {
  COMPONENT(MenuShortcuts, Platform::Component)

 public:
  // The reward panel, with the countdown when today's reward is taken.
  void OpenDailyRewards();
  void OpenRateDialog();
  void OpenFeedbackForm();
  // The consent form again, so the player can change the answer.
  void OpenPrivacyForm();
};

}  // namespace MirelGames::Briskwork::Controllers
