#pragma once
// Where the engine reads real time from. Headless runs use the simulated clock, which advances
// by a fixed step each frame, so "two seconds of real time" take microseconds and never flake.
// Simulated time does not run ahead of work done outside it: before a headless frame runs, the
// engine lets the systems that wait on the outside world (web transfers) finish what is due.

#include <chrono>

namespace Platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started.
  virtual double Now() = 0;
  // Called once per frame before Now(); the simulated clock steps here.
  virtual void Tick() {}
  // True when time passes only by Tick(), not by itself.
  virtual bool IsSimulated() const { return false; }
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double stepSeconds = 1.0 / 60.0) : step_(stepSeconds) {}
  double Now() override { return base_ + static_cast<double>(ticks_) * step_; }
  void Tick() override { ++ticks_; }
  bool IsSimulated() const override { return true; }
  double step() const { return step_; }
  void SetStep(double seconds) {
    base_ = Now();
    ticks_ = 0;
    step_ = seconds;
  }

 private:
  // Time is counted in steps and multiplied out, not summed, so hours of frames do not drift
  // (a sum of 1/60 runs a frame long over four hours).
  double step_;
  double base_ = 0.0;
  long long ticks_ = 0;
};

// Wall-clock time for the window. Never read for game logic: the engine turns it into frame time.
class SteadyClock final : public Clock {
 public:
  double Now() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace Platform
