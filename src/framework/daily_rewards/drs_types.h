#pragma once
// The daily rewards' enumerations and design records.

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/event_list.h"
#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

// Coins are added to the balance; a collectible has no effect of its own (the day's custom
// action grants it).
enum class DailyRewardType : std::int32_t { Coins = 0, Collectible = 1 };
enum class RewardState : std::int32_t { Locked = 0, Available = 1, Claimed = 2 };
enum class DRSSFX : std::int32_t { Button = 0, Claim = 1 };

// One day of the list.
struct DRSData {
  RECORD(DRSData)

  DRSData() = default;
  // A copy carries the designer's calls of customAction; run-time listeners stay behind.
  DRSData(const DRSData& other);
  DRSData& operator=(const DRSData& other);

  std::string name;
  DailyRewardType type = DailyRewardType::Coins;
  std::string icon;  // sprite: resource path
  std::int32_t amount = 0;
  Platform::EventList<> customAction;  // raised when this day is claimed
};

// The fall-back time service's answer.
struct WebTime {
  RECORD(WebTime)
  std::string dateTime;
  std::string utcOffset;  // "+01:00" when the service says; none: dateTime is UTC
};

struct NotificationTxt {
  RECORD(NotificationTxt)
  std::string title;
  std::string description;
};

}  // namespace MirelGames::Briskwork::Controllers

namespace Platform {

template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::DailyRewardType> {
  using E = MirelGames::Briskwork::Controllers::DailyRewardType;
  static constexpr std::array entries{EnumEntry<E>{E::Coins, "Coins"},
                                      EnumEntry<E>{E::Collectible, "Collectible"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::RewardState> {
  using E = MirelGames::Briskwork::Controllers::RewardState;
  static constexpr std::array entries{EnumEntry<E>{E::Locked, "Locked"},
                                      EnumEntry<E>{E::Available, "Available"},
                                      EnumEntry<E>{E::Claimed, "Claimed"}};
};

template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::DRSSFX> {
  using E = MirelGames::Briskwork::Controllers::DRSSFX;
  static constexpr std::array entries{EnumEntry<E>{E::Button, "Button"},
                                      EnumEntry<E>{E::Claim, "Claim"}};
};

}  // namespace Platform
