/*
 * Gives the reflection system an empty description, since the component exposes nothing.
 */
#include "mediation/adapters/tg_applovin.h"

#include "platform/reflect/type_builder.h"

void TG_AppLovin::Reflect(Platform::TypeBuilder<TG_AppLovin>&) {}
