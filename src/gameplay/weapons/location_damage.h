#pragma once
// Marks a body part of a character; a blow of an object tagged "Weapon" is taken by the
// character's own hit volume, so the part itself does nothing.

#include "platform/core/component.h"

class LocationDamage : public Platform::Component {
  COMPONENT(LocationDamage, Platform::Component)
};
