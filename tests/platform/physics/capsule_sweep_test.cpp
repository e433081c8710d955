// Sweeps of an upright capsule (the character mover's shape) at boxes turned about the vertical
// are answered exactly, without Bullet's iterative convex cast: the capsule touches the box where
// the sweep stops and nowhere before, and Bullet's cast at the same box made of triangles (where
// Bullet answers alone, stopping a few millimetres early) agrees.

#include <random>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/mesh_collider.h"

namespace Platform {
namespace {

// The triangle copy of each box stands this far away along x.
constexpr float kCopyOffset = 100.0f;

// How far an upright capsule's inner segment (centre c, half length hs) is from the box.
float SegmentToBox(glm::vec3 c, float hs, const glm::quat& turn, glm::vec3 half) {
  float best = 1e9f;
  constexpr int kSamples = 128;
  for (int i = 0; i <= kSamples; ++i) {
    const glm::vec3 q = glm::inverse(turn) * (c + glm::vec3(0, hs * (2.0f * i / kSamples - 1), 0));
    best = std::min(best, glm::length(glm::max(glm::abs(q) - half, glm::vec3(0.0f))));
  }
  return best;
}

class CapsuleSweep : public PhysicsScene {
 protected:
  std::mt19937 random{20261225};
  float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(random);
  }

  // A box and its triangle copy, turned by `turn`.
  void AddBoxAndCopy(glm::vec3 centre, glm::vec3 size, const glm::quat& turn) {
    GameObject& box = AddBox("Box", centre, size);
    box.transform().localRotation = turn;
    Engine::LoadBatch batch(engine);
    GameObject& copy = engine.CreateObject("Copy");
    copy.transform().localPosition = centre + glm::vec3(kCopyOffset, 0, 0);
    copy.transform().localRotation = turn;
    copy.transform().localScale = size;
    copy.AddComponent<MeshCollider>().primitive = ShapeType::Box;
  }
};

TEST_F(CapsuleSweep, AgreesWithBulletsConvexCastAtTheSameBoxOfTriangles) {
  int hits = 0;
  int edgeOrCornerHits = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    // The last trial's boxes go.
    for (GameObject* object : engine.FindGameObjectsWithTag("Untagged")) engine.Destroy(*object);
    Step();
    const glm::vec3 size(Uniform(0.2f, 3), Uniform(0.2f, 3), Uniform(0.2f, 3));
    const float yaw = trial % 4 == 0 ? 0.0f : Uniform(0, 360);
    // Every fifth box leans too: Bullet's cast answers for it.
    const bool leaning = trial % 5 == 4;
    const glm::quat turn =
        glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
        glm::angleAxis(glm::radians(leaning ? Uniform(10, 60) : 0.0f), glm::vec3(1, 0, 0));
    AddBoxAndCopy({0, 0, 0}, size, turn);
    world().SyncTransforms();
    const float radius = Uniform(0.1f, 0.6f);
    const btCapsuleShape capsule(radius, Uniform(0.0f, 1.5f));
    // From a point on a sphere round the box toward a point near it, so many sweeps hit, some
    // on faces, some on edges and corners, some not at all.
    const glm::vec3 away =
        glm::normalize(glm::vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)));
    const glm::vec3 from = away * (glm::length(size) + 2.5f);
    const glm::vec3 to = glm::vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)) * size;
    const glm::vec3 shift(kCopyOffset, 0, 0);
    const auto exact = world().SweepConvex(capsule, from, to, nullptr);
    const auto cast = world().SweepConvex(capsule, from + shift, to + shift, nullptr);
    const float length = glm::distance(from, to);
    const float hs = capsule.getHalfHeight();
    auto gapAt = [&](float fraction) {
      return SegmentToBox(from + (to - from) * fraction, hs, turn, size * 0.5f) - radius;
    };
    // Clear of the box all the way up to where it stops.
    const float stop = exact ? exact->fraction : 1.0f;
    // Bullet's cast, which answers for a leaning box, is good to a few centimetres there.
    const float slack = leaning ? 5e-2f : 1e-3f;
    for (int i = 0; i < 200; ++i) ASSERT_GT(gapAt(stop * i / 200.0f), -slack) << i;
    if (!exact) {
      // Bullet may see a graze at the very end that is not there.
      if (cast) {
        EXPECT_GT(gapAt(1.0f), -slack);
      }
    } else {
      ++hits;
      // Touching there.
      EXPECT_LT(gapAt(stop), leaning ? slack : 2e-3f);
      EXPECT_GT(gapAt(stop), -slack);
      // Bullet's casts at a leaning box stray by centimetres from each other.
      if (leaning) continue;
      ASSERT_TRUE(cast);
      EXPECT_LE(cast->fraction * length, exact->fraction * length + 2e-3f);
      EXPECT_GE(cast->fraction * length, exact->fraction * length - 2e-2f);
      EXPECT_NEAR(glm::dot(exact->normal, cast->normal), 1.0f, 2e-2f);
      // The contact: a side touching a face or an upright edge does so along a line, where
      // only its horizontal place is one point.
      const glm::vec3 gap = exact->point + shift - cast->point;
      EXPECT_NEAR(glm::length(glm::vec2(gap.x, gap.z)), 0.0f, 3e-2f);
      if (std::abs(exact->normal.y) > 1e-2f) {
        EXPECT_NEAR(gap.y, 0.0f, 3e-2f);
      }
      int axesOff = 0;
      const glm::vec3 local = glm::inverse(turn) * exact->normal;
      for (int k = 0; k < 3; ++k) axesOff += std::abs(local[k]) > 1e-3f ? 1 : 0;
      edgeOrCornerHits += axesOff > 1 ? 1 : 0;
    }
  }
  // The sample reaches every kind of contact.
  EXPECT_GT(hits, 200);
  EXPECT_GT(edgeOrCornerHits, 30);
}

}  // namespace
}  // namespace Platform
