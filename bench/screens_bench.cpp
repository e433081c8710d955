// The game's screens: loading each scene file, and one headless frame of the main menu and of
// the gameplay interface.

#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "platform/assets/scene_manager.h"

namespace {

const char* kScenes[] = {"SplashScreen",   "LoadingScreen",   "MainMenu",
                         "LevelSelection", "PlayerSelection", "GamePlay"};

void BM_LoadScene(benchmark::State& state) {
  BenchGame game("screens");
  const char* scene = kScenes[state.range(0)];
  state.SetLabel(scene);
  for (auto _ : state) {
    Platform::SceneManager::LoadScene(scene);  // outside a frame: at once
    state.PauseTiming();
    game.engine().Frame();  // Start runs and the old scene's memory goes
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
  BenchGame game("screens");
  const char* scene = state.range(0) == 0 ? "MainMenu" : "GamePlay";
  state.SetLabel(scene);
  Platform::SceneManager::LoadScene(scene);
  game.engine().Simulate(2.0);
  for (auto _ : state) game.engine().Frame();
}
BENCHMARK(BM_HeadlessFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
