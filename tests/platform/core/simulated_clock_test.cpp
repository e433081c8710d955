#include <gtest/gtest.h>

#include "platform/core/clock.h"

namespace {

// Four hours of frames at 60 per second end on the hour, as `--seconds 14400` expects.
TEST(SimulatedClockTest, HoursOfFramesDoNotDrift) {
  Platform::SimulatedClock clock(1.0 / 60.0);
  for (int frame = 0; frame < 60 * 60 * 60 * 4; ++frame) clock.Tick();
  EXPECT_NEAR(clock.Now(), 14400.0, 1e-9);
}

TEST(SimulatedClockTest, ANewStepCountsOnFromTheTimeReached) {
  Platform::SimulatedClock clock(0.5);
  clock.Tick();
  clock.Tick();
  clock.SetStep(0.25);
  EXPECT_DOUBLE_EQ(clock.Now(), 1.0);
  clock.Tick();
  EXPECT_DOUBLE_EQ(clock.Now(), 1.25);
}

}  // namespace
