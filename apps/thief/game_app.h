#pragma once
// The game process: the engine, the framework's start-up, and the frame loop.

#include <memory>

#include "game_options.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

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
  void Boot();
  void RunHeadless();

  GameOptions options_;
  Platform::ConsoleSink console_;
  Platform::ScopedLogSink consoleScope_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Thief
