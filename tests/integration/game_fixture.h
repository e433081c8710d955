#pragma once
// The game as the executable boots it, on the real assets, with a fresh data folder and a
// simulated clock; the log is captured.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Thief::Testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Registers every component type, makes the UI input system and loads the first scene.
  void Boot(const std::string& scene = "SplashScreen");
  // Quits the game and starts a fresh one on the same data folder, as a returning player's next
  // session; Boot it again.
  void Restart();
  Platform::Engine& engine() { return *engine_; }
  std::string ActiveScene() const;
  // Runs frames until the named scene is active (and its fade is over), at most `seconds`.
  bool WaitForScene(const std::string& scene, double seconds = 15.0);
  // Taps the named active button through the UI's hit test and lets a frame pass.
  bool Tap(const std::string& button);
  void Simulate(double seconds) { engine_->Simulate(seconds); }

  const std::filesystem::path dataFolder_;
  Platform::MemorySink log_;

 private:
  void StartEngine();
  void StopEngine();

  Platform::ScopedLogSink sinkScope_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Thief::Testing
