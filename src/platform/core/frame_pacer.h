#pragma once
// Paces a windowed game to its target frame rate (TimeState::targetFrameRate): after each
// frame the loop waits what is left of the frame's share of the second. Frames that fall far
// behind are not followed by a burst to catch up. Real time only: never used headless, where
// time is simulated.

#include <optional>

namespace Platform {

class FramePacer {
 public:
  // Seconds to wait now, `now` being the end of a frame on a steady clock; 0 for no target
  // (0 or less).
  double WaitAfter(double now, int targetFrameRate);

 private:
  std::optional<double> deadline_;  // when the current frame may end
};

}  // namespace Platform
