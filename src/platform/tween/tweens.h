#pragma once
// Starting tweens: each call animates one value from where it is when the tween starts (after
// any delay) to the given end over `seconds` of game time, and returns a handle to adjust it
// (ease, delay, real time, completion). A tween stops silently when its target is destroyed.
//
//   Tweens::Scale(panel.transform(), 1.0f, 0.5f);                    // a pop-in
//   Tweens::Fade(fadeGroup, 1.0f, fadeSpeed).SetUpdate(true).OnComplete([this] { Load(); });
//   Tweens::Float(blend, 0.001f, 0.1f, [this](float v) { animator.SetFloat("Blend", v); })
//       .SetEase(Ease::Linear);

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/sequence.h"
#include "platform/tween/tween_handle.h"

namespace Platform {

class CanvasGroup;
class Graphic;
class Transform;

namespace Tweens {

// The world rotation, turning the short way; Euler angles in degrees (the engine's order).
TweenHandle Rotate(Transform& target, glm::vec3 eulerDegrees, float seconds);
TweenHandle Rotate(Transform& target, glm::quat rotation, float seconds);
// The rotation relative to the parent.
TweenHandle LocalRotate(Transform& target, glm::vec3 eulerDegrees, float seconds);
TweenHandle LocalRotate(Transform& target, glm::quat rotation, float seconds);
// The local scale (a UI element scales about its pivot).
TweenHandle Scale(Transform& target, glm::vec3 scale, float seconds);
TweenHandle Scale(Transform& target, float uniformScale, float seconds);
// The opacity of a canvas group, or the alpha of a graphic's colour.
TweenHandle Fade(CanvasGroup& group, float alpha, float seconds);
TweenHandle Fade(Graphic& graphic, float alpha, float seconds);
// Any value: `setter` receives each step's value, `to` exactly at the end. It has no target;
// SetLink ties it to one. Runs in the current engine.
TweenHandle Float(float from, float to, float seconds, std::function<void(float)> setter);
// An empty sequence in the current engine.
Platform::Sequence Sequence();

}  // namespace Tweens
}  // namespace Platform
