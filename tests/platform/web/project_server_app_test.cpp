// The project_server program as a person starts it: its own port, the shipped data folder and
// signature file.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/temp_folder.h"
#include "platform/web/web_request.h"
#include "platform/web/web_test_support.h"
#include "shared/project_records.h"

extern char** environ;

namespace {

using Platform::WebRequest;
using Platform::WebResult;

// Runs project_server with `arguments` until destruction; its standard output is readable.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), THIEF_BINARY_DIR "/apps/project_server/project_server");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + arguments[0]);
  }
  ~ServerProcess() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    ::close(output_);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The first line the server prints; empty when none comes within a few seconds.
  std::string FirstLine() {
    std::string line;
    char c = 0;
    while (line.size() < 200) {
      pollfd ready{output_, POLLIN, 0};
      if (::poll(&ready, 1, 5000) <= 0 || ::read(output_, &c, 1) != 1 || c == '\n') break;
      line.push_back(c);
    }
    return line;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

TEST(ProjectServerApp, PortZeroPicksAFreeLoopbackPortAndServesTheShippedProject) {
  TempFolder folder;
  ServerProcess process({"--port", "0", "--reviews", (folder / "reviews.jsonl").string()});
  const std::string line = process.FirstLine();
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
