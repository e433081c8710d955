// The game's banners and MRECs on the real scene files against the reference project server,
// whose record for this test puts the mediation network first: the banner from the mediation
// network at the top of the menu and of the level, the MREC from AdMob over the pause panel, and
// analytics started from the server's keys.

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/level_play.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/ui/rect_transform.h"

namespace Thief::Testing {
namespace {

class GameWithBannersTest : public GameFixture {
 protected:
  void SetUp() override {
    // The shipped record with the networks' order reversed for Google builds.
    std::ifstream file(std::filesystem::path(THIEF_ASSETS_DIR) / "Server/projects/37.json");
    nlohmann::json project = nlohmann::json::parse(file);
    for (nlohmann::json& config : project["AdConfigs"]) {
      if (config["Platform"] == "Google") config["ConfigData"]["NetworkPriority"] = "[1,0]";
    }
    server_.AddProject(37, project.dump());
    engine().System<Platform::ServiceProfile>().Set(
        {{"consent", {{"required", true}, {"answer", "accept"}, {"answerDelay", 0.5}}},
         {"admob",
          {{"initLatency", 0.1},
           {"appOpen", {{"latency", 0.2}, {"closeAfter", 0.5}}},
           {"interstitial", {{"latency", 0.2}, {"closeAfter", 0.5}}},
           {"mrec", {{"latency", 0.2}}}}},
         {"levelplay",
          {{"initLatency", 0.1},
           {"banner", {{"latency", 0.2}}},
           {"interstitial", {{"latency", 0.2}, {"closeAfter", 0.5}}}}}});
    Boot();
  }
  void TearDown() override {
    if (!HasFailure()) return;
    for (const auto& line : log_.Lines()) std::fprintf(stderr, "  | %s\n", line.text.c_str());
  }
  Platform::LevelPlay& levelPlay() { return engine().System<Platform::LevelPlay>(); }
  bool Drawn(const std::string& name) {
    Platform::GameObject* object = engine().Find(name);
    return object && object->activeInHierarchy();
  }
};

TEST_F(GameWithBannersTest,
       TheBannerComesFromTheMediationNetworkAtTheTopAndTheMrecFromAdMobAtPause) {
  ASSERT_TRUE(WaitForScene("MainMenu", 30.0));
  TakeDailyReward();  // a first start offers the day's reward
  Simulate(4.0);  // the first app-open ad has closed; every format has been requested
  ASSERT_TRUE(levelPlay().banner());
  EXPECT_TRUE(levelPlay().banner()->visible);
  EXPECT_EQ(levelPlay().banner()->position, Platform::LevelPlayBannerPosition::TOP);
  ASSERT_TRUE(Drawn("LevelPlayBannerArea"));
  const Platform::Rect banner =
      engine().Find("LevelPlayBannerArea")->GetComponent<Platform::RectTransform>()->GetWorldRect();
  const glm::vec2 screen = engine()
                               .Find("LevelPlayBanner")
                               ->GetComponent<Platform::RectTransform>()
                               ->GetWorldRect()
                               .size();
  EXPECT_FLOAT_EQ(banner.max.y, screen.y) << "on the top edge";
  EXPECT_TRUE(log_.Contains("Tollgate: IronSource Banner Ad Displayed !"));
  // The server's analytics keys started analytics.
  EXPECT_FALSE(log_.Contains("GameAnalytics: cannot initialize"));
  const auto starts =
      engine().System<Platform::ServiceCallLog>().CallsTo("analytics", "Initialize");
  ASSERT_FALSE(starts.empty());
  EXPECT_EQ(starts.back().Arg("gameKey"), "0f1e2d3c4b5a69788796a5b4c3d2e1f0");

  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(WaitForScene("LevelSelection"));
  ASSERT_TRUE(Tap("1"));
  ASSERT_TRUE(WaitForScene("PlayerSelection"));
  ASSERT_TRUE(Tap("PlayButton"));
  ASSERT_TRUE(WaitForScene("GamePlay", 30.0));
  Simulate(2.0);
  ASSERT_TRUE(Tap("StartButton"));
  Simulate(0.5);
  // The level's scene shows the banner again after the controller's set-up hid it.
  EXPECT_TRUE(log_.Contains("Tollgate: IronSource Banner Ad Hidden !"));
  EXPECT_TRUE(levelPlay().banner()->visible);
  EXPECT_TRUE(Drawn("LevelPlayBannerArea"));

  // The pause panel puts the MREC up: the mediation network passes it on to AdMob.
  ASSERT_TRUE(Tap("PauseButton"));
  Simulate(3.0);
  // The record places it in the bottom left corner (4, counted from 0), clear of the panel's
  // centred buttons.
  ASSERT_TRUE(Drawn("AdMobMrecArea"));
  const Platform::Rect mrec =
      engine().Find("AdMobMrecArea")->GetComponent<Platform::RectTransform>()->GetWorldRect();
  EXPECT_FLOAT_EQ(mrec.min.x, 0.0f);
  EXPECT_FLOAT_EQ(mrec.min.y, 0.0f);
  EXPECT_TRUE(log_.Contains("Tollgate: MEDIATION MREC Support not available in IronSource!"));
  ASSERT_TRUE(Tap("ResumeButton"));
  Simulate(1.0);
  EXPECT_FALSE(Drawn("AdMobMrecArea"));
}

}  // namespace
}  // namespace Thief::Testing
