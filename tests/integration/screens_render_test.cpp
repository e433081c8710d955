// Every screen of the game drawn headless as a player would see it: not blank, and its main
// text really on the screen.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "platform/assets/scene_manager.h"
#include "platform/render/bitmap.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/service_profile.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/headless_gl.h"
#include "framework/notifications/notification_system.h"

namespace Thief::Testing {
namespace {

struct Screen {
  const char* scene;
  const char* mainText;
};

class ScreensRenderTest : public GameFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  void SetUp() override {
    Platform::Testing::UseNoDisplayEnvironment();
    auto display = Platform::HeadlessDisplay::Open(1280, 720);
    ASSERT_TRUE(display.ok()) << display.error();
    // The renderer before the UI input, as the game makes them.
    ASSERT_TRUE(engine().System<Platform::Renderer>().Open(std::move(display).value()).ok());
  }

  const Platform::Text* FindText(const std::string& content) {
    for (Platform::Text* text : engine().FindObjectsOfType<Platform::Text>()) {
      if (text->text == content && text->isActiveAndEnabled()) return text;
    }
    return nullptr;
  }
};

// Pixels inside `rect` (screen pixels, origin bottom left) that differ clearly from the rect's
// first pixel: drawn glyphs.
int InkPixels(const Platform::Bitmap& frame, const Platform::Rect& rect) {
  auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4;
    return std::array<int, 3>{frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
  };
  const int x0 = std::clamp(static_cast<int>(rect.min.x), 0, frame.width - 1);
  const int x1 = std::clamp(static_cast<int>(rect.max.x), 0, frame.width - 1);
  const int y0 = std::clamp(static_cast<int>(rect.min.y), 0, frame.height - 1);
  const int y1 = std::clamp(static_cast<int>(rect.max.y), 0, frame.height - 1);
  const auto background = at(x0, y0);
  int ink = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const auto p = at(x, y);
      const int diff = std::abs(p[0] - background[0]) + std::abs(p[1] - background[1]) +
                       std::abs(p[2] - background[2]);
      if (diff > 120) ++ink;
    }
  }
  return ink;
}

