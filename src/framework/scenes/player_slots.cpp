/*
 * Brings the saved player list up to the number of players.
 */
#include "framework/scenes/player_slots.h"

namespace MirelGames::Briskwork::Controllers {

void SizePlayersData(std::vector<PlayerData>& players, std::int32_t count) {
  // Also guards the unsigned conversion below, where -1 would become a huge size.
  if (count <= 0) return;
  const auto wanted = static_cast<std::size_t>(count);
  if (players.empty()) {
    players.assign(wanted, PlayerData(false));
    players.front().isUnlocked = true;
    return;
  }
  if (players.size() < wanted) players.resize(wanted, PlayerData(false));
}

}  // namespace MirelGames::Briskwork::Controllers
