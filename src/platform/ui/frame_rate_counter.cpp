/*
 * Counts Update calls against unscaled time and, once an interval has passed, turns the count into
 * a rate and writes it to the Text. Between readings the last rate stays on show, and changing the
 * display mode redraws it at once.
 */
#include "platform/ui/frame_rate_counter.h"

#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/text.h"

namespace Platform {

void FrameRateCounter::Reflect(TypeBuilder<FrameRateCounter>& type) {
  type.Field("display", &FrameRateCounter::display, "default Normal")
      .Field("updateInterval", &FrameRateCounter::updateInterval, "seconds of real time, 0.5")
      .Operation("SetDisplay", &FrameRateCounter::SetDisplay);
}

void FrameRateCounter::SetDisplay(FrameRateDisplay value) {
  display = value;
  Show();
}

void FrameRateCounter::OnEnable() {
  // Starting afresh keeps time spent disabled out of the next reading.
  intervalStart_ = gameObject().engine().time().unscaledTime;
  frames_ = 0;
  Show();
}

void FrameRateCounter::Update() {
  const double now = gameObject().engine().time().unscaledTime;
  ++frames_;
  const double elapsed = now - intervalStart_;
  // The second test avoids dividing by zero when updateInterval is 0 or negative.
  if (elapsed < updateInterval || elapsed <= 0.0) return;
  // 30 frames in 0.5 seconds give 60.
  framesPerSecond_ = static_cast<float>(frames_ / elapsed);
  intervalStart_ = now;
  frames_ = 0;
  Show();
}

void FrameRateCounter::Show() {
  Text* text = gameObject().GetComponent<Text>();
  if (!text) return;
  char line[48] = "";
  if (display == FrameRateDisplay::Minimal) {
    std::snprintf(line, sizeof line, "%.0f", framesPerSecond_);
  } else if (display == FrameRateDisplay::Normal) {
    // Before the first reading the rate is 0, so the frame time is shown as 0 too.
    const float ms = framesPerSecond_ > 0.0f ? 1000.0f / framesPerSecond_ : 0.0f;
    std::snprintf(line, sizeof line, "%.0f FPS (%.1f ms)", framesPerSecond_, ms);
  }
  text->text = line;
  text->SetEnabled(display != FrameRateDisplay::Off);
}

}  // namespace Platform
