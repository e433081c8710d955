// The project_server program as a person starts it: its own port, the shipped data folder and
// signature file.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/base/temp_folder.h"
#include "platform/web/child_process.h"
#include "platform/web/web_request.h"
#include "platform/web/web_test_support.h"
#include "shared/project_records.h"

namespace {

using Platform::WebRequest;
using Platform::WebResult;

const std::string kServerProgram = THIEF_BINARY_DIR "/apps/project_server/project_server";

TEST(ProjectServerApp, PortZeroPicksAFreeLoopbackPortAndServesTheShippedProject) {
  TempFolder folder;
  WebTesting::ChildProcess process(
      {kServerProgram, "--port", "0", "--reviews", (folder / "reviews.jsonl").string()});
  const std::string line = process.ReadLine();
  std::smatch match;
  ASSERT_TRUE(
      std::regex_match(line, match, std::regex(R"(Listening on (http://127\.0\.0\.1:\d+))")))
      << line;
  const std::string baseUrl = match[1];
  EXPECT_NE(baseUrl, "http://127.0.0.1:0");

  Platform::Engine engine;
  WebRequest request =
      WebRequest::Get(baseUrl + "/brisk/project?pid=37&platform=Google&version=1.0.2");
  // The shipped game settings and the shipped signature file carry the same value.
  request.SetRequestHeader("signature", WebTesting::kSignature);
  (void)request.Send();
  ASSERT_TRUE(WebTesting::PumpUntil(engine, [&] { return request.isDone(); }));
  ASSERT_EQ(request.result(), WebResult::Success) << request.error();

  auto project = MirelGames::Shared::ReadProject(request.text());
  ASSERT_TRUE(project.ok()) << project.error();
  EXPECT_EQ(project->AdPlacements->size(), 13u);
  EXPECT_EQ(project->CampaignsData->size(), 2u);
  std::vector<std::string> platforms;
  for (const auto& config : *project->AdConfigs) {
    platforms.push_back(config.Platform);
    // Google's published test ad units only: a test build never shows live ads.
    ASSERT_TRUE(config.AdIds.has_value()) << config.Platform;
    EXPECT_TRUE(config.AdIds->AdmobAppId.starts_with("ca-app-pub-3940256099942544~"));
    EXPECT_TRUE(config.AdIds->AdmobInterstitialid.starts_with("ca-app-pub-3940256099942544/"));
    EXPECT_TRUE(config.AdIds->AdmobRewardedid.starts_with("ca-app-pub-3940256099942544/"));
  }
  EXPECT_EQ(platforms, (std::vector<std::string>{"Google", "Apple", "Amazon"}));
}

}  // namespace
