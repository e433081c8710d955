/*
 * Binds the fields of the controller's records to their names in the asset, and supplies the
 * lookups the Animator needs while playing. Loading fills the whole tree at once, from the
 * controller through layers and states down to keyframes, and hands it out as shared constant
 * data. Evaluate and FindState then only read it, so several animators can play one controller.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/assets/resources.h"
#include "platform/log/log.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

// The asset key is "default", unlike the member it fills.
void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& type) {
  type.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type, "Float, Int, Bool or Trigger")
      .Field("default", &AnimatorParameter::defaultValue, "default 0");
}

void AnimatorKeyframe::Reflect(TypeBuilder<AnimatorKeyframe>& type) {
  type.Field("time", &AnimatorKeyframe::time, "s").Field("value", &AnimatorKeyframe::value);
}

void AnimatorTrack::Reflect(TypeBuilder<AnimatorTrack>& type) {
  type.Field("path", &AnimatorTrack::path)
      .Field("property", &AnimatorTrack::property, "Position, Rotation (Euler degrees) or Scale")
      .Field("keys", &AnimatorTrack::keys);
}

void AnimatorEvent::Reflect(TypeBuilder<AnimatorEvent>& type) {
  type.Field("time", &AnimatorEvent::time, "s").Field("operation", &AnimatorEvent::operation);
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& type) {
  type.Field("name", &AnimatorState::name)
      .Field("duration", &AnimatorState::duration, "s, default 1")
      .Field("loop", &AnimatorState::loop)
      .Field("speed", &AnimatorState::speed, "default 1")
      .Field("tracks", &AnimatorState::tracks)
      .Field("events", &AnimatorState::events);
}

// The threshold matters only for the four comparing modes; If and IfNot test against 0.
void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& type) {
  type.Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode, "If, IfNot, Greater, Less, Equals, NotEqual")
      .Field("threshold", &AnimatorCondition::threshold);
}

// exitTime has no effect unless hasExitTime is set.
void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& type) {
  type.Field("from", &AnimatorTransition::from, "state name or Any")
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime, "normalized, default 1")
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& type) {
  type.Field("name", &AnimatorLayer::name)
      .Field("weight", &AnimatorLayer::weight, "0..1, default 1")
      .Field("defaultState", &AnimatorLayer::defaultState)
      .Field("states", &AnimatorLayer::states)
      .Field("transitions", &AnimatorLayer::transitions);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& type) {
  type.Field("parameters", &AnimatorController::parameters)
      .Field("layers", &AnimatorController::layers);
}

// Relies on the keys being in time order. With keys 0 at 0 s and 10 at 2 s, a time of 0.5 gives t
// = 0.25 and the value 2.5.
glm::vec3 AnimatorTrack::Evaluate(float time) const {
  if (keys.empty()) return glm::vec3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimatorKeyframe& a = keys[i - 1];
    const AnimatorKeyframe& b = keys[i];
    // The first key at or after the time ends the segment. Two keys at the same time make a jump:
    // that exact time gives the earlier value, and later times interpolate from the second key.
    if (time <= b.time) {
      const float span = b.time - a.time;
      // Guards the division against keys that do not advance in time.
      const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
      return a.value + (b.value - a.value) * t;
    }
  }
  return keys.back().value;
}

// The first of several states with the same name wins. The pointer leads into the states vector,
// so it is valid only while the layer lives and that vector is unchanged.
const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
  for (const AnimatorState& state : states) {
    if (state.name == stateName) return &state;
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  std::unique_ptr<AnimatorController> loaded = Resources::Load<AnimatorController>(path);
  if (!loaded) {
    LogError("AnimatorController: Resources/" + std::string(path) +
             ".json is missing or not an AnimatorController.");
    return nullptr;
  }
  // Ownership moves from the single owner to a shared one, const from here on, so holders cannot
  // alter each other's data.
  return std::shared_ptr<const AnimatorController>(std::move(loaded));
}

}  // namespace Platform
