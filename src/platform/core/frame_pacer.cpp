#include "platform/core/frame_pacer.h"

#include <algorithm>

namespace Platform {

double FramePacer::WaitAfter(double now, int targetFrameRate) {
  if (targetFrameRate <= 0) {
    deadline_.reset();
    return 0.0;
  }
  const double period = 1.0 / targetFrameRate;
  // The deadline is when this frame may end: its start plus one period. The first frame's
  // start is unknown: it counts from its end.
  if (!deadline_) deadline_ = now;
  *deadline_ += period;
  if (now >= *deadline_) {
    // Late: the next frame starts now, with no burst to make up for the lost time.
    deadline_ = now;
    return 0.0;
  }
  return *deadline_ - now;
}

}  // namespace Platform
