/*
 * Turns its object to face the target's current position on every update.
 */
#include "gameplay/mission/look_target.h"

#include <utility>

#include "platform/reflect/type_builder.h"

void LookTarget::Reflect(Platform::TypeBuilder<LookTarget>& type) {
  type.Field("target", &LookTarget::target)
      .Operation("Changeand_SetTarget", &LookTarget::Changeand_SetTarget);
}

void LookTarget::Update() {
  if (target) transform().LookAt(target->position());
}

// An empty reference is accepted: turning stops and the last orientation stays.
void LookTarget::Changeand_SetTarget(Platform::Ref<Platform::Transform> targetpoint) {
  target = std::move(targetpoint);
}
