#pragma once
// Sight lines of cameras and guards: whether anything solid lies between an eye and the thief.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/game_object.h"

// Where a watcher looks at the thief: the head pivot "CameraTarget" under the thief's object,
// or the object itself when it has none.
glm::vec3 ThiefHeadPosition(const Platform::GameObject& thief);

// True when the straight line from `eye` to the thief's head meets no collider on the layers
// of `blockers` other than the thief's own (triggers never block).
bool HasLineOfSight(const glm::vec3& eye, const Platform::GameObject& thief,
                    std::uint32_t blockers);
