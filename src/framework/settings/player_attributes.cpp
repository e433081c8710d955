/*
 * Supplies the small decisions that hang off the player records and registers their fields by name
 * for reflection. The three unlock tests all derive from PurchaseType, so they stay consistent
 * with each other without a flag of their own.
 */
#include "framework/settings/player_attributes.h"

#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

using Generic::ItemPurchaseTypes;

// Falls back to a fixed text while PlayerObject is unset, so a caller can show the result without
// testing the reference first.
std::string PlayerAttributesGameplay::GetPlayerName() const {
  return PlayerObject ? PlayerObject->name : "No Player Assigned !";
}

void PlayerAttributesGameplay::Reflect(::Platform::TypeBuilder<PlayerAttributesGameplay>& type) {
  type.Field("PlayerObject", &PlayerAttributesGameplay::PlayerObject)
      .Field("PlayerControls", &PlayerAttributesGameplay::PlayerControls);
}

bool PlayerAttributes::LevelBasedUnlock() const {
  return PurchaseType == ItemPurchaseTypes::LevelBased;
}

// VirtualOrCurrencyItem satisfies this test and CurrencyBasedUnlock alike, so the two are not
// exclusive. With None, all three tests return false.
bool PlayerAttributes::VirtualItemBasedUnlock() const {
  return PurchaseType == ItemPurchaseTypes::VirtualItem ||
         PurchaseType == ItemPurchaseTypes::VirtualOrCurrencyItem;
}

bool PlayerAttributes::CurrencyBasedUnlock() const {
  return PurchaseType == ItemPurchaseTypes::CurrencyItem ||
         PurchaseType == ItemPurchaseTypes::VirtualOrCurrencyItem;
}

// The strings are separate from the member names, so renaming a member leaves its registered name
// unchanged until the string is edited too.
void PlayerAttributes::Reflect(::Platform::TypeBuilder<PlayerAttributes>& type) {
  type.Field("PlayerName", &PlayerAttributes::PlayerName)
      .Field("PlayerObject", &PlayerAttributes::PlayerObject)
      .Field("PlayerInfo", &PlayerAttributes::PlayerInfo, "shown while locked")
      .Field("Attributes", &PlayerAttributes::Attributes, "each 0 to 100")
      .Field("PurchaseType", &PlayerAttributes::PurchaseType)
      .Field("VirtualItemPrice", &PlayerAttributes::VirtualItemPrice, "coins")
      .Field("CurrencyButton", &PlayerAttributes::CurrencyButton)
      .Field("LevelRequired", &PlayerAttributes::LevelRequired, "for LevelBased");
}

void GameOverReason::Reflect(::Platform::TypeBuilder<GameOverReason>& type) {
  type.Field("Icon", &GameOverReason::Icon, "sprite resource path")
      .Field("Reason", &GameOverReason::Reason);
}

}  // namespace MirelGames::Briskwork::Controllers
