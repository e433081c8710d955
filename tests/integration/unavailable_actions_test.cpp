// A button whose action cannot happen now says so: no rewarded video to watch, no store to buy
// from, too few coins. Each is tapped in the booted game as a player taps it.

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/native_dialog.h"
#include "platform/services/service_profile.h"
#include "platform/ui/text.h"

namespace Thief::Testing {
namespace {

struct UnavailableCase {
  const char* name;
  nlohmann::json script;
  const char* screen;  // "MainMenu", "LevelSelection" or "SecondPlayer"
  const char* button;
  const char* dialog;  // the title of the dialog that explains, or empty for a toast
  const char* toast;   // the toast's text, or empty for a dialog
};

class UnavailableActionTest : public GameFixture,
                              public ::testing::WithParamInterface<UnavailableCase> {
 protected:
  void GoTo(const std::string& screen) {
    Boot();
    ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
    TakeDailyReward();  // a first start offers the day's reward
    Simulate(6.0);  // the first start's app-open ad closes itself
    if (screen == "MainMenu") return;
    ASSERT_TRUE(Tap("MenuCanvas/PlayButton"));
    ASSERT_TRUE(WaitForScene("LevelSelection"));
    if (screen == "LevelSelection") return;
    ASSERT_TRUE(Tap("LevelCanvas/LevelsPanel/1"));
    ASSERT_TRUE(WaitForScene("PlayerSelection"));
    ASSERT_TRUE(Tap("PlayerCanvas/NextPlayerButton"));
  }
  bool ToastShows(const std::string& message) {
    for (const Platform::Text* text : engine().FindObjectsOfType<Platform::Text>()) {
      if (text->text == message) return true;
    }
    return false;
  }
};

TEST_P(UnavailableActionTest, TheTapTellsThePlayerWhy) {
  const UnavailableCase& c = GetParam();
  engine().System<Platform::ServiceProfile>().Set(c.script);
  GoTo(c.screen);
  if (HasFatalFailure()) return;
  const std::string scene = ActiveScene();
  const std::size_t dialogs = Platform::NativeDialog::ShownAlerts().size();
  ASSERT_TRUE(Tap(c.button)) << c.button;
  Simulate(0.5);
  if (*c.dialog) {
    ASSERT_EQ(Platform::NativeDialog::ShownAlerts().size(), dialogs + 1);
    EXPECT_EQ(Platform::NativeDialog::ShownAlerts().back().title, c.dialog);
  } else {
    EXPECT_TRUE(ToastShows(c.toast)) << "no toast says \"" << c.toast << "\"";
    EXPECT_EQ(Platform::NativeDialog::ShownAlerts().size(), dialogs);
  }
  EXPECT_EQ(ActiveScene(), scene);
  Simulate(3.0);
  EXPECT_EQ(ActiveScene(), scene) << "nothing else happened";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, UnavailableActionTest,
    ::testing::Values(UnavailableCase{"NoRewardedVideo",
                                      {{"admob", {{"rewarded", {{"load", "noFill"}}}}}},
                                      "LevelSelection",
                                      "LevelCanvas/LevelsPanel/2",
                                      "",
                                      "No video is available right now. Try again soon."},
                      UnavailableCase{"NoConnectionToTheStore",
                                      {{"billing", {{"initializeError", "No network."}}}},
                                      "MainMenu",
                                      "MenuCanvas/RemoveAdsButton",
                                      "Failed to Purchase",
                                      ""},
                      UnavailableCase{"TooFewCoinsForAThief", nlohmann::json::object(),
                                      "SecondPlayer", "PlayerCanvas/BuyButton", "Purchase Failed",
                                      ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Thief::Testing
