#pragma once
// All of the player's progress: one process-wide record, written to the save file by
// Brisk_SaveSystem after every change.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/save_system/player_data.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

struct SaveData {
  RECORD(SaveData)

  // The current record: empty until the game creates and loads it.
  static inline std::unique_ptr<SaveData> Instance;

  // The file's keys are these names, in this order.
  float MusicVolume = 1.0f;  // 0..1
  float SFXVolume = 1.0f;    // 0..1
  std::int32_t GraphicsQuality = 2;
  bool RemoveAds = false;
  bool UnlockLevels = false;
  bool UnlockPlayers = false;
  std::int32_t Level = 1;  // highest unlocked level, one-based
  std::int32_t Coins = 0;
  std::int32_t Gems = 0;
  std::vector<PlayerData> PlayersData;  // one entry per selectable player, in player order
  std::int32_t MirelAdsCounter = 0;
  std::int32_t MirelAdsConditionalCounter = 0;
  std::string DailyRewardClaimTime;
  std::int32_t RewardDay = 1;  // next daily reward day, one-based
  // The store's transaction ids already granted: written in the same file as what they
  // granted, so a purchase offered again after a restart or a restore is not granted twice.
  std::vector<std::string> PurchasedTransactions;

  // These act on Instance, whichever record they are called on, and then save the file; they
  // throw std::logic_error when Instance is empty. The Remove operations change nothing when
  // the balance is too small, but save all the same.
  void AddCoins(std::int32_t coinsAmount);
  void RemoveCoins(std::int32_t coinsAmount);
  void AddGems(std::int32_t gemsAmount);
  void RemoveGems(std::int32_t gemsAmount);
  // The coin count of Instance as short display text: "999", "1.23K", "1.5K", "2M", "1B".
  std::string GetCoins() const;

  bool operator==(const SaveData&) const = default;
};

}  // namespace MirelGames::Briskwork::Controllers
