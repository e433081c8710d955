#pragma once
// The spray can at a camera: its marker button shows while the thief is near the spot; spraying
// plays the particles for `StopParticletime` seconds, then shows the laptop behind and takes the
// spot and its marker away. It also drives the laptop's open animation and the hack button's
// pulse.

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/particles/particle_system.h"
#include "platform/tween/tween_handle.h"

class SprayMaker : public Platform::Component {
  COMPONENT(SprayMaker, Platform::Component)

 public:
  static constexpr float kPulseScale = 1.15f;
  static constexpr float kPulseSeconds = 0.4f;

  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::ParticleSystem> SprayParticle;
  Platform::Ref<Platform::GameObject> SprayParticleObject;
  Platform::Ref<Platform::GameObject> SprayLogo;            // the spray-here marker button
  Platform::Ref<Platform::GameObject> SprayLocationObject;  // with a collider: where to spray
  Platform::Ref<Platform::GameObject> Laptop;
  float StopParticletime = 2.0f;  // s of spraying
  Platform::Ref<Platform::GameObject> SprayCanvas;
  Platform::Ref<Platform::Animator> LaptopAnimator;
  Platform::Ref<Platform::GameObject> HackAnim;  // pulses while it waits for the hack

  void RunParticleSystem();
  void ActiveSprayLocationButton();
  void DeactiveSprayLocationButton();
  void SetTriggerLaptopanimatior();
  void StopAnimation();
  void PlayAnimation();

 private:
  Platform::Routine Spray();
  void Pulse(bool out);

  Platform::TweenHandle pulse_;
  glm::vec3 restScale_{1.0f};
};
