#pragma once
// The interface objects of the menu, selection and gameplay screens, filled per scene.
// Texts, buttons and images are referenced by their scene objects until the UI widgets exist.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

using ObjectRef = ::Platform::Ref<::Platform::GameObject>;

struct MainMenu_UI {
  RECORD(MainMenu_UI)
  // General buttons.
  ObjectRef LevelsButton;
  ObjectRef SurvivalButton;
  ObjectRef SandboxButton;
  ObjectRef ExitScreen;
  ObjectRef RateUs;
  ObjectRef Share;
  ObjectRef MoreGames;
  ObjectRef Reset;
  // In-app purchase buttons.
  ObjectRef RemoveAds;
  ObjectRef RestorePurchases;
  // Social buttons.
  ObjectRef Facebook;
  ObjectRef Youtube;
  ObjectRef Instagram;
};

struct Selection_UI {
  RECORD(Selection_UI)
  ObjectRef PlayerName;      // text
  ObjectRef PlayerInfoText;  // text
  ObjectRef PlayerInfoObject;
  ObjectRef CoinsAmount;                     // text
  ObjectRef PurchaseButton_Virtual;          // button
  ObjectRef PurchaseAmount_Virtual;          // text
  std::vector<ObjectRef> AtrributeFillBars;  // fill images
  ObjectRef PlayLevel;                       // button
  ObjectRef NextPlayer;                      // button
  ObjectRef PreviousPlayer;                  // button
  ObjectRef UnlockPlayers;
};

struct GamePlayUI {
  RECORD(GamePlayUI)
  ObjectRef PauseScreen;
  ObjectRef LevelBrief;
  ObjectRef LevelComplete;
  ObjectRef LevelFailed;
  ObjectRef GameComplete;
  ObjectRef RewardsPanel;
  std::vector<ObjectRef> RewardsText;  // texts, one per reward entry
  ObjectRef ReasonPanel;
  ObjectRef ReasonIcon;  // image
  ObjectRef ReasonText;  // text
  ObjectRef GameTimer;
  ObjectRef TimerText;      // text
  ObjectRef BriefingText;   // text
  ObjectRef ObjectiveText;  // text
};

}  // namespace MirelGames::Briskwork::Controllers
