// The save file under a writer killed at random moments: what is left must always load.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "platform/storage/atomic_file.h"
#include "save_system_fixture.h"

namespace MirelGames::Briskwork::Controllers {
namespace {

using SaveFileCrashTest = SaveSystemTest;

SaveData RecordWithPlayers(std::int32_t coins, int players, bool unlocked) {
  SaveData record;
  record.Coins = coins;
  record.Level = coins % 100;
  for (int i = 0; i < players; ++i) record.PlayersData.emplace_back(unlocked || i % 3 == 0);
  return record;
}

bool HasTemporary(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("SaveData.sav.tmp.")) return true;
  }
  return false;
}

// Saves the two records in turn until killed; never returns.
[[noreturn]] void SaveForever(const SaveData& first, const SaveData& second,
                              Platform::Durability durability) {
  Shared::SharedUtils::EnableLogs = false;
  for (int n = 0;; ++n) {
    *SaveData::Instance = n % 2 == 0 ? second : first;
    if (!Brisk_SaveSystem::SaveProgress(durability)) ::_exit(1);
  }
}

TEST_F(SaveFileCrashTest, KilledWriterAlwaysLeavesALoadableFile) {
  // The two records differ in every way a torn file could mix them up.
  const SaveData first = RecordWithPlayers(111, 200, false);
  const SaveData second = RecordWithPlayers(222222, 150, true);
  SaveData::Instance = std::make_unique<SaveData>(first);
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> waitMicroseconds(0, 10000);

  // At least kMinimumKills; more (up to kMaximumKills) only until some kill has caught the
  // writer mid-write and some has come after a finished save of the second record, so that the
  // run really tested something.
  constexpr int kMinimumKills = 150;
  constexpr int kMaximumKills = 600;
  int sawSecond = 0;
  int killedMidWrite = 0;
  int kills = 0;
  while (kills < kMinimumKills ||
         ((sawSecond == 0 || killedMidWrite == 0) && kills < kMaximumKills)) {
    // Half the writers flush, half do not: both must be atomic against a dying process.
    const auto durability =
        kills % 2 == 0 ? Platform::Durability::NoFlush : Platform::Durability::Flush;
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) SaveForever(first, second, durability);

    std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: a save failed";
    ++kills;
    if (HasTemporary(folder_)) ++killedMidWrite;

    sink_.Clear();
    SaveData::Instance = std::make_unique<SaveData>();
    Brisk_SaveSystem::LoadProgress();

    ASSERT_FALSE(sink_.Contains("Game save file is invalid or has been modified !"))
        << "kill " << kills;
    ASSERT_TRUE(sink_.Contains("Game save file successfully loaded from: ")) << "kill " << kills;
    const bool isFirst = *SaveData::Instance == first;
    const bool isSecond = *SaveData::Instance == second;
    ASSERT_TRUE(isFirst || isSecond) << "kill " << kills << ": Coins " << SaveData::Instance->Coins;
    if (isSecond) ++sawSecond;
    ASSERT_FALSE(HasTemporary(folder_)) << "loading removes what dead writers left";
  }
  EXPECT_GT(sawSecond, 0);
  EXPECT_GT(killedMidWrite, 0);
  RecordProperty("kills", kills);
  RecordProperty("killed_mid_write", killedMidWrite);
  RecordProperty("saw_second", sawSecond);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Controllers
