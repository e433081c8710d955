#pragma once
// Plays an animation controller on its object: parameters drive transitions between states,
// each state keys the local position, rotation and scale of objects under this one, and timed
// events run operations on this object's components. Moves on with game time in Update.
// Transitions are instant: the new state starts from its own first key.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"

namespace Platform {

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0.0f;  // 1 at the end of the first play; counts loops on
  float length = 0.0f;          // seconds at the state's own speed
  bool loop = false;
  bool IsName(std::string_view stateName) const { return name == stateName; }
};

class Animator : public Component {
  COMPONENT(Animator, Component)

 public:
  std::string controllerPath;  // resource path of the controller; serialized as "controller"
  float speed = 1.0f;          // playback speed of every layer; 2 plays states in half the time
  bool unscaledTime = false;   // moves on by real time, so a paused game still animates it

  void SetController(std::shared_ptr<const AnimatorController> value);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters by name; an unknown name, or one of another type, is a warning and is ignored.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the float towards `value`: after dampTime seconds of deltaTime it has come about
  // 63 % of the way (exponential approach); a dampTime of 0 sets it at once.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // Jumps to a state of the layer at the given normalized time.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  int layerCount() const { return static_cast<int>(layers_.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Moves every layer on by `deltaSeconds` of game time, then poses the objects.
  void Advance(float deltaSeconds);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Parameter {
    AnimatorParameterType type;
    float value = 0.0f;
  };
  struct LayerRun {
    const AnimatorLayer* layer = nullptr;
    const AnimatorState* state = nullptr;
    float time = 0.0f;  // seconds into the state, counting loops
    bool fresh = true;  // not moved yet: an event at the state's start still fires
    float weight = 1.0f;
  };

  void Reset();
  const Parameter* Find(std::string_view name, AnimatorParameterType type) const;
  Parameter* Find(std::string_view name, AnimatorParameterType type);
  bool Holds(const AnimatorCondition& condition) const;
  void TakeTransition(LayerRun& run);
  void Enter(LayerRun& run, const AnimatorState& state, float time);
  // Runs the events of `state` between two of its times; `lowerInclusive` when it has just
  // begun, so an event at its very start fires too.
  void FireEvents(const AnimatorState& state, float from, float to, bool lowerInclusive);
  void RunOperation(const std::string& operation);
  void ApplyPose();

  std::shared_ptr<const AnimatorController> controller_;
  std::map<std::string, Parameter, std::less<>> parameters_;
  std::vector<LayerRun> layers_;
};

}  // namespace Platform
