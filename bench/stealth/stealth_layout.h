#pragma once
// The stealth workload's level, made from its seeded 31-bit generator: the floor, 40 walls, 200
// furniture boxes, four waypoints per guard, the cameras and the trigger volumes. Guard g's
// waypoints do not depend on how many guards there are.

#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace StealthBench {

struct Box {
  glm::dvec3 centre;
  glm::dvec3 half;
};

struct SecurityCamera {
  glm::dvec3 position;
  glm::dvec3 facing;  // unit, toward the house centre at 1 m
};

struct StealthLayout {
  Box floor;
  std::vector<Box> walls;  // outer walls, interior walls, then partitions
  std::vector<Box> furniture;
  std::vector<std::array<glm::dvec2, 4>> waypoints;  // per guard, (x, z)
  std::vector<SecurityCamera> cameras;
  std::vector<Box> triggers;
};

constexpr unsigned kSeed = 12345;

StealthLayout GenerateLayout(int guards, int cameras, int triggers, unsigned seed = kSeed,
                             int furniture = 200);

}  // namespace StealthBench
