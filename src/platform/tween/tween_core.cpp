/*
 * Carries one tween from its delay through Begin and Update to completion. GoTo does the stepping,
 * and Kill(true) uses it to jump to the end. Once done_ is set nothing clears it, so a finished
 * tween cannot restart.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <limits>

namespace Platform::detail {

namespace {
// Frame times add up with rounding errors; a tween this close to its end has reached it.
constexpr double kEndTolerance = 1e-6;
}  // namespace

bool TweenCore::IsActive() const {
  return !done_ && GuardsAlive();
}

bool TweenCore::GuardsAlive() const {
  return std::all_of(guards.begin(), guards.end(),
                     [](const Ref<Object>& g) { return !g.IsNone(); });
}

void TweenCore::GoTo(double t) {
  // Also stops a callback run inside Update from stepping the same tween again.
  if (done_ || busy_) return;
  if (!GuardsAlive()) {
    done_ = true;
    onComplete = nullptr;
    return;
  }
  time_ = t;
  if (t < delay) return;
  busy_ = true;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const double duration = Duration();
  double local = t - delay;
  if (local >= duration - kEndTolerance) local = duration;
  Update(local);
  // A Kill(true) made during Update is carried out here. Duration() is read afresh because a
  // sequence's callback may have appended steps.
  if (finishRequested_ && !done_ && local < Duration()) {
    local = Duration();
    Update(local);
  }
  busy_ = false;
  if (done_) return;
  if (finishRequested_ || local >= Duration()) Finish();
}

void TweenCore::Kill(bool complete) {
  if (done_) return;
  if (!complete) {
    done_ = true;
    onComplete = nullptr;
    return;
  }
  if (busy_) {
    finishRequested_ = true;
    return;
  }
  // Infinity passes any delay, and GoTo then cuts it to the duration.
  GoTo(std::numeric_limits<double>::infinity());
}

void TweenCore::Finish() {
  // Set before the callback runs, so a Kill from inside it does nothing.
  done_ = true;
  std::function<void()> callback = std::move(onComplete);
  onComplete = nullptr;
  if (callback) callback();
}

}  // namespace Platform::detail
