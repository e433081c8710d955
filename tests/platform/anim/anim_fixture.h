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
#include "support/test_engine.h"

namespace Platform::Testing {

class AnimTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  explicit AnimTest(std::filesystem::path assetsFolder = {}) : sinkScope_(log_) {
    engine_ = MakeSimulatedEngine(root_.path(), kStep, std::move(assetsFolder));
  }
  ~AnimTest() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }

  // Writes Resources/<path>.json.
  void WriteController(const std::string& path, std::string_view json) {
    const std::filesystem::path file = root_.path() / "assets" / "Resources" / (path + ".json");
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
  TemporaryFolder root_{"platform_anim_tests"};
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
