// The thief program run headless as a person runs it, against a project server in another
// process or a stand-in: the project record arrives at the same simulated moment in every run,
// and the failed fetches come every 20 seconds of simulated time.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/temp_folder.h"
#include "platform/web/child_process.h"
#include "platform/web/scripted_server.h"

namespace {

using WebTesting::ChildProcess;

const std::string kThief = THIEF_BINARY_DIR "/apps/thief/thief";
const std::string kServerProgram = THIEF_BINARY_DIR "/apps/project_server/project_server";
const std::string kFetched =
    "Briskwork: Project record fetched from server for Project ID: 37 - Platform: Google";
const std::string kFailed = "Briskwork: Failed to fetch project data from server: ";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const auto& line) { return line.starts_with(prefix); }));
}

class ThiefProgramTest : public ::testing::Test {
 protected:
  // `thief --headless --seconds S --server URL --data-dir D` on a fresh data folder, always the
  // same one; its log, one entry per line.
  std::vector<std::string> RunThief(const std::string& serverUrl, int seconds) {
    std::filesystem::remove_all(dataFolder_);
    ChildProcess thief({kThief, "--headless", "--seconds", std::to_string(seconds), "--server",
                        serverUrl, "--data-dir", dataFolder_.string()});
    const ChildProcess::Outcome outcome = thief.Finish();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    return Lines(outcome.output);
  }

  TempFolder folder_;
  std::filesystem::path dataFolder_ = folder_ / "data";
};

TEST_F(ThiefProgramTest, ReferenceServerRecordArrivesInEveryRunWithTheSameLog) {
  ChildProcess server(
      {kServerProgram, "--port", "0", "--reviews", (folder_ / "reviews.jsonl").string()});
  std::smatch match;
  const std::string listening = server.ReadLine();
  ASSERT_TRUE(
      std::regex_match(listening, match, std::regex(R"(Listening on (http://127\.0\.0\.1:\d+))")))
      << listening;
  const std::string url = match[1];

  const std::vector<std::string> first = RunThief(url, 30);
  EXPECT_EQ(std::count(first.begin(), first.end(), kFetched), 1);
  EXPECT_EQ(CountStartingWith(first, kFailed), 0);
  // The record starts the mediation library and its networks.
  EXPECT_EQ(std::count(first.begin(), first.end(), "Tollgate: AdMob Network Initialized !"), 1);
  EXPECT_EQ(RunThief(url, 30), first);
}

struct UnusableReply {
  const char* name;
  int status;
  std::string body;
  std::string failure;  // after "Failed to fetch project data from server: "
};

class ThiefUnusableReplyTest : public ThiefProgramTest,
                               public ::testing::WithParamInterface<UnusableReply> {};

TEST_P(ThiefUnusableReplyTest, FiftySecondsGiveThreeAttemptsInEveryRun) {
  WebTesting::ScriptedServer server(GetParam().status, GetParam().body);
  const std::vector<std::string> first = RunThief(server.baseUrl(), 50);
  EXPECT_EQ(server.requestCount(), 3);  // at 0, 20 and 40 seconds
  EXPECT_EQ(CountStartingWith(first, kFailed), 3);
  EXPECT_EQ(CountStartingWith(first, kFailed + GetParam().failure), 3);
  EXPECT_EQ(std::count(first.begin(), first.end(), kFetched), 0);

  EXPECT_EQ(RunThief(server.baseUrl(), 50), first);
  EXPECT_EQ(server.requestCount(), 6);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ThiefUnusableReplyTest,
    ::testing::Values(UnusableReply{"ServerError", 500, R"({"detail": "down"})",
                                    "HTTP/1.1 500 Internal Server Error"},
                      UnusableReply{"NotJson", 200, "this is not JSON", "the server's reply"},
                      UnusableReply{"NoProjectConfig", 200, R"({"AdPlacements": []})",
                                    "the reply has no ProjectConfig"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
