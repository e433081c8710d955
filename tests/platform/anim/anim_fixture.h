#pragma once
// A running engine on a simulated clock with an assets folder for controller files, and the
// log captured.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform::Testing {

class AnimTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  explicit AnimTest(std::filesystem::path assetsFolder = {}) : sinkScope_(log_) {
    std::random_device device;
    root_ = std::filesystem::temp_directory_path() /
            ("platform_anim_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
    std::filesystem::create_directories(root_ / "assets");
    EngineSettings settings;
    settings.clock = std::make_unique<SimulatedClock>(kStep);
    settings.assetsFolder = assetsFolder.empty() ? root_ / "assets" : assetsFolder;
    settings.dataFolder = root_ / "data";
    engine_ = std::make_unique<Engine>(std::move(settings));
  }
  ~AnimTest() override {
    engine_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  Engine& engine() { return *engine_; }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }

  // Writes Resources/<path>.json.
  void WriteController(const std::string& path, std::string_view json) {
    const std::filesystem::path file = root_ / "assets" / "Resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << json;
  }

  // An object whose animator plays the controller at `path`, loaded as a scene would.
  Animator& MakeAnimated(const std::string& path, const std::string& name = "Animated") {
    Engine::LoadBatch batch(*engine_);
    GameObject& object = engine_->CreateObject(name);
    Animator& animator = object.AddComponent<Animator>();
    animator.controllerPath = path;
    return animator;
  }

  MemorySink log_;

 private:
  ScopedLogSink sinkScope_;
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
