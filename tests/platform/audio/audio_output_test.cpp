// Which audio driver the engine's sound takes: an engine on a simulated clock never asks for a
// real one; a real-time engine without a device says so once and plays into the dummy driver.
// The game run headless prints nothing of a sound library's.

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/audio_output.h"
#include "platform/audio/audio_system.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

extern char** environ;

namespace Platform::Testing {
namespace {

constexpr const char* kNoDevice = "[Warning] Audio: no audio device, playing without sound.";

// Sets SDL_AUDIODRIVER (or clears it, for none) until destruction.
class ScopedDriverChoice {
 public:
  // The old value is copied into a string because the pointer from getenv may no longer be valid
  // once setenv or unsetenv has run. A null driver clears the variable.
  explicit ScopedDriverChoice(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    if (driver) {
      ::setenv("SDL_AUDIODRIVER", driver, 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }
  // Puts back the earlier state, including the state of not being set at all, so one test's choice
  // does not reach the next.
  ~ScopedDriverChoice() {
    if (old_) {
      ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }
  // A copy would restore the variable a second time, perhaps in the middle of another scope.
  ScopedDriverChoice(const ScopedDriverChoice&) = delete;
  ScopedDriverChoice& operator=(const ScopedDriverChoice&) = delete;

 private:
  // Empty when the variable was not set, which is different from being set to an empty string.
  std::optional<std::string> old_;
};

// SDL returns null while its audio is not initialised. Building a std::string from null is
// undefined, so that state becomes "", which the tests read as "no driver is open".
std::string CurrentDriver() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver ? driver : "";
}

TEST(AudioOutput, TakesTheDummyDriverWithoutARealDevice) {
  struct Case {
    const char* name;
    bool realTime;
    const char* asked;  // SDL_AUDIODRIVER; none when null
    int noDeviceLines;
  };
  const Case cases[] = {
      {"simulated clock", false, nullptr, 0},
      {"simulated clock, a real driver asked for", false, "alsa", 0},
      {"real time, the asked driver cannot start", true, "no-such-driver", 1},
      {"real time, the dummy driver asked for", true, "dummy", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the engine is built, since the variable has to be in place when the audio
    // driver is chosen.
    ScopedDriverChoice choice(c.asked);
    MemorySink log;
    ScopedLogSink sinkScope(log);
    TemporaryFolder root("platform_audio_output_tests");
    EngineSettings settings;
    settings.assetsFolder = root.path();
    settings.dataFolder = root.path();
    // Without this line the settings keep their default clock, which is the simulated case of the
    // table.
    if (c.realTime) settings.clock = std::make_unique<SteadyClock>();
    auto engine = std::make_unique<Engine>(std::move(settings));

    AudioSystem& audio = engine->System<AudioSystem>();
    engine->RunFrames(3);
    EXPECT_EQ(CurrentDriver(), "dummy");
    EXPECT_TRUE(audio.hasDevice());
    // Counted after three frames, so a warning repeated in each frame would give 3 instead of 1.
    EXPECT_EQ(CountLine(log, kNoDevice), c.noDeviceLines);
    // Destroyed by hand rather than at the end of the scope, so that the next line can check that
    // the driver was closed with it.
    engine.reset();
    EXPECT_EQ(CurrentDriver(), "") << "the driver outlived the engine";
  }
}

// On this machine's own drivers: whatever it has, no sound library writes to standard error,
// and the log says "no audio device" exactly when the dummy driver took over.
TEST(AudioOutput, ARealTimeEngineOnTheMachinesDriversPrintsNoErrors) {
  ScopedDriverChoice choice(nullptr);
  MemorySink log;
  ScopedLogSink sinkScope(log);
  TemporaryFolder root("platform_audio_output_tests");
  const std::filesystem::path errors = root.path() / "stderr.txt";
  // C libraries write to descriptor 2 directly, so redirecting std::cerr would miss them. The
  // descriptor itself is pointed at a file, and this duplicate keeps the old target for putting it
  // back.
  const int savedStderr = ::dup(STDERR_FILENO);
  const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, STDERR_FILENO);
  ::close(file);
  // Lives outside the block below because the driver's name can only be asked for while the engine
  // exists, yet it is compared after the engine is gone.
  std::string driver;
  {
    EngineSettings settings;
    settings.assetsFolder = root.path();
    settings.dataFolder = root.path();
    settings.clock = std::make_unique<SteadyClock>();
    // The inner block destroys the engine while standard error still goes to the file, so messages
    // printed during shutdown are caught as well.
    Engine engine(std::move(settings));
    EXPECT_TRUE(engine.System<AudioSystem>().hasDevice());
    engine.RunFrames(3);
    driver = CurrentDriver();
  }
  ::dup2(savedStderr, STDERR_FILENO);
  ::close(savedStderr);

  std::ifstream in(errors);
  const std::string printed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(printed, "");
  // No driver was asked for, so "dummy" here can only mean the fallback, and then exactly one
  // warning is due. With a real driver there must be none.
  EXPECT_EQ(CountLine(log, kNoDevice), driver == "dummy" ? 1 : 0) << driver;
}

TEST(AudioOutput, FindsASoundCardInLinuxsList) {
  struct Case {
    const char* cards;  // the text of /proc/asound/cards
    bool listed;
  };
  // A card's entry takes two lines, and only the first, with an index and a bracketed name, marks
  // a card. The last case is a second line on its own and must not count; the one before it starts
  // with an empty line, so the search has to go past the first line.
  const Case cases[] = {
      {"", false},  // no ALSA in the kernel
      {"--- no soundcards ---\n", false},
      {"--- no soundcards ---", false},
      {" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
       "                      HDA Intel PCH at 0xf7f10000 irq 32\n",
       true},
      {"\n 1 [Device         ]: USB-Audio - USB Audio Device", true},
      {"                      HDA Intel PCH at 0xf7f10000 irq 32\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    EXPECT_EQ(AudioOutput::ListsSoundCard(c.cards), c.listed);
  }
}

// Cuts a comma-separated list and keeps empty names, so a doubled or trailing comma shows up in
// the checks. For "a,b" the first end is 1, giving "a" and start 2; then find fails, min turns
// npos into 3, "b" is added and start 4 ends the loop. An empty list gives one empty name.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

TEST(AudioOutput, WithoutASoundCardAsksOnlyForSoundServers) {
  const std::vector<std::string> withCard = Split(AudioOutput::SystemDrivers(true));
  const std::vector<std::string> withoutCard = Split(AudioOutput::SystemDrivers(false));
  for (const auto* names : {&withCard, &withoutCard}) {
    for (const std::string& name : *names) {
      // Also fails for an empty list or a stray comma, since Split turns both into an empty name.
      EXPECT_FALSE(name.empty());
      EXPECT_NE(name, "dummy");
      EXPECT_NE(name, "disk");
    }
  }
  std::vector<std::string> sdlDrivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) sdlDrivers.push_back(SDL_GetAudioDriver(i));
  for (const char* server : {"pulseaudio", "pipewire"}) {
    // Which drivers SDL knows depends on how it was built, so a server it lacks is skipped instead
    // of failing the test.
    if (std::find(sdlDrivers.begin(), sdlDrivers.end(), server) == sdlDrivers.end()) continue;
    EXPECT_THAT(withoutCard, ::testing::Contains(server));
  }
  if (std::find(sdlDrivers.begin(), sdlDrivers.end(), "alsa") != sdlDrivers.end()) {
    EXPECT_THAT(withCard, ::testing::Contains("alsa"));
  }
  // The same drivers in the same order, but the two that need a card.
  std::vector<std::string> serversOnly = withCard;
  // Erasing keeps the order of the rest, so the comparison below checks the order of the drivers
  // as well as the set.
  std::erase_if(serversOnly,
                [](const std::string& name) { return name == "alsa" || name == "sndio"; });
  EXPECT_EQ(withoutCard, serversOnly);
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioOutput, AHeadlessRunPrintsNothingAboutSound) {
  TemporaryFolder root("platform_audio_program_tests");
  const std::string out = (root.path() / "out.txt").string();
  const std::string err = (root.path() / "err.txt").string();
  std::vector<std::string> arguments = {
      THIEF_BINARY_DIR "/apps/thief/thief", "--headless", "--frames", "30", "--data-dir",
      (root.path() / "data").string()};
  // posix_spawn takes mutable char pointers and a null at the end. They point into the strings of
  // arguments, so that vector must not change or go away before the spawn.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The machine's own choice of driver is left out: the run decides alone.
  std::vector<char*> env;
  for (char** entry = environ; *entry; ++entry) {
    // The "=" is part of the prefix so that a longer variable name with the same beginning is
    // kept. The kept entries are borrowed from environ, not copied.
    if (!std::string_view(*entry).starts_with("SDL_AUDIODRIVER=")) env.push_back(*entry);
  }
  env.push_back(nullptr);

  // These actions are carried out in the child only, so the test's own output stays where it was.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // Returns the error number itself instead of setting errno, and 0 on success.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0) << "cannot start " << arguments[0];
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The exit status below has a meaning only if the program ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string printed = ReadAll(out);
  // Proves that the game really ran and its output was captured; without it, the two checks for
  // missing text would pass on empty files.
  EXPECT_NE(printed.find("STARTING SCENE"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Audio:"), std::string::npos) << printed;
  EXPECT_EQ(ReadAll(err).find("ALSA"), std::string::npos) << ReadAll(err);
}

}  // namespace
}  // namespace Platform::Testing
