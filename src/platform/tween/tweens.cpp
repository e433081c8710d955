/*
 * Starts tweens that rotate, scale or fade a target, or feed a number to a setter. The target
 * functions build two lambdas around a shared Span: one reads the start value once the delay is
 * over, the other writes the mixed value at each step. Start wraps them in a PropertyTween, guards
 * it with the target and hands it to the engine's TweenSystem. Float knows its start value and has
 * no target, so it uses the current engine and no guard.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_core.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace Platform::Tweens {

namespace {

// Exact at both ends: from at t = 0, to at t = 1.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  // from + (to - from) * t could miss `to` by rounding. Going from 2 to 10 at 0.25 gives 1.5 + 2.5
  // = 4.
  return from * (1.0f - t) + to * t;
}

glm::quat Turn(const glm::quat& from, const glm::quat& to, float t) {
  // glm::slerp flips one quaternion's sign to take the shorter way, so at 1 it could give the
  // negated target; returning `to` ends on the exact value.
  return t == 1.0f ? to : glm::slerp(from, to, t);
}

// A tween of one value: `begin` reads the start value, `apply` shows an eased progress.
class PropertyTween final : public detail::TweenCore {
 public:
  PropertyTween(float seconds, std::function<void()> begin, std::function<void(float)> apply)
      : duration_(std::max(0.0f, seconds)), begin_(std::move(begin)), apply_(std::move(apply)) {}
  double Duration() const override { return duration_; }

 protected:
  void Begin() override {
    if (begin_) begin_();
  }
  void Update(double local) override {
    // A tween of zero length counts as complete at once, which also avoids dividing 0 by 0.
    const double progress = duration_ > 0.0 ? local / duration_ : 1.0;
    // The curve is looked up at every step, so SetEase works after the tween was created. Back
    // curves pass values outside 0..1 to apply_.
    apply_(EaseProgress(ease, static_cast<float>(progress)));
  }

 private:
  double duration_;
  std::function<void()> begin_;
  std::function<void(float)> apply_;
};

TweenHandle Start(Engine& engine, Object* target, float seconds, std::function<void()> begin,
                  std::function<void(float)> apply) {
  auto tween = std::make_shared<PropertyTween>(seconds, std::move(begin), std::move(apply));
  // A null target means no guard, so the tween runs until it ends or is killed.
  if (target) tween->guards.push_back(Ref<Object>(target));
  engine.System<TweenSystem>().Add(tween);
  return TweenHandle(std::move(tween));
}

// Start and end values of one tween, shared by its two steps.
template <class T>
struct Span {
  // Only a placeholder in the tweens that read their start value; Begin overwrites it before the
  // first Update.
  T from{};
  T to{};
};

TweenHandle RotateTo(Transform& target, glm::quat to, float seconds, bool local) {
  const Ref<Transform> t(&target);
  // Shared rather than captured by value: each lambda would otherwise hold its own copy, and the
  // start value read by the first would not reach the second.
  auto span = std::make_shared<Span<glm::quat>>(Span<glm::quat>{glm::quat(), to});
  return Start(
      target.gameObject().engine(), &target, seconds,
      [t, span, local] { span->from = local ? t->localRotation : t->rotation(); },
      [t, span, local](float k) {
        if (!t) return;
        const glm::quat q = Turn(span->from, span->to, k);
        if (local) {
          t->localRotation = q;
        } else {
          t->SetRotation(q);
        }
      });
}

}  // namespace

TweenHandle Rotate(Transform& target, glm::vec3 eulerDegrees, float seconds) {
  // The angles become one quaternion, so full turns are lost and the shorter way is taken: from no
  // rotation, 270 degrees about one axis turns 90 degrees the other way.
  return RotateTo(target, QuatFromEuler(eulerDegrees), seconds, false);
}

TweenHandle Rotate(Transform& target, glm::quat rotation, float seconds) {
  return RotateTo(target, rotation, seconds, false);
}

TweenHandle LocalRotate(Transform& target, glm::vec3 eulerDegrees, float seconds) {
  return RotateTo(target, QuatFromEuler(eulerDegrees), seconds, true);
}

TweenHandle LocalRotate(Transform& target, glm::quat rotation, float seconds) {
  return RotateTo(target, rotation, seconds, true);
}

TweenHandle Scale(Transform& target, glm::vec3 scale, float seconds) {
  const Ref<Transform> t(&target);
  auto span = std::make_shared<Span<glm::vec3>>(Span<glm::vec3>{glm::vec3(1.0f), scale});
  return Start(
      target.gameObject().engine(), &target, seconds, [t, span] { span->from = t->localScale; },
      [t, span](float k) {
        if (t) t->localScale = Lerp(span->from, span->to, k);
      });
}

TweenHandle Scale(Transform& target, float uniformScale, float seconds) {
  return Scale(target, glm::vec3(uniformScale), seconds);
}

// With the default easing, a fade from 0.2 to 1 shows 0.8 at half time, as the eased progress is
// then 0.75.
TweenHandle Fade(CanvasGroup& group, float alpha, float seconds) {
  const Ref<CanvasGroup> g(&group);
  auto span = std::make_shared<Span<float>>(Span<float>{1.0f, alpha});
  return Start(
      group.gameObject().engine(), &group, seconds, [g, span] { span->from = g->alpha; },
      [g, span](float k) {
        if (g) g->alpha = Lerp(span->from, span->to, k);
      });
}

TweenHandle Fade(Graphic& graphic, float alpha, float seconds) {
  const Ref<Graphic> g(&graphic);
  auto span = std::make_shared<Span<float>>(Span<float>{1.0f, alpha});
  return Start(
      graphic.gameObject().engine(), &graphic, seconds, [g, span] { span->from = g->color.w; },
      [g, span](float k) {
        // Writes only the fourth component, so colour changes made elsewhere during the fade are
        // kept.
        if (g) g->color.w = Lerp(span->from, span->to, k);
      });
}

// Nothing ties the tween to an object, so whatever the setter captures must outlive it, unless
// SetLink or Kill stops the tween first. The last call passes exactly `to`.
TweenHandle Float(float from, float to, float seconds, std::function<void(float)> setter) {
  return Start(Engine::Current(), nullptr, seconds, nullptr,
               [from, to, setter = std::move(setter)](float k) {
                 if (setter) setter(Lerp(from, to, k));
               });
}

Platform::Sequence Sequence() {
  // The full name is needed because in this namespace plain Sequence means this function.
  return Platform::Sequence::Create(Engine::Current().System<TweenSystem>());
}

}  // namespace Platform::Tweens
