/*
 * Registers a component that has no fields or operations of its own.
 */
#include "gameplay/weapons/location_damage.h"

#include "platform/reflect/type_builder.h"

void LocationDamage::Reflect(Platform::TypeBuilder<LocationDamage>&) {}
