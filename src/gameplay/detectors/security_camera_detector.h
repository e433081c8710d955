#pragma once
// A security camera's view cone, a trigger volume: the thief walking into it sounds the alarm,
// turns the cone red and loses the level two seconds later. The cone is drawn in yellow while
// it watches.
//
// By default the cone sees through walls, as level data written for it expects. With
// `requireLineOfSight` the camera sees the thief only when nothing solid lies on the straight
// line from its lens to the thief's head; it keeps looking while the thief stays in the cone.
// A camera that is switched off before the two seconds are over (blinded by spray) stops its
// alarm and fails nothing.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/physics/physics_types.h"
#include "platform/render/shape_renderer.h"

class SecurityCameraDetector : public Platform::Component {
  COMPONENT(SecurityCameraDetector, Platform::Component)

 public:
  static constexpr glm::vec4 kWatchingColor{1.0f, 0.92156863f, 0.015686275f, 0.3f};
  static constexpr glm::vec4 kAlarmedColor{1.0f, 0.0f, 0.0f, 0.3f};
  static constexpr double kLevelFailDelay = 2.0;  // seconds of game time after the alarm

  // ---- Fields, in the order of the scene data ----
  Platform::EventList<> actionToInvoke;          // run when the thief is seen
  Platform::Ref<Platform::ShapeRenderer> _mesh;  // the visible cone, taken on the first frame
  // Sees only along a clear line from `lens` (this object when none) to the thief's head.
  bool requireLineOfSight = false;
  Platform::Ref<Platform::Transform> lens;
  std::uint32_t sightBlockers = Platform::kDefaultRaycastLayers;  // what hides the thief

  // The alarm's end: the level is lost and the alarm stops.
  void WaitForLevelFail();
  bool alarmed() const { return alarmed_; }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerStay(Platform::Collider& other) override;

 private:
  void Look(Platform::Collider& other);
  bool CanSee(const Platform::Collider& thief) const;
  void SoundAlarm();
  void StopAlarm();

  bool alarmed_ = false;
};
