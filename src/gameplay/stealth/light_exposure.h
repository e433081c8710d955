#pragma once
// Whether the thief stands where a light reaches him: inside the range of a point light, inside
// the range and cone of a spot light (lamps, the street light), with nothing solid between the
// light and his head, or with his own torch on. The moon and the ambient light do not count:
// they are what darkness looks like.

#include <cstdint>

#include "platform/core/game_object.h"

bool ThiefStandsInLight(const Platform::GameObject& thief, std::uint32_t blockers);
