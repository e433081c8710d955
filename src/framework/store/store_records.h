#pragma once
// The store's design records: a price or payout (CurrencyData), an entry bought with in-game
// currency (VirtualItem) and a real-money currency pack (CurrencyItem).

#include <cstdint>
#include <string>

#include "framework/settings/generic_enums.h"
#include "platform/reflect/type_info.h"

namespace MirelGames::Briskwork::Controllers {

struct CurrencyData {
  RECORD(CurrencyData)

  CurrencyData() = default;
  CurrencyData(Generic::CurrencyTypes currency, std::int32_t amount)
      : Currency(currency), Amount(amount) {}

  Generic::CurrencyTypes Currency = Generic::CurrencyTypes::Coins;
  std::int32_t Amount = 0;
};

struct VirtualItem {
  RECORD(VirtualItem)

  std::string Name;
  std::string Description;
  std::string Icon;         // sprite
  CurrencyData ItemToUse;   // the price
  CurrencyData ItemToGive;  // what the player receives
};

struct CurrencyItem {
  RECORD(CurrencyItem)

  CurrencyItem() = default;
  CurrencyItem(std::string title, std::string description, std::string identifier,
               CurrencyData itemtogive)
      : Title(std::move(title)),
        DisplayMessage(std::move(description)),
        Identifier(std::move(identifier)),
        ItemToGive(itemtogive) {}

  std::string Title;
  std::string DisplayMessage;
  std::string Icon;        // sprite
  std::string Identifier;  // the billing product id
  CurrencyData ItemToGive;
};

// "Coins" or "Gems": the currency word of the store's messages.
std::string CurrencyWord(Generic::CurrencyTypes currency);

}  // namespace MirelGames::Briskwork::Controllers
