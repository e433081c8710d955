/*
 * Gives each test its own engine, folders and captured log. The constructor makes the folders and
 * starts an engine on them; a test then writes files, loads them through the engine and reads back
 * the lines by level. The clock is simulated, so Step advances 1/60 s a frame whatever the real
 * time.
 */
#pragma once
// A running engine whose assets folder is a fresh temporary folder, with the log captured.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform::Testing {

class AssetTest : public ::testing::Test {
 protected:
  AssetTest() : sinkScope_(log_) {
    std::random_device device;
    // The process id and a random number keep tests that run at the same time in separate folders.
    root_ =
        std::filesystem::temp_directory_path() /
        ("platform_assets_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
    std::filesystem::create_directories(root_ / "assets");
    EngineSettings settings;
    settings.clock = std::make_unique<SimulatedClock>(1.0 / 60.0);
    settings.assetsFolder = root_ / "assets";
    settings.dataFolder = root_ / "data";
    engine_ = std::make_unique<Engine>(std::move(settings));
  }
  ~AssetTest() override {
    // The engine goes first, while its folders and the log sink still exist. The error code
    // overload keeps a failed removal from throwing out of the destructor.
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  Engine& engine() { return *engine_; }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  // The folder that holds the assets folder; files put here are outside the assets.
  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path assets() const { return root_ / "assets"; }

  // Writes a file under the assets folder, making its folders.
  void Write(const std::string& relative, std::string_view text) {
    WriteAt(assets() / relative, text);
  }
  static void WriteAt(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
  }

  std::vector<std::string> Lines(LogLevel level) const {
    std::vector<std::string> result;
    for (const LogLine& line : log_.Lines()) {
      if (line.level == level) result.push_back(line.text);
    }
    return result;
  }
  std::vector<std::string> Errors() const { return Lines(LogLevel::Error); }
  std::vector<std::string> Warnings() const { return Lines(LogLevel::Warning); }

  // Declared before sinkScope_, which refers to it, so it is built earlier and destroyed later.
  MemorySink log_;

 private:
  ScopedLogSink sinkScope_;
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
