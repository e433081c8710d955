#pragma once
// The save record keeps one entry per selectable player. When the number of players grows, the
// list grows with it; entries are never dropped, so a purchase is never forgotten.

#include <cstdint>
#include <vector>

#include "framework/save_system/player_data.h"

namespace MirelGames::Briskwork::Controllers {

// An empty list gets `count` entries with only the first unlocked; a shorter one is padded with
// locked entries; a longer one is left as it is.
void SizePlayersData(std::vector<PlayerData>& players, std::int32_t count);

}  // namespace MirelGames::Briskwork::Controllers
