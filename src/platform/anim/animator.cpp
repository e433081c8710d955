/*
 * Steps an animation controller over time and writes the blended result to transforms. The
 * controller is shared, constant data; what changes while playing is kept in parameters_ and in
 * one run per layer, whose raw pointers lead into the controller held by controller_. A step in
 * Advance goes layer by layer: take at most one transition, move the time on, then run the events
 * passed on the way. The pose is blended from the layers once they have all moved. Parameters of
 * every type are stored as a float, so conditions compare plain numbers.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/reflect/read_context.h"
#include "platform/reflect/type_builder.h"

namespace Platform {

void Animator::Reflect(TypeBuilder<Animator>& type) {
  type.Field("controller", &Animator::controllerPath, "resource path of an AnimatorController")
      .Field("speed", &Animator::speed, "default 1")
      .Field("unscaledTime", &Animator::unscaledTime, "real time instead of game time")
      .Operation("SetTrigger", &Animator::SetTrigger)
      .Operation("ResetTrigger", &Animator::ResetTrigger);
}

// A controller set before Awake is kept and the path is not loaded. A failed load gives a null
// controller, which leaves the animator with no layers.
void Animator::Awake() {
  if (!controller_ && !controllerPath.empty())
    SetController(AnimatorController::Load(controllerPath));
}

void Animator::Update() {
  Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
  controller_ = std::move(value);
  // Must follow the assignment directly: until then the runs still point into the previous
  // controller, which may just have been freed.
  Reset();
}

// Rebuilds parameters and runs from the controller, so values set and states entered earlier are
// lost. When two parameters share a name, the later one wins.
void Animator::Reset() {
  parameters_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    parameters_[p.name] = Parameter{p.type, p.defaultValue};
  }
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerRun run;
    run.layer = &layer;
    // Copied into the run, so SetLayerWeight changes this animator only and not the shared
    // controller.
    run.weight = layer.weight;
    const AnimatorState* first =
        layer.defaultState.empty() ? nullptr : layer.FindState(layer.defaultState);
    // A default state that is empty or names no state falls back to the first one. A layer without
    // states keeps a null state, which the stepping and posing code skips.
    if (!first && !layer.states.empty()) first = &layer.states.front();
    run.state = first;
    layers_.push_back(run);
  }
}

// ---- Parameters ----

const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  auto found = parameters_.find(name);
  // A wrong type is treated like an unknown name, so a caller cannot, for example, write a float
  // into a trigger.
  if (found == parameters_.end() || found->second.type != type) {
    LogWarning("Animator on '" + gameObject().name + "': parameter '" + std::string(name) +
               "' does not exist.");
    return nullptr;
  }
  return &found->second;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type) {
  // The cast to const selects the other overload; without it this function would call itself for
  // ever.
  return const_cast<Parameter*>(std::as_const(*this).Find(name, type));
}

void Animator::SetTrigger(std::string_view name) {
  // Stays at 1 until a transition uses it, ResetTrigger clears it or the controller is set again,
  // so a trigger set between steps is not missed.
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Find(name, AnimatorParameterType::Trigger)) p->value = 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Bool);
  return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name, AnimatorParameterType::Float)) p->value = value;
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  Parameter* p = Find(name, AnimatorParameterType::Float);
  if (!p) return;
  if (dampTime <= 0.0f) {
    p->value = value;
    return;
  }
  // Exponential approach, independent of how the time is cut up. From 0 towards 10 with dampTime
  // 0.1, one step of 0.1 s gives 6.32; two steps of 0.05 s give 3.93 and then 6.32 as well. A
  // negative deltaTime counts as 0.
  p->value += (value - p->value) * (1.0f - std::exp(-std::max(0.0f, deltaTime) / dampTime));
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Float);
  return p ? p->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  // Stored as a float, which holds whole numbers exactly only up to 2^24 (16777216).
  if (Parameter* p = Find(name, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name, AnimatorParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

// ---- States ----

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= layerCount() || !layers_[layer].state) return info;
  const LayerRun& run = layers_[layer];
  info.name = run.state->name;
  info.loop = run.state->loop;
  // A 2 s state at speed 2 reports 1 s. The animator's own speed is not counted, and a state that
  // does not move forward reports 0.
  info.length = run.state->speed > 0.0f ? run.state->duration / run.state->speed : 0.0f;
  // Not wrapped: 3 s into a 2 s loop gives 1.5. A state without duration counts as finished.
  info.normalizedTime = run.state->duration > 0.0f ? run.time / run.state->duration : 1.0f;
  return info;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer < 0 || layer >= layerCount()) return;
  LayerRun& run = layers_[layer];
  const AnimatorState* state = run.layer->FindState(stateName);
  if (!state) {
    LogWarning("Animator on '" + gameObject().name + "': no state '" + std::string(stateName) +
               "' in layer '" + run.layer->name + "'.");
    return;
  }
  // Normalized time becomes seconds: 0.5 of a 2 s state starts at 1 s. Playing the current state
  // again restarts it.
  Enter(run, *state, normalizedTime * state->duration);
}

float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Marks the run fresh, so the next FireEvents includes an event lying exactly at the start time.
// Triggers and weight are left alone.
void Animator::Enter(LayerRun& run, const AnimatorState& state, float time) {
  run.state = &state;
  run.time = time;
  run.fresh = true;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  auto found = parameters_.find(condition.parameter);
  // An unknown parameter fails every mode, IfNot and NotEqual included. TakeTransition relies on
  // this when it looks the parameter up again.
  if (found == parameters_.end()) return false;
  const float value = found->second.value;
  switch (condition.mode) {
    case AnimatorConditionMode::If:
      return value != 0.0f;
    case AnimatorConditionMode::IfNot:
      return value == 0.0f;
    case AnimatorConditionMode::Greater:
      return value > condition.threshold;
    case AnimatorConditionMode::Less:
      return value < condition.threshold;
    case AnimatorConditionMode::Equals:
      return value == condition.threshold;
    case AnimatorConditionMode::NotEqual:
      return value != condition.threshold;
  }
  return false;
}

// Needs a run with a state. It is called before the time moves on, so exit times are compared with
// the time reached in the previous step.
void Animator::TakeTransition(LayerRun& run) {
  const float normalized = run.state->duration > 0.0f ? run.time / run.state->duration : 1.0f;
  for (const AnimatorTransition& transition : run.layer->transitions) {
    const bool fromAny = transition.from == "Any";
    if (!fromAny && transition.from != run.state->name) continue;
    // Without this, an "Any" transition whose conditions stay true would restart its own target at
    // every step.
    if (fromAny && transition.to == run.state->name && !transition.canTransitionToSelf) continue;
    // A transition with neither condition nor exit time would fire at once, so it is ignored.
    if (transition.conditions.empty() && !transition.hasExitTime) continue;
    // The normalized time keeps growing over loops, so an exit time of 1 holds from the end of the
    // first lap onwards, not just at the lap's end.
    if (transition.hasExitTime && normalized < transition.exitTime) continue;
    if (!std::ranges::all_of(transition.conditions, [&](const auto& c) { return Holds(c); }))
      continue;
    const AnimatorState* target = run.layer->FindState(transition.to);
    // Checked before triggers are cleared, so a transition to an unknown state does not use them
    // up.
    if (!target) continue;
    // A trigger is used up by the transition it fires.
    for (const AnimatorCondition& condition : transition.conditions) {
      auto found = parameters_.find(condition.parameter);
      // The lookup cannot fail here, as Holds has found each of these parameters. Layers share the
      // parameters, so a trigger used by one layer is already clear for the layers after it.
      if (found->second.type == AnimatorParameterType::Trigger) found->second.value = 0.0f;
    }
    Enter(run, *target, 0.0f);
    return;
  }
}

void Animator::Advance(float deltaSeconds) {
  // An event may play another state, change the controller or destroy this object: hold the
  // controller, walk the layers by index and read each run afresh after its events.
  const std::shared_ptr<const AnimatorController> playing = controller_;
  // The size is read again on each pass because an event may have replaced the layers.
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (!layers_[i].state) continue;
    TakeTransition(layers_[i]);
    // Read after the transition, so a state entered just now starts at 0 and still receives the
    // whole step: with 0.02 s at speed 1 it is posed at 0.02 s. Negative speeds are held at 0, so
    // time does not run backwards.
    const float from = layers_[i].time;
    // Kept finite whatever the speeds, so that the lap arithmetic below stays defined.
    layers_[i].time =
        std::min(layers_[i].time + std::max(0.0f, deltaSeconds * speed * layers_[i].state->speed),
                 std::numeric_limits<float>::max());
    const bool fresh = layers_[i].fresh;
    // Cleared before the events run, so that a state they enter keeps its start event.
    layers_[i].fresh = false;
    FireEvents(*layers_[i].state, from, layers_[i].time, fresh);
    if (IsDestroyed()) return;
  }
  // Comes after the events, so a state they play is posed in this same step.
  ApplyPose();
}

void Animator::FireEvents(const AnimatorState& state, float from, float to, bool lowerInclusive) {
  // A loop far shorter than a frame (damaged data) must not run its events without end.
  constexpr double kMostLapsPerStep = 64.0;
  // Names are copied out first and run after the loop, so a handler that replaces the controller
  // does not disturb the walk over the events. They run in the order of the event list, each with
  // its laps from oldest to newest, not sorted by time.
  std::vector<std::string> due;
  for (const AnimatorEvent& event : state.events) {
    if (state.loop && state.duration > 0.0f) {
      // Laps are counted with an integer: past 2^53 adding one to a double lap number no
      // longer changes it.
      const double lastPass = std::floor(double(to) / state.duration);
      const double laps =
          std::min(lastPass - std::floor(double(from) / state.duration), kMostLapsPerStep);
      // Counts back from the newest lap, so the cap drops the oldest ones. With duration 1, an
      // event at 0.25 and a step from 0.9 to 2.3, laps 0 to 2 give 0.25, 1.25 and 2.25; the last
      // two lie in the step, so the event runs twice.
      for (int back = static_cast<int>(laps); back >= 0; --back) {
        const double pass = lastPass - back;
        const float at = static_cast<float>(pass * state.duration + event.time);
        // The start is left out and the end counted in, so an event exactly on the border of two
        // steps fires in the first and not again in the second.
        if ((at > from || (lowerInclusive && at == from)) && at <= to)
          due.push_back(event.operation);
      }
    } else {
      // An event placed after the end is moved to the end, so it still fires. The time of a state
      // that does not loop runs on past its duration, so the event is passed only once.
      const float at = std::clamp(event.time, 0.0f, std::max(state.duration, 0.0f));
      if ((at > from || (lowerInclusive && at == from)) && at <= to) due.push_back(event.operation);
    }
  }
  for (const std::string& operation : due) RunOperation(operation);
}

void Animator::RunOperation(const std::string& operation) {
  // Handles: an earlier handler may destroy a later component.
  std::vector<Ref<Component>> targets;
  for (const auto& component : gameObject().components()) {
    if (!component->IsDestroyed()) targets.emplace_back(component.get());
  }
  bool found = false;
  for (const Ref<Component>& target : targets) {
    Component* component = target.Get();
    if (!component) continue;
    const OperationInfo* info = component->GetType().FindOperation(operation);
    // An operation that wants an argument cannot be run by an event; it does not count as found,
    // so the warning below may still appear.
    if (!info || info->argument != ArgumentKind::None) continue;
    found = true;
    ReadContext context;
    info->call(static_cast<void*>(component), OperationArgument{}, context);
  }
  if (!found) {
    LogWarning("Animator on '" + gameObject().name + "': no component has the operation '" +
               operation + "' for an animation event.");
  }
}

void Animator::ApplyPose() {
  // One entry per animated property; later layers blend over earlier ones by their weight.
  struct Target {
    Transform* transform;
    AnimatorProperty property;
    glm::vec3 value;
    glm::quat rotation;
  };
  // Blended here and written at the end, so the layers mix with each other and not with
  // half-written transforms.
  std::vector<Target> pose;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const LayerRun& run = layers_[i];
    if (!run.state) continue;
    // The first layer ignores its weight, so there is always a full base to blend onto.
    const float weight = i == 0 ? 1.0f : run.weight;
    if (weight <= 0.0f) continue;
    const AnimatorState& state = *run.state;
    // A loop wraps, 2.3 s at duration 1 giving 0.3; other states hold their end.
    const float local = state.loop && state.duration > 0.0f ? std::fmod(run.time, state.duration)
                                                            : std::min(run.time, state.duration);
    for (const AnimatorTrack& track : state.tracks) {
      Transform* transform =
          track.path.empty() ? &this->transform() : this->transform().Find(track.path);
      if (!transform) continue;
      const glm::vec3 value = track.Evaluate(local);
      auto entry = std::ranges::find_if(pose, [&](const Target& t) {
        // Compared by transform, not by path, so layers that reach one object share an entry.
        return t.transform == transform && t.property == track.property;
      });
      if (entry == pose.end()) {
        // Starts from the object's present pose, so a layer with partial weight has something to
        // blend from when no lower layer keys this property.
        Target fresh{transform, track.property, {}, {}};
        switch (track.property) {
          case AnimatorProperty::Position:
            fresh.value = transform->localPosition;
            break;
          case AnimatorProperty::Rotation:
            fresh.rotation = transform->localRotation;
            break;
          case AnimatorProperty::Scale:
            fresh.value = transform->localScale;
            break;
        }
        pose.push_back(fresh);
        entry = pose.end() - 1;
      }
      if (track.property == AnimatorProperty::Rotation) {
        // Evaluate has already interpolated the Euler angles one by one; only the blend between
        // layers goes along the sphere.
        entry->rotation = glm::slerp(entry->rotation, QuatFromEuler(value), weight);
      } else {
        // With 2 from the layers below, 10 here and a weight of 0.25 the result is 4.
        entry->value += (value - entry->value) * weight;
      }
    }
  }
  // Properties that no contributing track reaches are not written and keep their value.
  for (const Target& target : pose) {
    switch (target.property) {
      case AnimatorProperty::Position:
        target.transform->localPosition = target.value;
        break;
      case AnimatorProperty::Rotation:
        target.transform->localRotation = target.rotation;
        break;
      case AnimatorProperty::Scale:
        target.transform->localScale = target.value;
        break;
    }
  }
}

}  // namespace Platform
