#pragma once
// Tweens and callbacks laid out on one time line, run as one tween:
//
//   Tweens::Sequence()
//       .Append(Tweens::Rotate(body, bodyTurn, 0.5f))
//       .Join(Tweens::Rotate(head, headTurn, 1.0f))   // starts with the rotation before it
//       .AppendInterval(0.2f)
//       .AppendCallback([this] { Ready(); })
//       .OnComplete([this] { OnLookAtComplete(); });
//
// The sequence owns the tweens added to it (their own time setting no longer matters; their
// delay and ease do, so set those before adding). A step whose target is destroyed drops out;
// the others keep their times.

#include <functional>
#include <memory>

#include "platform/tween/tween_handle.h"

namespace Platform {

class TweenSystem;

class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  // A new, empty sequence in `system`; it starts counting on the next frame.
  static Sequence Create(TweenSystem& system);

  // After everything added so far.
  Sequence& Append(const TweenHandle& tween);
  // At the same time as the tween appended (or joined) last.
  Sequence& Join(const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

  // The handle's settings, returning the sequence.
  Sequence& OnComplete(std::function<void()> callback);
  Sequence& SetUpdate(bool realTime);
  Sequence& SetDelay(float seconds);
  Sequence& SetLink(Object& object);
  // Easing belongs to the tweens inside.
  Sequence& SetEase(Ease) = delete;

 private:
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
  void Insert(const TweenHandle& tween, bool join);
};

}  // namespace Platform
