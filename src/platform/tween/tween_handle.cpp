/*
 * Passes settings and control on to the shared TweenCore. With no core, setters just return the
 * handle and IsActive is false.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>

#include "platform/tween/tween_core.h"

namespace Platform {

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // A finished tween would neither run nor release a callback, so none is stored.
  if (core_ && core_->IsActive()) core_->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
  if (core_) core_->realTime = realTime;
  return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  // Negative delays, and NaN, become 0.
  if (core_) core_->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLink(Object& object) {
  // Links add up: the tween stops when any linked object is destroyed.
  if (core_) core_->guards.push_back(Ref<Object>(&object));
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

bool TweenHandle::IsActive() const {
  return core_ && core_->IsActive();
}

}  // namespace Platform
