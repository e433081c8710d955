#pragma once
// The level designer's records of the players: one per playable character of the gameplay
// scene, one per entry of the player selection screen, and the reason shown when a level is lost.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/settings/generic_enums.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

struct PlayerAttributesGameplay {
  RECORD(PlayerAttributesGameplay)
  ::Platform::Ref<::Platform::GameObject> PlayerObject;
  // The character's on-screen controls, switched together (a canvas group's object for now).
  ::Platform::Ref<::Platform::GameObject> PlayerControls;

  // The object's name, or "No Player Assigned !".
  std::string GetPlayerName() const;
};

struct PlayerAttributes {
  RECORD(PlayerAttributes)
  std::string PlayerName;
  ::Platform::Ref<::Platform::GameObject> PlayerObject;  // the model shown while selected
  std::string PlayerInfo;                                // shown while locked; several lines
  std::vector<std::int32_t> Attributes;                  // each 0 to 100, shown as fill bars
  Generic::ItemPurchaseTypes PurchaseType = Generic::ItemPurchaseTypes::None;
  std::int32_t VirtualItemPrice = 0;                       // coins
  ::Platform::Ref<::Platform::GameObject> CurrencyButton;  // real-money purchase button
  std::int32_t LevelRequired = 0;  // highest unlocked level needed for LevelBased

  const std::string& GetPlayerName() const { return PlayerName; }
  bool LevelBasedUnlock() const;
  bool VirtualItemBasedUnlock() const;
  bool CurrencyBasedUnlock() const;
};

struct GameOverReason {
  RECORD(GameOverReason)
  std::string Icon;  // resource path of the sprite
  std::string Reason;
};

}  // namespace MirelGames::Briskwork::Controllers
