#pragma once
// The game process: the engine, the display, the framework's start-up and the frame loop.

#include <memory>
#include <string>

#include "bot/autoplay.h"
#include "bot/monkey.h"
#include "game_options.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/display.h"

namespace Thief {

class GameApp {
 public:
  explicit GameApp(GameOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Boots the game, runs its frames and returns the process exit code.
  int Run();

 private:
  // A window unless headless or no display is there; a headless display only for screenshots.
  void OpenDisplay();
  // False when the command line named something unusable (already logged).
  bool Boot();
  bool ShouldStop() const;
  void AfterFrame();
  void WriteScreenshot(const std::string& name);

  GameOptions options_;
  Platform::ConsoleSink console_;
  Platform::ScopedLogSink consoleScope_;
  bool windowed_ = false;
  std::unique_ptr<Platform::Display> window_;  // opened first: it decides the clock
  std::unique_ptr<Platform::Engine> engine_;
  std::unique_ptr<Bot::Autoplay> autoplay_;  // --autoplay; goes before the engine
  std::unique_ptr<Bot::Monkey> monkey_;      // --monkey; goes before the engine
  std::string shownScene_;
  double sceneShownAt_ = 0.0;
  bool sceneCaptured_ = false;
  int screenshotCount_ = 0;
};

}  // namespace Thief
