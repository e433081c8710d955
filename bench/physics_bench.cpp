// Physics query cost in a fixed scene: a ray cast among 1,000 colliders, and one character
// mover Move on a floor scattered with crates.

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace Platform;

// A floor and a 10 x 10 x 10 grid of 0.5 m crates, 3 m apart: 1,000 colliders in all.
void BuildCrateScene(Engine& engine) {
  engine.SetActiveScene(engine.CreateScene("Bench"));
  Engine::LoadBatch batch(engine);
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  floor.AddComponent<BoxCollider>().size = {100, 1, 100};
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 10; ++y) {
      for (int z = 0; z < 10; ++z) {
        if (x == 0 && y == 0 && z == 0) continue;  // the floor takes this one's place in the count
        GameObject& crate = engine.CreateObject("Crate");
        crate.layer = (x + y + z) % 2 == 0 ? 0 : 9;
        crate.transform().localPosition = {x * 3.0f + 5, y * 3.0f + 2, z * 3.0f + 5};
        crate.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
      }
    }
  }
}

// A 40 m ray diagonally through the grid, against the default layers.
void BM_RaycastAmong1000Colliders(benchmark::State& state) {
  Engine engine;
  BuildCrateScene(engine);
  engine.System<PhysicsWorld>().SyncTransforms();
  const Ray ray{{0, 3, 0}, glm::normalize(glm::vec3(1, 0.3f, 1))};
  int hits = 0;
  for (auto _ : state) {
    const auto hit = Physics::Raycast(ray, 40.0f, kDefaultRaycastLayers);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(BM_RaycastAmong1000Colliders)->Unit(benchmark::kMicrosecond);

// One frame's walk (3 m/s at 60 frames a second, pressed down) of a grounded mover on the
// floor of the same scene, back and forth so it stays in the open.
void BM_CharacterMove(benchmark::State& state) {
  Engine engine;
  BuildCrateScene(engine);
  GameObject& player = engine.CreateObject("Player");
  player.transform().localPosition = {2, 0.1f, 2};
  auto& mover = player.AddComponent<CharacterController>();
  mover.center = {0, 1, 0};
  engine.time().deltaTime = 1.0 / 60.0;
  for (int i = 0; i < 20; ++i) mover.Move({0, -0.05f, 0});  // land
  float direction = 1.0f;
  int frames = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mover.Move({direction * 0.05f, -0.066f, 0}));
    if (++frames % 40 == 0) direction = -direction;
  }
  state.counters["grounded"] = mover.isGrounded() ? 1 : 0;
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
