#pragma once
// A clean slate for the settings tests: no loaded BriskSettings, the shared identity and the
// mediation link put back afterwards, the log captured, and an engine when a test asks for one.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../../shared/shared_state.h"
#include "framework/settings/brisk_settings.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/enum_traits.h"
#include "shared/mediation_settings_link.h"

namespace MirelGames::Briskwork::Testing {

// An assets folder of its own for one test, removed afterwards.
class TempAssets {
 public:
  TempAssets() {
    std::random_device device;
    root_ =
        std::filesystem::temp_directory_path() /
        ("framework_settings_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
    std::filesystem::create_directories(root_ / "Resources");
  }
  ~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // Writes Resources/<resourcePath>.json.
  void Write(std::string_view resourcePath, std::string_view text) const {
    const auto file = root_ / "Resources" / (std::string(resourcePath) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::filesystem::path root_;
};

// Records what the settings hand to the mediation library, in order.
class RecordingLink : public Shared::MediationSettingsLink {
 public:
  void SetPlatform(Shared::Platforms platform) override {
    calls.push_back("SetPlatform " + ::Platform::EnumName(platform));
  }
  void SetLogs(bool logs) override { calls.push_back(logs ? "SetLogs true" : "SetLogs false"); }
  void SetBrand(Shared::Brands brand) override {
    calls.push_back("SetBrand " + ::Platform::EnumName(brand));
  }
  std::vector<std::string> calls;
};

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() : sinkScope_(log_) { BriskSettings::ResetInstance(); }
  ~SettingsTest() override {
    BriskSettings::ResetInstance();
    engine_.reset();
  }

  // Engines nest: the running one ends before the next starts.
  void StartEngine(const std::filesystem::path& assetsFolder) {
    engine_.reset();
    engine_ = std::make_unique<::Platform::Engine>(
        ::Platform::EngineSettings{.assetsFolder = assetsFolder});
  }
  ::Platform::Engine& engine() { return *engine_; }

  Shared::Testing::ScopedSharedState shared_;
  ::Platform::MemorySink log_;

 private:
  ::Platform::ScopedLogSink sinkScope_;
  std::unique_ptr<::Platform::Engine> engine_;
};

}  // namespace MirelGames::Briskwork::Testing