TEST_P(ScreensRenderTest, ScreenShowsItsMainText) {
  Boot();
  Simulate(1.0);  // the first fade from black
  const Screen screen = GetParam();
  Platform::SceneManager::LoadScene(screen.scene);
  Simulate(1.5);
  ASSERT_EQ(ActiveScene(), screen.scene);
  // A screen that opens with an ad is seen once the ad has closed itself.
  for (int frame = 0; frame < 600 && Platform::MobileAds::Instance().ShowingAd(); ++frame) {
    engine().Frame();
  }
  ASSERT_FALSE(Platform::MobileAds::Instance().ShowingAd());

  const Platform::Bitmap frame = engine().System<Platform::Renderer>().ReadPixels();
  ASSERT_EQ(frame.width, 1280);
  // Not blank: the frame holds many different colours.
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4 * 97) {
    colours.push_back(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  }
  std::sort(colours.begin(), colours.end());
  const auto distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
  EXPECT_GT(distinct, 8) << screen.scene << " looks blank";

  const Platform::Text* text = FindText(screen.mainText);
  ASSERT_NE(text, nullptr) << "'" << screen.mainText << "' is not shown on " << screen.scene;
  const auto* layout = text->gameObject().GetComponent<Platform::RectTransform>();
  ASSERT_NE(layout, nullptr);
  EXPECT_GT(InkPixels(frame, layout->GetWorldRect()), 200)
      << "'" << screen.mainText << "' is not drawn on " << screen.scene;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensRenderTest,
                         ::testing::Values(Screen{"SplashScreen", "Thief Simulator: Heist Nights"},
                                           Screen{"MainMenu", "Thief Simulator: Heist Nights"},
                                           Screen{"LevelSelection", "Choose a job"},
                                           Screen{"PlayerSelection", "Pick your thief"},
                                           Screen{"LoadingScreen", "Casing the joint..."},
                                           Screen{"GamePlay", "Tonight's job"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           return std::string(info.param.scene);
                         });

// The game-wide panels over the main menu, drawn as a player sees them. With
// THIEF_DOCS_SCREENSHOTS naming a folder, each frame is also written there (that is how the
// pictures in docs/screenshots are made).
// Screen::scene names the panel here.
class PanelsRenderTest : public ScreensRenderTest {
 protected:
  void Open(const std::string& panel) {
    if (panel == "daily-reward") return;  // a first start's main menu shows it
    ASSERT_TRUE(TakeDailyReward());
    if (panel == "rate-dialog") {
      ASSERT_TRUE(Tap("RateUsButton"));
    } else if (panel == "toast") {
      MirelGames::Briskwork::Controllers::NotificationSystem::ShowToast(
          "Thank you for your rating.", MirelGames::Briskwork::Generic::NotificationType::Info,
          MirelGames::Briskwork::Generic::NotificationPosition::Bottom);
    }
    Simulate(0.5);  // the toast's animation has opened it
  }
};

TEST_P(PanelsRenderTest, PanelShowsItsMainText) {
  Boot();
  Simulate(1.0);  // the first fade from black; the daily rewards have the time
  Platform::SceneManager::LoadScene("MainMenu");
  Simulate(1.0);
  ASSERT_EQ(ActiveScene(), "MainMenu");
  for (int frame = 0; frame < 600 && Platform::MobileAds::Instance().ShowingAd(); ++frame) {
    engine().Frame();
  }
  const Screen panel = GetParam();
  Open(panel.scene);
  if (HasFatalFailure()) return;
  engine().Frame();
  Platform::Renderer& renderer = engine().System<Platform::Renderer>();
  const Platform::Bitmap frame = renderer.ReadPixels();
  const Platform::Text* text = FindText(panel.mainText);
  ASSERT_NE(text, nullptr) << "'" << panel.mainText << "' is not shown";
  const auto* layout = text->gameObject().GetComponent<Platform::RectTransform>();
  ASSERT_NE(layout, nullptr);
  EXPECT_GT(InkPixels(frame, layout->GetWorldRect()), 200)
      << "'" << panel.mainText << "' is not drawn";
  if (const char* folder = std::getenv("THIEF_DOCS_SCREENSHOTS")) {
    const auto written =
        renderer.Screenshot(std::filesystem::path(folder) / (std::string(panel.scene) + ".png"));
    EXPECT_TRUE(written.ok()) << written.error();
  }
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelsRenderTest,
                         ::testing::Values(Screen{"daily-reward", "Daily Rewards"},
                                           Screen{"rate-dialog", "Enjoying the heist?"},
                                           Screen{"toast", "Thank you for your rating."}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                           std::string name = info.param.scene;
                           std::erase(name, '-');
                           return name;
                         });

// Writes the frame for the documentation when THIEF_SCREENSHOT_DIR names a folder.
void KeepForDocs(const Platform::Bitmap& frame, const std::string& name) {
  const char* folder = std::getenv("THIEF_SCREENSHOT_DIR");
  if (!folder || !*folder) return;
  EXPECT_TRUE(Platform::SavePng(frame, std::filesystem::path(folder) / (name + ".png")).ok());
}

TEST_F(ScreensRenderTest, TheStorePanelAndItsConfirmationAreDrawnOverTheMenu) {
  engine().System<Platform::ServiceProfile>().Set({{"dialogs", {{"user", "wait"}}}});
  Boot();
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(6.0);  // the first start's app-open ad comes and closes itself
  for (int frame = 0; frame < 600 && Platform::MobileAds::Instance().ShowingAd(); ++frame) {
    engine().Frame();
  }
  ASSERT_FALSE(Platform::MobileAds::Instance().ShowingAd());
  MirelGames::Briskwork::Controllers::SaveData::Instance->Coins = 750;
  ASSERT_TRUE(Tap("MenuCanvas/StoreButton"));
  Simulate(0.5);
  Platform::Bitmap frame = engine().System<Platform::Renderer>().ReadPixels();
  for (const char* shown : {"Store", "Pocket Money", "Gem Pouch", "750"}) {
    const Platform::Text* text = FindText(shown);
    ASSERT_NE(text, nullptr) << shown;
    EXPECT_GT(InkPixels(frame,
                        text->gameObject().GetComponent<Platform::RectTransform>()->GetWorldRect()),
              30)
        << "'" << shown << "' is not drawn";
  }
  KeepForDocs(frame, "store");

  ASSERT_TRUE(Tap("Gem Pouch"));
  Simulate(0.5);
  frame = engine().System<Platform::Renderer>().ReadPixels();
  const Platform::Text* question = FindText("Do you want to buy Gem Pouch for 500 Coins?");
  ASSERT_NE(question, nullptr);
  EXPECT_GT(
      InkPixels(frame,
                question->gameObject().GetComponent<Platform::RectTransform>()->GetWorldRect()),
      200)
      << "the confirmation is not drawn over the store";
  KeepForDocs(frame, "store-confirm");
}

}  // namespace
}  // namespace Thief::Testing
