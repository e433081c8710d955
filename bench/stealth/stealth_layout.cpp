/*
 * Builds the level in a fixed order: walls, furniture, waypoints, cameras, triggers. Furniture and
 * waypoints draw from one shared Lcg, so the number and order of draws are part of the result, and
 * one more draw shifts everything drawn after it. Candidates that do not fit are redrawn,
 * furniture being tested against the partitions and waypoints against all walls and furniture.
 * Cameras and triggers use no random numbers.
 */
#include "stealth/stealth_layout.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace StealthBench {

namespace {

// s = (s * 1103515245 + 12345) mod 2^31, r = s / 2^31.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  double Next() {
    // State stays below 2^31 after the first step, so the product fits in 64 bits and the result
    // lies in [0, 1).
    state_ = (state_ * 1103515245u + 12345u) % (std::uint64_t(1) << 31);
    return static_cast<double>(state_) / 2147483648.0;
  }

 private:
  std::uint64_t state_;
};

// Compares in plan only, ignoring height. The box is widened by grow on every side, and a point
// exactly on that edge is not near.
bool Near(const std::vector<Box>& boxes, double x, double z, double grow) {
  for (const Box& b : boxes) {
    if (std::abs(b.centre.x - x) < b.half.x + grow && std::abs(b.centre.z - z) < b.half.z + grow)
      return true;
  }
  return false;
}

}  // namespace

StealthLayout GenerateLayout(int guards, int cameras, int triggers, unsigned seed,
                             int furnitureCount) {
  StealthLayout layout;
  layout.floor = {{0, -0.1, 0}, {20, 0.1, 20}};
  auto& walls = layout.walls;
  walls = {{{0, 1.5, -19.9}, {20, 1.5, 0.1}},
           {{0, 1.5, 19.9}, {20, 1.5, 0.1}},
           {{-19.9, 1.5, 0}, {0.1, 1.5, 19.8}},
           {{19.9, 1.5, 0}, {0.1, 1.5, 19.8}}};
  // Each interior line has a 2 m door in the middle of every 10 m span.
  constexpr double kCuts[] = {-19.8, -16, -14, -6, -4, 4, 6, 14, 16, 19.8};
  for (const double line : {-10.0, 0.0, 10.0}) {
    for (const bool alongX : {true, false}) {
      // Cuts are taken in pairs: k = 0 spans -19.8 to -16, giving middle -17.9 and half 1.9, and
      // the gap up to -14 is the door.
      for (int k = 0; k < 5; ++k) {
        const double a = kCuts[2 * k];
        const double b = kCuts[2 * k + 1];
        const double middle = (a + b) / 2;
        const double half = (b - a) / 2;
        walls.push_back(alongX ? Box{{middle, 1.5, line}, {half, 1.5, 0.1}}
                               : Box{{line, 1.5, middle}, {0.1, 1.5, half}});
      }
    }
  }
  std::vector<Box> partitions;
  constexpr int kPartitionRooms[6][2] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 0}, {2, 3}};
  for (int k = 0; k < 6; ++k) {
    const glm::dvec3 centre(-15 + 10 * kPartitionRooms[k][0], 1.5,
                            -15 + 10 * kPartitionRooms[k][1]);
    partitions.push_back({centre, k % 2 == 0 ? glm::dvec3(2, 1.5, 0.1) : glm::dvec3(0.1, 1.5, 2)});
  }
  walls.insert(walls.end(), partitions.begin(), partitions.end());

  Lcg random(seed);
  for (int i = 0; i < furnitureCount; ++i) {
    const int room = i % 16;
    const double x0 = -20 + 10 * (room % 4);
    const double z0 = -20 + 10 * (room / 4);
    while (true) {
      const double sx = 0.4 + 0.8 * random.Next();
      const double sy = 0.5 + 0.7 * random.Next();
      const double sz = 0.4 + 0.8 * random.Next();
      // Keeps the box 1.2 m inside its 10 m room: the centre ends at x0 + 8.8 - sx / 2 at most.
      const double cx = x0 + 1.2 + sx / 2 + random.Next() * (7.6 - sx);
      const double cz = z0 + 1.2 + sz / 2 + random.Next() * (7.6 - sz);
      // Keeps the player's circle clear, and a metre round every partition.
      if (std::abs(std::hypot(cx, cz) - 5) < 1.5 + 0.5 * std::hypot(sx, sz)) continue;
      bool byPartition = false;
      for (const Box& p : partitions) {
        byPartition = byPartition || (std::abs(p.centre.x - cx) < p.half.x + sx / 2 + 1 &&
                                      std::abs(p.centre.z - cz) < p.half.z + sz / 2 + 1);
      }
      if (byPartition) continue;
      layout.furniture.push_back({{cx, sy / 2, cz}, {sx / 2, sy / 2, sz / 2}});
      break;
    }
  }

  std::vector<Box> solid = walls;
  solid.insert(solid.end(), layout.furniture.begin(), layout.furniture.end());
  for (int g = 0; g < guards; ++g) {
    std::array<glm::dvec2, 4> points{};
    // w advances only when a point is accepted, so a guard gets four usable points however many
    // draws that takes.
    for (int w = 0; w < 4;) {
      const double x = -19 + 38 * random.Next();
      const double z = -19 + 38 * random.Next();
      if (!Near(solid, x, z, 0.8)) points[w++] = {x, z};
    }
    layout.waypoints.push_back(points);
  }

  constexpr int kOrder[16][2] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}, {0, 0}, {1, 0}, {2, 0}, {3, 0},
                                 {0, 1}, {3, 1}, {0, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}};
  constexpr double kCorners[4][2] = {{0.5, 0.5}, {9.5, 0.5}, {9.5, 9.5}, {0.5, 9.5}};
  for (int k = 0; k < cameras; ++k) {
    const auto& room = kOrder[k % 16];
    // k / 16 moves a room's next camera to another corner: camera 0 takes corner 0, camera 16
    // corner 1, and positions repeat only from camera 64.
    const auto& corner = kCorners[(k + k / 16) % 4];
    const glm::dvec3 position(-20 + 10 * room[0] + corner[0], 2.5, -20 + 10 * room[1] + corner[1]);
    layout.cameras.push_back({position, glm::normalize(glm::dvec3(0, 1, 0) - position)});
  }
  for (int k = 0; k < triggers; ++k) {
    // With zero triggers the loop does not run, so nothing divides by zero.
    const double angle = 2 * std::numbers::pi * k / triggers;
    layout.triggers.push_back({{5 * std::cos(angle), 1.0, 5 * std::sin(angle)}, {0.5, 1.0, 0.5}});
  }
  return layout;
}

}  // namespace StealthBench
