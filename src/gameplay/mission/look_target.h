#pragma once
// Keeps its object turned towards a target every frame (a guard's head, a sign that faces the
// player); without a target it stays as it is.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

class LookTarget : public Platform::Component {
  COMPONENT(LookTarget, Platform::Component)

 public:
  // ---- Fields, in the order of the scene data ----
  Platform::Ref<Platform::Transform> target;

  void Changeand_SetTarget(Platform::Ref<Platform::Transform> targetpoint);

 protected:
  void Update() override;
};
