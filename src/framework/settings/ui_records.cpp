/*
 * Maps the interface records of three screens to named fields for reflection. Buttons, texts,
 * images and panels all share the C++ type ObjectRef, so the compiler cannot tell them apart.
 * Where a note is given, it records which kind of widget the field expects.
 */
#include "framework/settings/ui_records.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

// No notes are given for these thirteen fields, and each holds a single object.
void MainMenu_UI::Reflect(::Platform::TypeBuilder<MainMenu_UI>& type) {
  type.Field("LevelsButton", &MainMenu_UI::LevelsButton)
      .Field("SurvivalButton", &MainMenu_UI::SurvivalButton)
      .Field("SandboxButton", &MainMenu_UI::SandboxButton)
      .Field("ExitScreen", &MainMenu_UI::ExitScreen)
      .Field("RateUs", &MainMenu_UI::RateUs)
      .Field("Share", &MainMenu_UI::Share)
      .Field("MoreGames", &MainMenu_UI::MoreGames)
      .Field("Reset", &MainMenu_UI::Reset)
      .Field("RemoveAds", &MainMenu_UI::RemoveAds)
      .Field("RestorePurchases", &MainMenu_UI::RestorePurchases)
      .Field("Facebook", &MainMenu_UI::Facebook)
      .Field("Youtube", &MainMenu_UI::Youtube)
      .Field("Instagram", &MainMenu_UI::Instagram);
}

// AtrributeFillBars is spelled the same way in the string and the member; correcting one alone
// would leave the registered name and the code apart. It is also the one list here, while the
// other fields hold a single object.
void Selection_UI::Reflect(::Platform::TypeBuilder<Selection_UI>& type) {
  type.Field("PlayerName", &Selection_UI::PlayerName, "text")
      .Field("PlayerInfoText", &Selection_UI::PlayerInfoText, "text")
      .Field("PlayerInfoObject", &Selection_UI::PlayerInfoObject)
      .Field("CoinsAmount", &Selection_UI::CoinsAmount, "text")
      .Field("PurchaseButton_Virtual", &Selection_UI::PurchaseButton_Virtual, "button")
      .Field("PurchaseAmount_Virtual", &Selection_UI::PurchaseAmount_Virtual, "text")
      .Field("AtrributeFillBars", &Selection_UI::AtrributeFillBars, "fill images")
      .Field("PlayLevel", &Selection_UI::PlayLevel, "button")
      .Field("NextPlayer", &Selection_UI::NextPlayer, "button")
      .Field("PreviousPlayer", &Selection_UI::PreviousPlayer, "button")
      .Field("UnlockPlayers", &Selection_UI::UnlockPlayers);
}

// RewardsText is a list whose entries pair with reward entries by position, so its order matters.
// ReasonPanel, ReasonIcon and ReasonText are separate references, and assigning the panel does not
// fill the other two.
void GamePlayUI::Reflect(::Platform::TypeBuilder<GamePlayUI>& type) {
  type.Field("PauseScreen", &GamePlayUI::PauseScreen)
      .Field("LevelBrief", &GamePlayUI::LevelBrief)
      .Field("LevelComplete", &GamePlayUI::LevelComplete)
      .Field("LevelFailed", &GamePlayUI::LevelFailed)
      .Field("GameComplete", &GamePlayUI::GameComplete)
      .Field("RewardsPanel", &GamePlayUI::RewardsPanel)
      .Field("RewardsText", &GamePlayUI::RewardsText, "texts, one per reward entry")
      .Field("ReasonPanel", &GamePlayUI::ReasonPanel)
      .Field("ReasonIcon", &GamePlayUI::ReasonIcon, "image")
      .Field("ReasonText", &GamePlayUI::ReasonText, "text")
      .Field("GameTimer", &GamePlayUI::GameTimer)
      .Field("TimerText", &GamePlayUI::TimerText, "text")
      .Field("BriefingText", &GamePlayUI::BriefingText, "text")
      .Field("ObjectiveText", &GamePlayUI::ObjectiveText, "text");
}

}  // namespace MirelGames::Briskwork::Controllers
