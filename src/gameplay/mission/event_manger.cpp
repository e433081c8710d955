/*
 * Registers the type with no fields or operations to expose.
 */
#include "gameplay/mission/event_manger.h"

#include "platform/reflect/type_builder.h"

void Event_Manger::Reflect(Platform::TypeBuilder<Event_Manger>&) {}
