/*
 * Holds the running tweens and advances each by the frame's scaled or unscaled time. Finished and
 * nested tweens are removed only after the loop, so indexes stay valid while callbacks add new
 * ones.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>

#include "platform/tween/tween_core.h"

namespace Platform {

void TweenSystem::Add(std::shared_ptr<detail::TweenCore> tween) {
  tween->madeOnFrame = engine_.time().frameCount;
  tweens_.push_back(std::move(tween));
}

std::size_t TweenSystem::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->nested && t->IsActive(); }));
}

void TweenSystem::KillAll(bool complete) {
  // Iterates a copy because completion callbacks may call Add. Tweens they start are not killed by
  // this call.
  const std::vector<std::shared_ptr<detail::TweenCore>> running = tweens_;
  for (const auto& tween : running) {
    if (!tween->nested) tween->Kill(complete);
  }
}

void TweenSystem::OnAfterRoutines() {
  const TimeState& time = engine_.time();
  // By index, over the tweens there were at the start: callbacks may add more.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TweenCore> tween = tweens_[i];
    // Without the frame check a new tween would be charged for time that passed before it was
    // started.
    if (tween->nested || !tween->IsActive() || tween->madeOnFrame == time.frameCount) continue;
    tween->Advance(tween->realTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(tweens_, [](const auto& t) { return t->nested || !t->IsActive(); });
}

}  // namespace Platform
