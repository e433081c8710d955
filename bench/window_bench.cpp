// Frames drawn at 1280x720 on the machine's GL (Mesa's llvmpipe on a machine without a GPU,
// as under Xvfb), for the main menu and level 1 at each graphics quality. Each frame is read
// back, which waits for the drawing to finish, as a window's buffer swap does.

#include <string>

#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/renderer.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
  BenchGame game("window", 1280, 720);
  if (!game.opened()) {
    state.SkipWithError("no GL display");
    return;
  }
  const bool level = state.range(0) == 1;
  const int quality = static_cast<int>(state.range(1));
  state.SetLabel(std::string(level ? "level 1" : "main menu") + ", quality " +
                 std::to_string(quality));
  Platform::SceneManager::LoadScene(level ? "GamePlay" : "MainMenu");
  game.engine().Simulate(2.0);
  if (level) {
    // Past the briefing, as a player walking the yard sees it.
    if (Platform::GameObject* brief = game.engine().Find("LevelBrief")) brief->SetActive(false);
    Platform::Time::SetTimeScale(1.0);
    game.engine().Simulate(1.0);
  }
  game.engine().display().qualityLevel = quality;
  auto& renderer = game.engine().System<Platform::Renderer>();
  for (auto _ : state) {
    game.engine().Frame();
    benchmark::DoNotOptimize(renderer.ReadPixels());
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WindowFrame)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
