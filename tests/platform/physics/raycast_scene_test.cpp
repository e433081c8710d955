// The nearest-first ray walk against a brute-force answer: RaycastAll, which lets Bullet visit
// every box the ray crosses, must have the same nearest hit as Raycast. The random scene mixes
// every shape, rotations, triggers, layers, falling and kinematic bodies (so both of the
// broadphase's trees hold colliders), rays that start inside colliders, rays along the axes
// and very short rays.

#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace Platform {
namespace {

class RandomRayScene : public PhysicsScene {
 protected:
  std::mt19937 random{20261223u};
  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  glm::vec3 InScene() { return {Uniform(-12, 12), Uniform(-3, 9), Uniform(-12, 12)}; }
  glm::quat AnyRotation() {
    return glm::angleAxis(Uniform(-3.2f, 3.2f),
                          glm::normalize(glm::vec3(Uniform(-1, 1), Uniform(-1, 1), 0.5f)));
  }

  void AddCollider(int index) {
    Engine::LoadBatch batch(engine);
    GameObject& object = engine.CreateObject("Collider" + std::to_string(index));
    shapes.push_back(&object);
    object.layer = std::array{0, 0, 9, 14, kIgnoreRaycastLayer}[Pick(5)];
    object.transform().localPosition = InScene();
    object.transform().localRotation = AnyRotation();
    switch (Pick(5)) {
      case 0:
      case 1:
        object.AddComponent<BoxCollider>().size = {Uniform(0.2f, 3), Uniform(0.2f, 3),
                                                   Uniform(0.2f, 3)};
        break;
      case 2:
        object.AddComponent<SphereCollider>().radius = Uniform(0.2f, 1.5f);
        break;
      case 3: {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = Uniform(0.2f, 0.8f);
        capsule.height = Uniform(0.5f, 3);
        capsule.direction = Pick(3);
        break;
      }
      default:
        object.AddComponent<MeshCollider>().primitive =
            std::array{ShapeType::Box, ShapeType::Sphere, ShapeType::Plane}[Pick(3)];
        object.transform().localScale = {Uniform(0.5f, 3), Uniform(0.5f, 3), Uniform(0.5f, 3)};
        break;
    }
    object.GetComponent<Collider>()->isTrigger = Pick(6) == 0;
    const int body = Pick(8);
    if (body == 0) object.AddComponent<Rigidbody>();  // falls and tumbles: stays in the moving tree
    if (body == 1) {
      object.AddComponent<Rigidbody>().isKinematic = true;
      kinematic.emplace_back(&object);
    }
  }

  RaycastQuery AnyRay() {
    RaycastQuery query;
    query.ray.origin = InScene();
    switch (Pick(4)) {
      case 0: {  // along an axis: the walk's parallel slabs
        glm::vec3 direction(0.0f);
        direction[Pick(3)] = Pick(2) == 0 ? 1.0f : -1.0f;
        query.ray.direction = direction;
        break;
      }
      case 1:  // from inside or on a collider, when there is one
        query.ray.origin = shapes[Pick(static_cast<int>(shapes.size()))]->transform().position();
        [[fallthrough]];
      default:
        query.ray.direction = glm::vec3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
        break;
    }
    query.maxDistance = std::array{0.05f, 3.0f, 30.0f, 1e6f}[Pick(4)];
    query.layerMask =
        std::array{kDefaultRaycastLayers, kAllLayers, LayerBit(9), ~LayerBit(14), 0u}[Pick(5)];
    query.triggers = std::array{QueryTriggerInteraction::UseGlobal, QueryTriggerInteraction::Ignore,
                                QueryTriggerInteraction::Collide}[Pick(3)];
    return query;
  }

  void Build(int count) {
    for (int i = 0; i < count; ++i) AddCollider(i);
  }
  // Moves the kinematic bodies a little and runs a fixed step; bodies at rest for a few steps
  // move to the broadphase's tree of still colliders.
  void Advance() {
    for (Ref<GameObject>& object : kinematic) {
      if (object) object->transform().localPosition += glm::vec3(0.1f, 0.0f, 0.05f);
    }
    Step();
  }

  // Raycast and the nearest of RaycastAll agree for many random rays.
  void ExpectNearestHitsAgree(int rays) {
    int hitCount = 0;
    for (int i = 0; i < rays; ++i) {
      const RaycastQuery query = AnyRay();
      SCOPED_TRACE(testing::Message()
                   << "ray " << i << " from " << query.ray.origin.x << "," << query.ray.origin.y
                   << "," << query.ray.origin.z << " dir " << query.ray.direction.x << ","
                   << query.ray.direction.y << "," << query.ray.direction.z << " length "
                   << query.maxDistance << " mask " << query.layerMask);
      const std::optional<RaycastHit> nearest = world().Raycast(query);
      const std::vector<RaycastHit> all = world().RaycastAll(query);
      ASSERT_EQ(nearest.has_value(), !all.empty());
      if (!nearest) continue;
      ++hitCount;
      const RaycastHit& expected = all.front();
      EXPECT_NEAR(nearest->distance, expected.distance, 1e-3f);
      // Two colliders may touch the ray at the same distance; either is the nearest.
      if (nearest->collider != expected.collider) {
        ASSERT_GT(all.size(), 1u);
        EXPECT_NEAR(all[1].distance, expected.distance, 1e-3f);
        continue;
      }
      EXPECT_EQ(nearest->gameObject, expected.gameObject);
      EXPECT_NEAR(glm::distance(nearest->point, expected.point), 0.0f, 2e-3f);
      EXPECT_NEAR(glm::dot(nearest->normal, expected.normal), 1.0f, 1e-2f);
    }
    // The scene is dense enough that many rays hit.
    EXPECT_GT(hitCount, rays / 5);
  }

  std::vector<GameObject*> shapes;
  std::vector<Ref<GameObject>> kinematic;
};

TEST_F(RandomRayScene, NearestHitIsTheBruteForceNearestOnAStillScene) {
  Build(300);
  world().SyncTransforms();
  ExpectNearestHitsAgree(1500);
}

TEST_F(RandomRayScene, NearestHitIsTheBruteForceNearestWhileBodiesMoveAndRest) {
  Build(300);
  for (int frame = 0; frame < 12; ++frame) {
    SCOPED_TRACE(frame);
    Advance();
    ExpectNearestHitsAgree(150);
  }
}

}  // namespace
}  // namespace Platform
