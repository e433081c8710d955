// The stealth workload: the level its generator makes is the published one (to 2e-4), and a run
// through the engine does the same work as the reference engine's run.

#include <cmath>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "stealth/stealth_layout.h"
#include "stealth/stealth_workload.h"

namespace StealthBench {
namespace {

constexpr double kTolerance = 2e-4;  // the published file is rounded to 1e-4

void ExpectNear(const glm::dvec3& v, const nlohmann::json& j, const char* what, std::size_t i) {
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(v[k], j.at(k).get<double>(), kTolerance) << what << " " << i << " axis " << k;
}
void ExpectBoxes(const std::vector<Box>& boxes, const nlohmann::json& list, const char* what) {
  ASSERT_EQ(boxes.size(), list.size()) << what;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    ExpectNear(boxes[i].centre, list[i].at("c"), what, i);
    ExpectNear(boxes[i].half, list[i].at("h"), what, i);
  }
}

TEST(StealthLayout, TheGeneratorMakesThePublishedLevel) {
  std::ifstream file(STEALTH_LAYOUT_FILE);
  ASSERT_TRUE(file) << STEALTH_LAYOUT_FILE;
  const nlohmann::json published = nlohmann::json::parse(file);
  const StealthLayout layout = GenerateLayout(1000, 64, 20);
  ExpectBoxes({layout.floor}, nlohmann::json::array({published.at("floor")}), "floor");
  ExpectBoxes(layout.walls, published.at("walls"), "wall");
  ExpectBoxes(layout.furniture, published.at("furniture"), "furniture");
  ExpectBoxes(layout.triggers, published.at("triggers"), "trigger");
  const auto& waypoints = published.at("waypoints");
  ASSERT_EQ(layout.waypoints.size(), waypoints.size());
  for (std::size_t g = 0; g < waypoints.size(); ++g) {
    for (int w = 0; w < 4; ++w) {
      EXPECT_NEAR(layout.waypoints[g][w].x, waypoints[g][w][0].get<double>(), kTolerance) << g;
      EXPECT_NEAR(layout.waypoints[g][w].y, waypoints[g][w][1].get<double>(), kTolerance) << g;
    }
  }
  const auto& cameras = published.at("cameras");
  ASSERT_EQ(layout.cameras.size(), cameras.size());
  for (std::size_t k = 0; k < cameras.size(); ++k) {
    ExpectNear(layout.cameras[k].position, cameras[k].at("pos"), "camera", k);
    ExpectNear(layout.cameras[k].facing, cameras[k].at("dir"), "camera facing", k);
  }
  // Guard g's waypoints do not depend on how many guards there are.
  const StealthLayout few = GenerateLayout(10, 10, 20);
  for (int g = 0; g < 10; ++g) EXPECT_EQ(few.waypoints[g], layout.waypoints[g]);
}

TEST(StealthWorkload, TenGuardsDoTheReferenceRunsWork) {
  WorkloadOptions options;
  options.guards = 10;
  options.cameras = 10;
  options.triggers = 20;
  StealthWorkload workload(options);
  workload.RunFrames(120);
  workload.ResetCounters();
  workload.RunFrames(3000);
  const WorkloadCounters c = workload.counters();
  EXPECT_EQ(c.idleFrames, 3000);
  EXPECT_EQ(c.physicsFrames, 3000);
  // Recast with the reference's settings makes the same detail mesh.
  EXPECT_EQ(c.navPolys, 831);
  // The player's circle, the camera rays and the triggers are exact.
  EXPECT_EQ(c.rays, 5774);
  EXPECT_EQ(c.los, 4103);
  EXPECT_EQ(c.triggerEnters, 95);
  EXPECT_EQ(c.triggerExits, 95);
  EXPECT_NEAR(c.playerLaps, 4.770, 5e-4);
  EXPECT_NEAR(c.playerRadius, 5.005, 5e-3);
  EXPECT_NEAR(c.playerHeight, 0.902, 5e-3);
  // Guards follow paths of another path finder: the same work within a few per cent.
  EXPECT_NEAR(static_cast<double>(c.paths), 19306.0, 19306.0 * 0.05);
  EXPECT_NEAR(static_cast<double>(c.chaseGuardFrames), 19354.0, 19354.0 * 0.05);
  EXPECT_EQ(c.pathEmpty, 0);
  EXPECT_EQ(c.movingAtEnd, 10);
}

}  // namespace
}  // namespace StealthBench
