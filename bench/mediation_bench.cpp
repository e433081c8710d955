// The mediation core's start-up: from Tollgate.Initialize to the first app-open request reaching
// the ad SDK, with every simulated service answering at once (zero latency). Engine set-up and
// teardown are not timed; the frames the start-up needs (consent, the start routines' frame
// waits, the ad SDK's start, the loader overlay) are.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/settings/brisk_settings.h"
#include "framework/settings/brisk_settings_link.h"
#include "mediation/core/tollgate.h"
#include "mediation/mediation_types.h"
#include "mediation/settings/tg_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "shared/shared_utils.h"

namespace {

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mediation_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::create_directories(path_ / "data");
    // The app-open loader templates as shipped: the start-up instantiates one.
    const auto loader = std::filesystem::path("Resources/MirelGames/Tollgate/Loader");
    std::filesystem::create_directories(path_ / "assets" / loader);
    std::filesystem::copy(std::filesystem::path(THIEF_ASSETS_DIR) / loader,
                          path_ / "assets" / loader, std::filesystem::copy_options::recursive);
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The ad SDK has been asked for an app-open ad: the end of the start-up.
bool AppOpenRequested(const Platform::Engine& engine) {
  const Platform::ServiceCallLog* calls = engine.FindSystem<Platform::ServiceCallLog>();
  if (!calls) return false;
  for (const Platform::ServiceCall& call : calls->Calls()) {
    if (call.service == "admob" && call.name == "LoadAppOpenAd") return true;
  }
  return false;
}

void StartUpToFirstAppOpenRequest(benchmark::State& state) {
  RegisterMediationTypes();
  MirelGames::Briskwork::Settings::InstallBriskSettingsLink();
  MirelGames::Shared::SharedUtils::EnableLogs = true;  // the log lines are part of the work
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<BenchFolder>();
    Platform::EngineSettings settings;
    settings.clock = std::make_unique<Platform::SimulatedClock>(1.0 / 60.0);
    settings.assetsFolder = folder->path() / "assets";
    settings.dataFolder = folder->path() / "data";
    auto engine = std::make_unique<Platform::Engine>(std::move(settings));
    BriskSettings::ResetInstance();
    BriskSettings::Instance().EnableAdvertisements = true;
    auto tg = std::make_unique<TGSettings>();
    tg->NetworkPriority = {MirelGames::Shared::Networks::ADMOB};
    tg->AdmobIDs_Google = TGSettings::AdMobIDs("ca-app-pub-3940256099942544~3347511713");
    tg->AdmobIDs_Google->AdUnits.AppOpenId = "ca-app-pub-3940256099942544/9257395921";
    TGSettings::SetInstance(std::move(tg));
    engine->System<Platform::ServiceProfile>().Set(
        nlohmann::json{{"admob", {{"initLatency", 0.0}, {"appOpen", {{"latency", 0.0}}}}},
                       {"consent", {{"latency", 0.0}}},
                       {"analytics", {{"latency", 0.0}}}});
    Tollgate& core = engine->CreateObject("Tollgate").AddComponent<Tollgate>();
    state.ResumeTiming();

    core.Initialize(std::nullopt, std::nullopt);
    frames = 0;
    while (!AppOpenRequested(*engine) && frames < 600) {
      engine->Frame();
      ++frames;
    }

    state.PauseTiming();
    if (!AppOpenRequested(*engine)) state.SkipWithError("no app-open ad was requested");
    engine.reset();
    folder.reset();
    TGSettings::SetInstance(nullptr);
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(StartUpToFirstAppOpenRequest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
