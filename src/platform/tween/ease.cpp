/*
 * Computes each easing curve with one formula. Times outside 0..1 are settled before the switch,
 * so the formulas only see values strictly between, and rounding in sine or cosine cannot disturb
 * the end values.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Platform {

float EaseProgress(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // NaN too
  if (t >= 1.0f) return 1.0f;
  constexpr float kPi = std::numbers::pi_v<float>;
  constexpr float kBack = 1.70158f;  // about a 10% overshoot
  const float u = 1.0f - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      // The halves meet in the middle: at 0.5 both formulas give 0.5.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InBack:
      // Dips below zero first: t = 0.5 gives about -0.088. OutBack mirrors it with about 1.088.
      return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack:
      return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
  }
  // Reached only by a value outside the enum, which then moves linearly.
  return t;
}

}  // namespace Platform
