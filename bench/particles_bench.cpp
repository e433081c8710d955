// The particle emitter: one simulation step of a full emitter, and the billboard squares built
// for drawing it (the CPU side of a frame; the GL upload and draw are not included).

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/particle_drawer.h"

namespace {

// A steady emitter kept at `count` live particles.
Platform::ParticleSystem& FullEmitter(Platform::Engine& engine, int count) {
  Platform::ParticleSystem& system =
      engine.CreateObject("Emitter").AddComponent<Platform::ParticleSystem>();
  system.maxParticles = count;
  system.burstCount = count;
  system.lifetime = 1e6f;  // none die while measured
  system.Play();
  return system;
}

// "per_particle" is one particle's share of a step.
void BM_SimulateStep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Platform::Engine engine;
  Platform::ParticleSystem& system = FullEmitter(engine, count);
  for (auto _ : state) {
    system.Simulate(1.0f / 60.0f);
    benchmark::DoNotOptimize(system.particles().data());
  }
  state.counters["per_particle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SimulateStep)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_BuildQuads(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Platform::Engine engine;
  Platform::ParticleSystem& system = FullEmitter(engine, count);
  std::vector<Platform::ParticleVertex> vertices;
  for (auto _ : state) {
    vertices.clear();
    Platform::BuildParticleQuads(system, {1, 0, 0}, {0, 1, 0}, vertices);
    benchmark::DoNotOptimize(vertices.data());
  }
  state.counters["per_particle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildQuads)->Arg(200)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
