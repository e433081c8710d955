/*
 * Simulates frames against a counter and a Text on the same object, then compares the exact
 * strings shown, so a change of wording or rounding breaks these tests.
 */
#include "platform/ui/frame_rate_counter.h"

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

class FrameRateCounterTest : public UiTest {
 protected:
  FrameRateCounterTest() {
    GameObject& canvas = MakeCanvas();
    GameObject& object = MakeRect(canvas, "FrameRate", {{0, 0}, {200, 30}});
    text_ = &object.AddComponent<Text>();
    counter_ = &object.AddComponent<FrameRateCounter>();
  }
  Text* text_;
  FrameRateCounter* counter_;
};

TEST_F(FrameRateCounterTest, ShowsTheRealFrameRateInEachDisplay) {
  Simulate(1.0);  // 60 frames a second of real time
  EXPECT_NEAR(counter_->framesPerSecond(), 60.0f, 0.5f);
  EXPECT_EQ(text_->text, "60 FPS (16.7 ms)");
  // No frame runs between the calls below, so SetDisplay itself has to refresh the text and its
  // enabled flag.
  counter_->SetDisplay(FrameRateDisplay::Minimal);
  EXPECT_EQ(text_->text, "60");
  EXPECT_TRUE(text_->enabled());
  counter_->SetDisplay(FrameRateDisplay::Off);
  EXPECT_FALSE(text_->enabled());
}

TEST_F(FrameRateCounterTest, AGamePausedByTheTimeScaleStillCountsRealFrames) {
  // A counter fed with scaled time would see about 0.17 ms a frame here and read near 6000.
  engine().time().timeScale = 0.01;
  Simulate(1.0);
  EXPECT_EQ(text_->text, "60 FPS (16.7 ms)");
}

}  // namespace
}  // namespace Platform::Testing
