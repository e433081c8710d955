// The README's commands, as a newcomer types them after the first one (./scripts/run) has
// built the game: every program and script it names is there, the run script builds every
// program the README runs, the server command starts and answers, and the game takes every
// option the README lists.

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/base/temp_folder.h"
#include "program.h"

namespace AppTesting {
namespace {

const std::filesystem::path kSource = THIEF_SOURCE_DIR;
const std::string kBuildPrefix = "./build/default/";

std::vector<std::string> Words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  // "[options]" stands for the reader's own.
  for (std::string word; in >> word;) {
    if (word.front() != '[') words.push_back(word);
  }
  return words;
}

class ReadmeCommandsTest : public ::testing::Test {
 protected:
  ReadmeCommandsTest() : readme_(ReadFile(kSource / "README.md")) {
    // Commands are code spans and lines of code blocks that start with "./".
    const std::regex span("`([^`\\n]+)`");
    for (std::sregex_iterator it(readme_.begin(), readme_.end(), span), end; it != end; ++it) {
      const std::string text = (*it)[1];
      if (text.rfind("./", 0) == 0) AddCommands(text);
    }
    std::istringstream lines(readme_);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("./", 0) == 0) AddCommands(line);
    }
  }

  // "a && b" holds two commands.
  void AddCommands(const std::string& text) {
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t and_ = text.find("&&", from);
      std::string part =
          text.substr(from, and_ == std::string::npos ? std::string::npos : and_ - from);
      part.erase(0, part.find_first_not_of(' '));
      part.erase(part.find_last_not_of(' ') + 1);
      if (part.rfind("./", 0) == 0) commands_.push_back(part);
      if (and_ == std::string::npos) break;
      from = and_ + 2;
    }
  }

  // Where a command's program is here: the build tree's path for "./build/default/...".
  static std::filesystem::path ProgramOf(const std::string& command) {
    const std::string program = Words(command).front();
    if (program.rfind(kBuildPrefix, 0) == 0) {
      return std::filesystem::path(THIEF_BINARY_DIR) / program.substr(kBuildPrefix.size());
    }
    return kSource / program;
  }

  std::vector<std::string> CommandsOf(const std::string& program) const {
    std::vector<std::string> found;
    for (const std::string& command : commands_) {
      if (Words(command).front() == program) found.push_back(command);
    }
    return found;
  }

  std::string readme_;
  std::vector<std::string> commands_;
  TempFolder folder_;
};

TEST_F(ReadmeCommandsTest, EveryProgramAndScriptItNamesIsThere) {
  ASSERT_GE(commands_.size(), 5u) << "the README's commands were not found";
  for (const std::string& command : commands_) {
    const std::filesystem::path program = ProgramOf(command);
    EXPECT_TRUE(std::filesystem::is_regular_file(program)) << command;
    EXPECT_EQ(::access(program.c_str(), X_OK), 0) << command << ": not executable";
  }
}

TEST_F(ReadmeCommandsTest, TheRunScriptBuildsEveryProgramItRuns) {
  // The first command builds; the programs the README then runs must be among its targets.
  const std::string script = ReadFile(kSource / "scripts/run");
  std::smatch build;
  ASSERT_TRUE(std::regex_search(script, build, std::regex("--target ([^\\n]+)")));
  std::set<std::string> targets;
  for (const std::string& word : Words(build[1])) targets.insert(word);
  int programs = 0;
  for (const std::string& command : commands_) {
    const std::string program = Words(command).front();
    if (program.rfind(kBuildPrefix + "apps/", 0) != 0) continue;
    ++programs;
    const std::string name = std::filesystem::path(program).filename().string();
    EXPECT_TRUE(targets.contains(name)) << command << ": scripts/run does not build " << name;
  }
  EXPECT_GE(programs, 1);
}

TEST_F(ReadmeCommandsTest, TheServerCommandStartsAndAnswers) {
  const auto commands = CommandsOf(kBuildPrefix + "apps/project_server/project_server");
  ASSERT_FALSE(commands.empty());
  for (const std::string& command : commands) {
    std::vector<std::string> args = Words(command);
    args.erase(args.begin());
    // Its own port, so it runs beside a server someone has started.
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
      if (args[i] == "--port") args[i + 1] = "0";
    }
    Program server(ProgramOf(command), args, folder_ / "server.log");
    const std::string url = server.WaitForLine("Listening on http://", 10.0);
    ASSERT_FALSE(url.empty()) << command << "\n" << server.Output();
    httplib::Client client("http://" + url);
    const auto reply = client.Get("/utilities/getServerTime.php");
    ASSERT_TRUE(reply) << command;
    EXPECT_EQ(reply->status, 200);
    EXPECT_FALSE(reply->body.empty());
  }
}

TEST_F(ReadmeCommandsTest, TheGameTakesTheOptionsItShows) {
  const std::map<std::string, std::string> env = {{"HOME", (folder_ / "home").string()},
                                                  {"XDG_DATA_HOME", ""},
                                                  {"DISPLAY", ""},
                                                  {"WAYLAND_DISPLAY", ""},
                                                  {"SDL_AUDIODRIVER", "dummy"}};
  // Every option of the README's table is one the game lists.
  Program help(kThief, {"--help"}, folder_ / "help.log", env);
  ASSERT_EQ(help.Wait(), 0);
  const std::string listed = help.Output();
  const std::regex row("\\n\\| `(--[a-z-]+)");
  int options = 0;
  for (std::sregex_iterator it(readme_.begin(), readme_.end(), row), end; it != end; ++it) {
    ++options;
    EXPECT_NE(listed.find("  " + (*it)[1].str() + " "), std::string::npos)
        << (*it)[1] << " is in the README but not in thief --help";
  }
  EXPECT_GE(options, 8);

  // The options the README passes through ./scripts/run start the game (one frame of it).
  for (const std::string& command : CommandsOf("./scripts/run")) {
    std::vector<std::string> args = Words(command);
    args.erase(args.begin());
    args.insert(args.end(),
                {"--headless", "--frames", "1", "--data-dir", (folder_ / "data").string()});
    Program game(kThief, args, folder_ / "game.log", env);
    EXPECT_EQ(game.Wait(), 0) << command << "\n" << game.Output();
  }
}

}  // namespace
}  // namespace AppTesting
