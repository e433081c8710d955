#include "platform/core/frame_pacer.h"

#include <gtest/gtest.h>

namespace Platform::Testing {
namespace {

struct PacedFrame {
  double end;  // when the frame ended, seconds on the steady clock
  int target;
  double wait;  // what the pacer asks for
};

TEST(FramePacerTest, WaitsOutEachFramesShareOfTheSecond) {
  // Fast frames at 30 per second wait out their 1/30 s; a slow frame waits nothing and the
  // next one is paced from its end, with no burst to catch up; no target means no wait.
  constexpr double kSlowEnd = 2.0 / 30 + 0.045;
  const PacedFrame frames[] = {
      {0.000, 30, 1.0 / 30},  // the first frame
      {1.0 / 30 + 0.005, 30, 1.0 / 30 - 0.005},
      {kSlowEnd, 30, 0.0},  // took 0.045 s, more than its share
      {kSlowEnd + 0.010, 30, 1.0 / 30 - 0.010},
      {1.000, 30, 0.0},  // far behind
      {1.004, 60, 1.0 / 60 - 0.004},
      {2.000, 0, 0.0},        // no target
      {2.010, 60, 1.0 / 60},  // a new target starts fresh
  };
  FramePacer pacer;
  for (const PacedFrame& f : frames) {
    EXPECT_NEAR(pacer.WaitAfter(f.end, f.target), f.wait, 1e-9) << "frame ending at " << f.end;
  }
}

}  // namespace
}  // namespace Platform::Testing
