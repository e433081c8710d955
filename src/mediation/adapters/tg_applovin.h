#pragma once
// The AppLovin adapter slot of the core: no fields and no operations, and the core's _AppLovin
// is never filled.

#include "platform/core/component.h"

class TG_AppLovin final : public Platform::Component {
  COMPONENT(TG_AppLovin, Platform::Component)
};
