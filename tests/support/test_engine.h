#pragma once
// What most fixtures start from: a fresh temporary folder of their own, and an engine on a
// simulated clock whose assets and data folders lie in it.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/clock.h"
#include "platform/core/engine.h"

namespace Platform::Testing {

// "<temp>/<prefix>.<pid>.<random>", made at once and removed with all it holds.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix) {
    std::random_device device;
    path_ =
        std::filesystem::temp_directory_path() /
        (std::string(prefix) + "." + std::to_string(::getpid()) + "." + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An engine stepping `step` seconds a frame, reading `root`/assets (or `assetsFolder` when
// given) and keeping its data in `root`/data.
inline std::unique_ptr<Engine> MakeSimulatedEngine(const std::filesystem::path& root, double step,
                                                   std::filesystem::path assetsFolder = {}) {
  std::filesystem::create_directories(root / "assets");
  std::filesystem::create_directories(root / "data");
  EngineSettings settings;
  settings.clock = std::make_unique<SimulatedClock>(step);
  settings.assetsFolder = assetsFolder.empty() ? root / "assets" : std::move(assetsFolder);
  settings.dataFolder = root / "data";
  return std::make_unique<Engine>(std::move(settings));
}

}  // namespace Platform::Testing
