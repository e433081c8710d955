#pragma once
// The game as the executable boots it, on the real assets, with a fresh data folder, a
// simulated clock and the reference project server on loopback, so the ads run as they do in
// the shipped game; the log is captured.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../platform/web/web_test_support.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/ui/button.h"

namespace Thief::Testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Starts the game as the program does and lets it fetch its project record, which starts
  // the mediation core.
  // `server`: another project server's address than the reference one's.
  void Boot(const std::string& scene = "SplashScreen", const std::string& server = "");
  // Quits the game and starts a fresh one on the same data folder, as a returning player's next
  // session; Boot it again.
  void Restart();
  Platform::Engine& engine() { return *engine_; }
  std::string ActiveScene() const;
  // Runs frames until the named scene is active (and its fade is over), at most `seconds`.
  bool WaitForScene(const std::string& scene, double seconds = 15.0);
  // The active button of this name, or of this path ("Canvas/Panel/Button") in its scene.
  Platform::Button* FindButton(const std::string& button) const;
  // Taps the named (or path-named) button through the UI's hit test once a finger could reach it
  // (shown, interactable, not under an ad, a fade or a panel), waiting at most `seconds`; then lets
  // two frames pass. False when it never could.
  bool Tap(const std::string& button, double seconds = 10.0);
  void Simulate(double seconds) { engine_->Simulate(seconds); }
  // A player on the main menu takes the daily reward when its panel is up, as it is on a first
  // start, and closes the panel; true when the panel was up.
  bool TakeDailyReward();

  WebTesting::LocalProjectServer server_;
  const std::filesystem::path dataFolder_;
  Platform::MemorySink log_;

 private:
  void StartEngine();
  void StopEngine();

  Platform::ScopedLogSink sinkScope_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Thief::Testing
