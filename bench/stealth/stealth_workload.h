#pragma once
// The stealth workload run through the engine: the house's static boxes, a player circling on a
// character mover, guards that patrol their waypoints and chase the player with navigation
// agents, security cameras that cast a ray at a player in their view cone, and trigger volumes
// on the player's circle. Counters say how much work was done, for comparing engines.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "stealth/stealth_layout.h"

namespace StealthBench {

struct WorkloadOptions {
  int guards = 10;
  int cameras = 10;
  int triggers = 20;
  bool guardsCollide = false;  // guards collide with each other (never with the player)
};

// What the timed frames did.
struct WorkloadCounters {
  std::int64_t idleFrames = 0;     // frames whose scripts ran
  std::int64_t physicsFrames = 0;  // fixed steps
  int navPolys = 0;                // triangles of the detail mesh
  int navDetourPolys = 0;          // Detour's polygons
  std::int64_t paths = 0;          // path queries
  std::int64_t pathEmpty = 0;      // queries that found no full path
  std::int64_t legs = 0;           // patrol waypoints reached
  std::int64_t chaseGuardFrames = 0;
  int movingAtEnd = 0;  // guards faster than 0.1 m/s horizontally in the last frame
  std::int64_t rays = 0;
  std::int64_t los = 0;  // rays that saw the player
  std::int64_t triggerEnters = 0;
  std::int64_t triggerExits = 0;
  double playerLaps = 0.0;
  double playerRadius = 0.0;
  double playerHeight = 0.0;
};

// The one stats line, "stealth-stats key=value ...".
std::string StatsLine(const WorkloadOptions& options, const WorkloadCounters& counters, int frames,
                      double microsecondsPerFrame);

class StealthWorkload {
 public:
  explicit StealthWorkload(const WorkloadOptions& options);
  ~StealthWorkload();
  StealthWorkload(const StealthWorkload&) = delete;
  StealthWorkload& operator=(const StealthWorkload&) = delete;

  // Runs frames; the counters cover only frames run after ResetCounters.
  void RunFrames(int frames);
  void ResetCounters();
  WorkloadCounters counters() const;
  Platform::Engine& engine() { return engine_; }

  struct Tally;  // shared with the workload's components

 private:
  Platform::Engine engine_;
  std::unique_ptr<Tally> tally_;
  std::int64_t pathsAtReset_ = 0;
};

}  // namespace StealthBench
