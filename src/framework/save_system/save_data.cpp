#include "framework/save_system/save_data.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "framework/save_system/brisk_save_system.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {
namespace {

SaveData& CurrentRecord() {
  if (!SaveData::Instance) {
    throw std::logic_error("SaveData::Instance is empty: load the progress before changing it");
  }
  return *SaveData::Instance;
}

// Sums and differences wrap around like the 32-bit counters they are, instead of overflowing.
std::int32_t Wrapped(std::int64_t value) {
  return static_cast<std::int32_t>(value);
}

void Add(std::int32_t SaveData::*balance, std::int32_t amount) {
  SaveData& record = CurrentRecord();
  record.*balance = Wrapped(std::int64_t{record.*balance} + amount);
  Brisk_SaveSystem::SaveProgress();
}

void Remove(std::int32_t SaveData::*balance, std::int32_t amount) {
  SaveData& record = CurrentRecord();
  const std::int64_t left = std::int64_t{record.*balance} - amount;
  if (left >= 0) record.*balance = Wrapped(left);
  Brisk_SaveSystem::SaveProgress();
}

// Formats a positive single-precision quotient the way the engine's custom numeric patterns
// "0", "0.0" and "0.00" do: the value is first rounded to 7 significant digits, and those digits
// are then rounded half away from zero. So 1.005f (stored as 1.00499999...) gives "1.01" where
// printf gives "1.00", and 2.5 with "0" gives "3". Meant for the quotients GetCoins makes (1 to
// about 2148), far from the limits of the 64-bit arithmetic below.
std::string FormatQuotient(float value, int decimals) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                     std::chars_format::scientific, 6);  // "d.dddddde+XX"
  const std::string_view text(buffer, written.ptr);
  const std::size_t e = text.find('e');

  std::int64_t digits = 0;  // the 7 significant digits as a whole number
  for (char c : text.substr(0, e)) {
    if (c != '.') digits = digits * 10 + (c - '0');
  }
  std::string_view exponentText = text.substr(e + 1);
  const bool negativeExponent = exponentText.front() == '-';
  exponentText.remove_prefix(1);  // to_chars always writes the exponent's sign
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  if (negativeExponent) exponent = -exponent;

  // value ~= digits * 10^(exponent - 6); we want value * 10^decimals, rounded half up.
  int shift = exponent - 6 + decimals;
  std::int64_t scaled = digits;
  for (; shift > 0; --shift) scaled *= 10;
  if (shift < 0) {
    std::int64_t divisor = 1;
    for (; shift < 0; ++shift) divisor *= 10;
    scaled = (scaled + divisor / 2) / divisor;
  }

  std::int64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  std::string result = std::to_string(scaled / unit);
  if (decimals > 0) {
    const std::string fraction = std::to_string(scaled % unit);
    result +=
        '.' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return result;
}

}  // namespace

void SaveData::Reflect(Platform::TypeBuilder<SaveData>& type) {
  type.Field("MusicVolume", &SaveData::MusicVolume, "0..1, default 1")
      .Field("SFXVolume", &SaveData::SFXVolume, "0..1, default 1")
      .Field("GraphicsQuality", &SaveData::GraphicsQuality, "quality level index, default 2")
      .Field("RemoveAds", &SaveData::RemoveAds, "false")
      .Field("UnlockLevels", &SaveData::UnlockLevels, "false")
      .Field("UnlockPlayers", &SaveData::UnlockPlayers, "false")
      .Field("Level", &SaveData::Level, "highest unlocked, one-based, default 1")
      .Field("Coins", &SaveData::Coins, "0")
      .Field("Gems", &SaveData::Gems, "0")
      .Field("PlayersData", &SaveData::PlayersData, "one per player, default empty")
      .Field("MirelAdsCounter", &SaveData::MirelAdsCounter, "0")
      .Field("MirelAdsConditionalCounter", &SaveData::MirelAdsConditionalCounter, "0")
      .Field("DailyRewardClaimTime", &SaveData::DailyRewardClaimTime, "empty")
      .Field("RewardDay", &SaveData::RewardDay, "one-based, default 1")
      .Field("PurchasedTransactions", &SaveData::PurchasedTransactions,
             "granted store transaction ids, default empty");
}

void SaveData::AddCoins(std::int32_t coinsAmount) {
  Add(&SaveData::Coins, coinsAmount);
}

void SaveData::RemoveCoins(std::int32_t coinsAmount) {
  Remove(&SaveData::Coins, coinsAmount);
}

void SaveData::AddGems(std::int32_t gemsAmount) {
  Add(&SaveData::Gems, gemsAmount);
}

void SaveData::RemoveGems(std::int32_t gemsAmount) {
  Remove(&SaveData::Gems, gemsAmount);
}

std::string SaveData::GetCoins() const {
  const std::int32_t coins = CurrentRecord().Coins;
  if (coins < 1000) return std::to_string(coins);

  float divisor = 1000.0f;
  std::string_view suffix = "K";
  if (coins > 999'999'999) {
    divisor = 1'000'000'000.0f;
    suffix = "B";
  } else if (coins > 999'999) {
    divisor = 1'000'000.0f;
    suffix = "M";
  }
  const int decimals = coins % 1000 == 0 ? 0 : (coins % 100 == 0 ? 1 : 2);
  return FormatQuotient(static_cast<float>(coins) / divisor, decimals) + std::string(suffix);
}

}  // namespace MirelGames::Briskwork::Controllers
