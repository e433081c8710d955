#pragma once
// An animation controller asset: <assets>/Resources/<path>.json with "$type":
// "AnimatorController" (format in docs/animation-format.md). Plain data, read through the
// reflection tables; the Animator component plays it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_info.h"

namespace Platform {

enum class AnimatorParameterType : std::int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
enum class AnimatorProperty : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };
enum class AnimatorConditionMode : std::int32_t {
  If = 0,     // bool or trigger set
  IfNot = 1,  // bool clear
  Greater = 2,
  Less = 3,
  Equals = 4,
  NotEqual = 5,
};

template <>
struct EnumTraits<AnimatorParameterType> {
  static constexpr std::array entries{EnumEntry{AnimatorParameterType::Float, "Float"},
                                      EnumEntry{AnimatorParameterType::Int, "Int"},
                                      EnumEntry{AnimatorParameterType::Bool, "Bool"},
                                      EnumEntry{AnimatorParameterType::Trigger, "Trigger"}};
};
template <>
struct EnumTraits<AnimatorProperty> {
  static constexpr std::array entries{EnumEntry{AnimatorProperty::Position, "Position"},
                                      EnumEntry{AnimatorProperty::Rotation, "Rotation"},
                                      EnumEntry{AnimatorProperty::Scale, "Scale"}};
};
template <>
struct EnumTraits<AnimatorConditionMode> {
  static constexpr std::array entries{EnumEntry{AnimatorConditionMode::If, "If"},
                                      EnumEntry{AnimatorConditionMode::IfNot, "IfNot"},
                                      EnumEntry{AnimatorConditionMode::Greater, "Greater"},
                                      EnumEntry{AnimatorConditionMode::Less, "Less"},
                                      EnumEntry{AnimatorConditionMode::Equals, "Equals"},
                                      EnumEntry{AnimatorConditionMode::NotEqual, "NotEqual"}};
};

struct AnimatorParameter {
  RECORD(AnimatorParameter)
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.0f;  // floats and ints; bools are true when not 0
};

struct AnimatorKeyframe {
  RECORD(AnimatorKeyframe)
  float time = 0.0f;  // seconds into the state
  glm::vec3 value{0.0f};
};

// One property of one object under the animator, keyed over the state's time.
struct AnimatorTrack {
  RECORD(AnimatorTrack)
  std::string path;  // child path from the animator's object ("Leaf/Handle"); empty: itself
  AnimatorProperty property = AnimatorProperty::Position;
  std::vector<AnimatorKeyframe> keys;  // in time order

  // Linear between keys, held before the first and after the last.
  glm::vec3 Evaluate(float time) const;
};

struct AnimatorEvent {
  RECORD(AnimatorEvent)
  float time = 0.0f;      // seconds into the state
  std::string operation;  // run on every component of the object that has it
};

struct AnimatorState {
  RECORD(AnimatorState)
  std::string name;
  float duration = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimatorTrack> tracks;
  std::vector<AnimatorEvent> events;
};

struct AnimatorCondition {
  RECORD(AnimatorCondition)
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  RECORD(AnimatorTransition)
  std::string from;  // a state name, or "Any" for every state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;             // normalized time of `from` that must have passed
  bool canTransitionToSelf = false;  // only for "Any"
};

struct AnimatorLayer {
  RECORD(AnimatorLayer)
  std::string name = "Base Layer";
  float weight = 1.0f;       // the first layer always counts fully
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // checked in order, the first that holds wins

  const AnimatorState* FindState(std::string_view stateName) const;
};

struct AnimatorController {
  RECORD(AnimatorController)
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // The controller asset at `path`; none when absent or not an AnimatorController (logged).
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
};

}  // namespace Platform
