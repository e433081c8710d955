/*
 * Supplies an empty reflection list, as the class adds no fields.
 */
#include "gameplay/interaction/interactable_object.h"

#include "platform/reflect/type_builder.h"

void InteractableObject::Reflect(Platform::TypeBuilder<InteractableObject>&) {}
