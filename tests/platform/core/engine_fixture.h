/*
 * Gives each test a fresh engine that Step and Simulate advance, in frames of 1/60 s on the
 * simulated clock.
 */
#pragma once
// A running engine on a simulated clock, with the log captured.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace Platform::Testing {

class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  EngineTest() : sinkScope_(log_) {
    EngineSettings settings;
    settings.clock = std::make_unique<SimulatedClock>(kStep);
    engine_ = std::make_unique<Engine>(std::move(settings));
  }
  ~EngineTest() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }

  // Declared before sinkScope_ and engine_, so it is built before the scope takes it and outlives
  // both.
  MemorySink log_;

 private:
  ScopedLogSink sinkScope_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace Platform::Testing
