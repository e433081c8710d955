// The save file of a record with 50 players: one save (serialize, scramble, write) and one load.
// The save is timed without fsync, whose cost is the disk's, not ours; a flushed save is shown
// for comparison.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "platform/core/engine.h"
#include "shared/shared_utils.h"

namespace {

using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::PlayerData;
using MirelGames::Briskwork::Controllers::SaveData;

class SaveBenchFolder {
 public:
  SaveBenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "save_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~SaveBenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An engine on a fresh folder and a record with 50 players as SaveData::Instance.
struct SaveBenchSetup {
  SaveBenchFolder folder;
  Platform::Engine engine{Platform::EngineSettings{.dataFolder = folder.path()}};

  SaveBenchSetup() {
    MirelGames::Shared::SharedUtils::ProjectID = 4242;
    SaveData::Instance = std::make_unique<SaveData>();
    SaveData& record = *SaveData::Instance;
    record.Coins = 123456;
    record.Level = 37;
    record.DailyRewardClaimTime = "05/01/2024 10:00:00";
    for (int i = 0; i < 50; ++i) record.PlayersData.emplace_back(i % 2 == 0);
  }
  ~SaveBenchSetup() { SaveData::Instance.reset(); }
};

void BM_SaveProgress(benchmark::State& state, Platform::Durability durability) {
  SaveBenchSetup setup;
  for (auto _ : state) {
    if (!Brisk_SaveSystem::SaveProgress(durability)) state.SkipWithError("save failed");
  }
}
BENCHMARK_CAPTURE(BM_SaveProgress, NoFlush, Platform::Durability::NoFlush)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SaveProgress, Flush, Platform::Durability::Flush)
    ->Unit(benchmark::kMicrosecond);

void BM_LoadProgress(benchmark::State& state) {
  SaveBenchSetup setup;
  if (!Brisk_SaveSystem::SaveProgress()) state.SkipWithError("save failed");
  for (auto _ : state) {
    Brisk_SaveSystem::LoadProgress();
    benchmark::DoNotOptimize(SaveData::Instance->Coins);
  }
}
BENCHMARK(BM_LoadProgress)->Unit(benchmark::kMicrosecond);

// A 100 MB legacy file (a valid record padded with spaces): refused by its size and set aside
// unread, instead of being parsed and converted.
void BM_LoadOversizedLegacyFile(benchmark::State& state) {
  SaveBenchSetup setup;
  const std::filesystem::path source = setup.folder.path() / "large.json";
  {
    std::ofstream out(source, std::ios::binary);
    out << R"({"Coins":5,"PlayersData":[)";
    for (int i = 0; i < 4'000'000; ++i) out << (i ? "," : "") << R"({"isUnlocked":true})";
    out << "]}" << std::string(16'000'000, ' ');
  }
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::create_hard_link(source, Brisk_SaveSystem::GetLegacySavePath());
    state.ResumeTiming();
    Brisk_SaveSystem::LoadProgress();
    state.PauseTiming();
    for (const char* suffix : {".damaged", ".damaged.1", ".damaged.2"}) {
      std::filesystem::remove(Brisk_SaveSystem::GetLegacySavePath().string() + suffix);
    }
    state.ResumeTiming();
  }
  state.counters["file MB"] = static_cast<double>(std::filesystem::file_size(source)) / 1e6;
}
BENCHMARK(BM_LoadOversizedLegacyFile)->Unit(benchmark::kMicrosecond);

}  // namespace
