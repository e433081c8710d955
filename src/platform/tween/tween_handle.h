#pragma once
// What starting a tween returns: settings in a fluent style, and control over its life.
//
//   Tweens::Fade(group, 0.0f, 1.0f).SetUpdate(true).OnComplete([this] { Hide(); });
//
// Settings apply from the next tween step, so set them in the statement that starts the
// tween. A default-made handle does nothing. Copies control the same tween.

#include <functional>
#include <memory>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace Platform {

namespace detail {
class TweenCore;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // Runs once when the tween reaches its end, in the tween phase of the frame (or inside
  // Kill(true)). It may start and kill tweens. Replaces an earlier callback.
  TweenHandle& OnComplete(std::function<void()> callback);
  // true: counts real time, unaffected by the time scale (fades while the game is paused).
  // false (the default): game time.
  TweenHandle& SetUpdate(bool realTime);
  // Default Ease::OutQuad.
  TweenHandle& SetEase(Ease ease);
  // Seconds to wait before moving; the start value is read when the wait is over.
  TweenHandle& SetDelay(float seconds);
  // Stops the tween silently when `object` is destroyed (as it does for its own target).
  TweenHandle& SetLink(Object& object);

  // Stops the tween where it is; with `complete`, it jumps to its end and completes first.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class Sequence;
  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace Platform
