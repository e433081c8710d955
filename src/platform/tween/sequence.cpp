/*
 * Lays tweens, gaps and callbacks on one time line and plays them as a single TweenCore. Adding a
 * step fixes its start time; each update then walks the steps in the order they were added and
 * hands every started tween its own local time. The casts to SequenceCore hold because Create is
 * the only source of a non-null core for a Sequence.
 */
#include "platform/tween/sequence.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/tween/tween_core.h"
#include "platform/tween/tween_system.h"

namespace Platform {

namespace {

class SequenceCore final : public detail::TweenCore {
 public:
  // Appending 0.5 s and joining 1.0 s puts both at 0 and makes the duration 1.0, so the next
  // append starts at 1.0. The span is read here, so a delay set on the tween later does not move
  // the steps that follow.
  void Add(std::shared_ptr<detail::TweenCore> tween, bool join) {
    const double at = join ? lastStart_ : duration_;
    lastStart_ = at;
    duration_ = std::max(duration_, at + tween->Span());
    // Makes the tween system skip this tween and drop it from its list; the step's pointer keeps
    // it alive.
    tween->nested = true;
    steps_.push_back(Step{at, std::move(tween), {}});
  }
  void AddInterval(double seconds) {
    // A tween joined after an interval therefore starts together with the interval, not after it.
    lastStart_ = duration_;
    duration_ += seconds;
  }
  void AddCallback(std::function<void()> callback) {
    // Leaves lastStart_ alone, so a Join after a callback still lines up with the previous tween.
    steps_.push_back(Step{duration_, nullptr, std::move(callback)});
  }
  double Duration() const override { return duration_; }

 protected:
  void Update(double local) override {
    const bool atEnd = local >= duration_;
    // By index: a callback may append more steps.
    for (std::size_t i = 0; i < steps_.size() && !stopped(); ++i) {
      if (local < steps_[i].at) continue;
      // Holds its own pointer, because callbacks run by GoTo may append steps and reallocate the
      // vector.
      if (const std::shared_ptr<detail::TweenCore> tween = steps_[i].tween) {
        // At the sequence's end every step is at its own end, whatever the rounding.
        tween->GoTo(atEnd ? std::numeric_limits<double>::infinity() : local - steps_[i].at);
      } else if (!steps_[i].called) {
        steps_[i].called = true;
        // Copied for the same reason: the stored function could be moved while it is running. The
        // flag is set first, so later updates do not call it again.
        const std::function<void()> callback = steps_[i].callback;
        if (callback) callback();
      }
    }
  }

 private:
  struct Step {
    double at;  // seconds from the sequence's start
    std::shared_ptr<detail::TweenCore> tween;
    std::function<void()> callback;
    bool called = false;
  };
  std::vector<Step> steps_;
  double duration_ = 0.0;
  double lastStart_ = 0.0;
};

}  // namespace

Sequence Sequence::Create(TweenSystem& system) {
  auto core = std::make_shared<SequenceCore>();
  system.Add(core);
  return Sequence(std::move(core));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  Insert(tween, false);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  Insert(tween, true);
  return *this;
}

void Sequence::Insert(const TweenHandle& tween, bool join) {
  // Adding a sequence to itself is ignored; it would own itself and be driven from its own update.
  if (!core_ || !tween.core_ || tween.core_ == core_) return;
  static_cast<SequenceCore&>(*core_).Add(tween.core_, join);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (core_) static_cast<SequenceCore&>(*core_).AddInterval(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (core_) static_cast<SequenceCore&>(*core_).AddCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  TweenHandle::OnComplete(std::move(callback));
  return *this;
}

Sequence& Sequence::SetUpdate(bool realTime) {
  TweenHandle::SetUpdate(realTime);
  return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
  TweenHandle::SetDelay(seconds);
  return *this;
}

Sequence& Sequence::SetLink(Object& object) {
  TweenHandle::SetLink(object);
  return *this;
}

}  // namespace Platform
