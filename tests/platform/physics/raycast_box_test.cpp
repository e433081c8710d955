// Ray casts at boxes in every orientation agree with the boxes themselves: a hit lies on the
// surface where the ray passes from outside to inside, with the face's outward normal; a miss
// never passes through a box. Also with many colliders, where the broadphase is rebuilt.

#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"
#include "platform/physics/physics.h"

namespace Platform {
namespace {

using RaycastBoxScene = PhysicsScene;

// Whether the segment passes through the box, sampled every centimetre.
bool PassesThrough(const BoxCollider& box, glm::vec3 origin, glm::vec3 direction, float length) {
  for (float d = 0.0f; d <= length; d += 0.01f) {
    if (box.ContainsPoint(origin + direction * d)) return true;
  }
  return false;
}

TEST_F(RaycastBoxScene, HitsAndMissesAgreeWithTheBoxes) {
  std::mt19937 random(20261223u);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> extent(0.3f, 3.0f);
  int hits = 0;
  int misses = 0;
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    GameObject& object =
        AddBox("Box", {unit(random) * 2.0f, unit(random) * 2.0f, 6.0f + unit(random)},
               {extent(random), extent(random), extent(random)});
    object.transform().localRotation = glm::angleAxis(
        unit(random) * 3.14159f, glm::normalize(glm::vec3(unit(random), unit(random), 1.0f)));
    world().SyncTransforms();
    const auto& box = *object.GetComponent<BoxCollider>();
    const glm::vec3 origin{unit(random), unit(random), 0.0f};
    const glm::vec3 direction = glm::normalize(glm::vec3(unit(random), unit(random), 2.0f));
    constexpr float kLength = 20.0f;

    const auto hit = Physics::Raycast(origin, direction, kLength);
    if (hit) {
      ++hits;
      EXPECT_EQ(hit->gameObject, &object);
      EXPECT_NEAR(hit->distance, glm::distance(origin, hit->point), 1e-3f);
      EXPECT_FALSE(box.ContainsPoint(hit->point - direction * 2e-3f));
      EXPECT_TRUE(box.ContainsPoint(hit->point + direction * 2e-3f));
      EXPECT_NEAR(glm::length(hit->normal), 1.0f, 1e-4f);
      EXPECT_LT(glm::dot(hit->normal, direction), 0.0f);
      // The normal is one of the box's face normals.
      float best = 0.0f;
      for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)}) {
        best =
            std::max(best, std::abs(glm::dot(hit->normal, object.transform().rotation() * axis)));
      }
      EXPECT_NEAR(best, 1.0f, 1e-3f);
      // RaycastAll finds the same hit.
      const std::vector<RaycastHit> all = Physics::RaycastAll({origin, direction}, kLength);
      ASSERT_EQ(all.size(), 1u);
      EXPECT_NEAR(all[0].distance, hit->distance, 1e-4f);
    } else {
      ++misses;
      EXPECT_FALSE(PassesThrough(box, origin, direction, kLength));
      EXPECT_TRUE(Physics::RaycastAll({origin, direction}, kLength).empty());
    }
    engine.Destroy(object);
    Step();
  }
  // Both kinds were tried.
  EXPECT_GT(hits, 20);
  EXPECT_GT(misses, 20);
}

TEST_F(RaycastBoxScene, ARayFromInsideABoxDoesNotHitIt) {
  GameObject& inner = AddBox("Room", {0, 0, 0}, {4, 4, 4});
  inner.transform().localRotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  GameObject& wall = AddBox("Wall", {0, 0, 6}, {4, 4, 1});
  world().SyncTransforms();
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &wall);
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
}

TEST_F(RaycastBoxScene, AmongManyCollidersTheNearestHitIsFound) {
  // A row of crates along z behind a grid of others beside the ray; the nearest on the ray
  // wins whatever order the colliders came in.
  std::vector<GameObject*> onRay;
  for (int i = 9; i >= 0; --i)
    onRay.push_back(&AddBox("OnRay", {0, 0, 3.0f + 2.0f * i}, {1, 1, 1}));
  for (int x = 1; x <= 15; ++x) {
    for (int z = 0; z < 20; ++z) AddBox("Beside", {2.0f * x, 0, 1.0f * z}, {0.5f, 0.5f, 0.5f});
  }
  world().SyncTransforms();
  const auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, onRay.back());
  EXPECT_NEAR(hit->distance, 2.5f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 100.0f).size(), 10u);
  // Colliders that arrive later are found too.
  GameObject& nearer = AddBox("Nearer", {0, 0, 1.5f}, {1, 1, 0.2f});
  world().SyncTransforms();
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f)->gameObject, &nearer);
}

}  // namespace
}  // namespace Platform
