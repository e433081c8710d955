// `thief --headless --monkey SEED`: the real program plays at random for a simulated minute. It
// must end well, get past the first screen, and play the same run again from the same seed.

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

struct MonkeyRun {
  int exitCode = -1;
  std::string log;     // standard output, the data folder's name replaced by "<data>"
  std::string errors;  // standard error
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

MonkeyRun RunMonkey(const fs::path& folder, std::uint64_t seed, int seconds) {
  const fs::path data = folder / "data";
  const std::string command =
      "'" THIEF_BINARY_DIR "/apps/thief/thief' --headless --monkey " + std::to_string(seed) +
      " --seconds " + std::to_string(seconds) + " --data-dir '" + data.string() + "' >'" +
      (folder / "log.txt").string() + "' 2>'" + (folder / "stderr.txt").string() + "'";
  const int status = std::system(command.c_str());
  MonkeyRun run;
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.log = ReadAll(folder / "log.txt");
  run.errors = ReadAll(folder / "stderr.txt");
  // The log names the data folder (where the save file went); each run has its own.
  for (auto at = run.log.find(data.string()); at != std::string::npos;
       at = run.log.find(data.string(), at)) {
    run.log.replace(at, data.string().size(), "<data>");
  }
  return run;
}

std::set<std::string> LinesStartingWith(const std::string& log, const std::string& prefix) {
  std::set<std::string> found;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) found.insert(line.substr(prefix.size()));
  }
  return found;
}

// The scenes of "Monkey: in GamePlay at 12.5 s" lines.
std::set<std::string> ScenesEntered(const std::string& log) {
  std::set<std::string> scenes;
  for (const std::string& entered : LinesStartingWith(log, "Monkey: in ")) {
    scenes.insert(entered.substr(0, entered.find(" at ")));
  }
  return scenes;
}

// Counts the log's action lines of each kind, to hold against the closing line's figures.
std::string ClosingLineFor(const std::string& log) {
  int taps = 0;
  int moves = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Monkey: tap ", 0) == 0) ++taps;
    for (const char* move :
         {"Monkey: stick ", "Monkey: swipe ", "Monkey: press ", "Monkey: hold "}) {
      if (line.rfind(move, 0) == 0) ++moves;
    }
  }
  std::string scenes;
  for (const std::string& scene : ScenesEntered(log))
    scenes += (scenes.empty() ? "" : ", ") + scene;
  return std::to_string(taps) + " taps, " + std::to_string(moves) + " moves, " +
         std::to_string(LinesStartingWith(log, "Monkey: services ").size()) +
         " services scripts; scenes visited: " + scenes;
}

class MonkeyTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeyTest, PlaysAMinuteThroughSeveralScenesAndReplaysTheSameLog) {
  Platform::Testing::TemporaryFolder first("monkey-first");
  Platform::Testing::TemporaryFolder again("monkey-again");
  const MonkeyRun run = RunMonkey(first.path(), GetParam(), 60);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
  EXPECT_GT(ScenesEntered(run.log).size(), 1u) << run.log;
  EXPECT_FALSE(LinesStartingWith(run.log, "Monkey: tap ").empty()) << run.log;
  EXPECT_FALSE(LinesStartingWith(run.log, "Monkey: services ").empty()) << run.log;
  EXPECT_EQ(LinesStartingWith(run.log, "Monkey: done after "),
            std::set<std::string>{"60.0 s, 3600 frames, " + ClosingLineFor(run.log)})
      << run.log;

  const MonkeyRun replay = RunMonkey(again.path(), GetParam(), 60);
  ASSERT_EQ(replay.exitCode, 0) << replay.errors;
  EXPECT_EQ(replay.log, run.log);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Values(1u, 2u));

TEST(MonkeySeedTest, AnotherSeedPlaysAnotherRun) {
  Platform::Testing::TemporaryFolder one("monkey-one");
  Platform::Testing::TemporaryFolder other("monkey-other");
  const MonkeyRun a = RunMonkey(one.path(), 3, 10);
  const MonkeyRun b = RunMonkey(other.path(), 4, 10);
  ASSERT_EQ(a.exitCode, 0) << a.errors;
  ASSERT_EQ(b.exitCode, 0) << b.errors;
  // Beyond the line naming the seed: different taps and services scripts.
  EXPECT_NE(LinesStartingWith(a.log, "Monkey: tap "), LinesStartingWith(b.log, "Monkey: tap "));
  EXPECT_NE(LinesStartingWith(a.log, "Monkey: services "),
            LinesStartingWith(b.log, "Monkey: services "));
}

}  // namespace
