#pragma once
// What the save file keeps about one selectable player.

#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

struct PlayerData {
  RECORD(PlayerData)

  PlayerData() = default;
  explicit PlayerData(bool unlocked) : isUnlocked(unlocked) {}

  bool isUnlocked = false;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace MirelGames::Briskwork::Controllers
