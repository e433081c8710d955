#pragma once
// A clean process for each framework test: a fresh engine on a simulated clock with its own
// empty assets and data folders, fresh settings (logs on), no game state, save record or
// mediation core, the shared identity put back afterwards, and the log captured.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../shared/shared_state.h"
#include "framework/audio/brisk_game_settings.h"
#include "framework/facades/mediation_core.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace MirelGames::Briskwork::Testing {

class FrameworkTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 20.0;

  FrameworkTest() {
    ResetProcessState();
    engine_ = Platform::Testing::MakeSimulatedEngine(root_.path(), kStep);
    settings().EnableLogs = true;
  }
  ~FrameworkTest() override {
    engine_.reset();
    ResetProcessState();
  }

  Platform::Engine& engine() { return *engine_; }
  BriskSettings& settings() { return BriskSettings::Instance(); }
  Controllers::GameManager& game() { return Controllers::GameManager::Instance(); }
  Controllers::SaveData& save() { return *Controllers::SaveData::Instance; }
  const std::filesystem::path& dataFolder() const { return engine_->dataFolder(); }

  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }
  double TimeScale() const { return engine_->time().timeScale; }

  // The log so far, one "[Info] text", "[Warning] text" or "[Error] text" per message.
  std::vector<std::string> Lines() const { return Platform::Testing::LevelledLines(log_); }
  // How often exactly this line ("[Level] text") was written.
  int Count(std::string_view line) const { return Platform::Testing::CountLine(log_, line); }
  // How often the scene manager was asked to load `sceneName` (no scene files exist here, so
  // each request is refused with this error and changes nothing).
  int LoadRequests(std::string_view sceneName) const {
    return Count("[Error] Scene '" + std::string(sceneName) +
                 "' couldn't be loaded because it has not been added to the build settings or "
                 "the AssetBundle has not been loaded.");
  }

  Platform::MemorySink log_;

 private:
  static void ResetProcessState() {
    Controllers::GameManager::ResetInstance();
    BriskSettings::ResetInstance();
    Controllers::SaveData::Instance.reset();
    MediationCore::Register(nullptr);
    Controllers::Brisk_GameSettings::OnGameSettingsClosed.Clear();
  }
  Shared::Testing::ScopedSharedState shared_;
  Platform::ScopedLogSink sinkScope_{log_};
  Platform::Testing::TemporaryFolder root_{"framework_tests"};
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace MirelGames::Briskwork::Testing
