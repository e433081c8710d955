/*
 * Registers no fields, since the shared names are compile-time constants.
 */
#include "gameplay/doors/constant_key.h"

#include "platform/reflect/type_builder.h"

void Constant_Key::Reflect(Platform::TypeBuilder<Constant_Key>&) {}
