// Physics cost against the number of static colliders (the argument, 100 to 100,000): a ray
// cast, one character mover Move, one frame's fixed step with nothing moving, the first ray
// cast after a level loads, and adding then removing every collider.

#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace Platform;

constexpr double kStep = 1.0 / 64.0;

EngineSettings Settings() {
  EngineSettings settings;
  settings.clock = std::make_unique<SimulatedClock>(kStep);
  return settings;
}

// A floor and a cube of 0.5 m crates 3 m apart, `count` colliders in all (the floor is one).
void BuildCrateScene(Engine& engine, int count) {
  Engine::LoadBatch batch(engine);
  GameObject& floor = engine.CreateObject("Floor");
  floor.transform().localPosition = {0, -0.5f, 0};
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(count))));
  floor.AddComponent<BoxCollider>().size = {side * 3.0f + 20, 1, side * 3.0f + 20};
  int made = 1;
  for (int x = 0; x < side && made < count; ++x) {
    for (int y = 0; y < side && made < count; ++y) {
      for (int z = 0; z < side && made < count; ++z, ++made) {
        GameObject& crate = engine.CreateObject("Crate");
        crate.layer = (x + y + z) % 2 == 0 ? 0 : 9;
        crate.transform().localPosition = {x * 3.0f + 5, y * 3.0f + 2, z * 3.0f + 5};
        crate.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
      }
    }
  }
}

struct CrateLevel {
  explicit CrateLevel(int count) : engine(Settings()) {
    engine.time().fixedDeltaTime = kStep;
    engine.SetActiveScene(engine.CreateScene("Bench"));
    BuildCrateScene(engine, count);
  }
  Engine engine;
};

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->RangeMultiplier(10)->Range(100, 100000)->Unit(benchmark::kMicrosecond);
}

// A 40 m ray diagonally through the crates, against the default layers.
void BM_Raycast(benchmark::State& state) {
  CrateLevel level(static_cast<int>(state.range(0)));
  level.engine.Frame();
  const Ray ray{{0, 3, 0}, glm::normalize(glm::vec3(1, 0.3f, 1))};
  int hits = 0;
  for (auto _ : state) {
    const auto hit = Physics::Raycast(ray, 40.0f, kDefaultRaycastLayers);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(BM_Raycast)->Apply(Sizes);

// One frame's walk (3 m/s at 60 frames a second, pressed down) of a grounded mover on the
// floor, back and forth so it stays in the open.
void BM_CharacterMove(benchmark::State& state) {
  CrateLevel level(static_cast<int>(state.range(0)));
  GameObject& player = level.engine.CreateObject("Player");
  player.transform().localPosition = {2, 0.1f, 2};
  auto& mover = player.AddComponent<CharacterController>();
  mover.center = {0, 1, 0};
  level.engine.time().deltaTime = 1.0 / 60.0;
  for (int i = 0; i < 20; ++i) mover.Move({0, -0.05f, 0});  // land
  float direction = 1.0f;
  int frames = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mover.Move({direction * 0.05f, -0.066f, 0}));
    if (++frames % 40 == 0) direction = -direction;
  }
  state.counters["grounded"] = mover.isGrounded() ? 1 : 0;
}
BENCHMARK(BM_CharacterMove)->Apply(Sizes);

// A frame of the engine with one fixed step, where nothing moves; "per_collider" is each
// static collider's share.
void BM_FixedStepAtRest(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  CrateLevel level(count);
  level.engine.Frame();
  for (auto _ : state) level.engine.Frame();
  state.counters["per_collider"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedStepAtRest)->Apply(Sizes);

// The first ray cast after the level's colliders have joined the world (timed alone).
void BM_FirstRaycastAfterLoad(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Ray ray{{0, 3, 0}, glm::normalize(glm::vec3(1, 0.3f, 1))};
  for (auto _ : state) {
    std::optional<CrateLevel> level(std::in_place, count);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Physics::Raycast(ray, 40.0f, kDefaultRaycastLayers));
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    level.reset();
  }
}
BENCHMARK(BM_FirstRaycastAfterLoad)->Apply(Sizes)->UseManualTime()->Iterations(3);

// Loading a level's colliders into the world and unloading them again.
void BM_AddAndRemoveColliders(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    CrateLevel level(count);
    level.engine.UnloadAllScenes();
    level.engine.Frame();
  }
  state.counters["per_collider"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddAndRemoveColliders)->Apply(Sizes)->Iterations(1);

}  // namespace
