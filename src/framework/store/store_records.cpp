/*
 * Registers the fields of the store's records for reflection and turns a currency value into the
 * word shown to the player. A virtual item holds two CurrencyData, price and goods; a currency
 * pack holds just the goods, since its price comes from billing.
 */
#include "framework/store/store_records.h"

#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_builder.h"

namespace MirelGames::Briskwork::Controllers {

void CurrencyData::Reflect(Platform::TypeBuilder<CurrencyData>& type) {
  type.Field("Currency", &CurrencyData::Currency, "Coins or Gems")
      .Field("Amount", &CurrencyData::Amount);
}

void VirtualItem::Reflect(Platform::TypeBuilder<VirtualItem>& type) {
  type.Field("Name", &VirtualItem::Name)
      .Field("Description", &VirtualItem::Description)
      .Field("Icon", &VirtualItem::Icon, "sprite")
      .Field("ItemToUse", &VirtualItem::ItemToUse, "the price")
      .Field("ItemToGive", &VirtualItem::ItemToGive, "what the player receives");
}

void CurrencyItem::Reflect(Platform::TypeBuilder<CurrencyItem>& type) {
  type.Field("Title", &CurrencyItem::Title)
      .Field("DisplayMessage", &CurrencyItem::DisplayMessage)
      .Field("Icon", &CurrencyItem::Icon, "sprite")
      .Field("Identifier", &CurrencyItem::Identifier, "billing product id")
      .Field("ItemToGive", &CurrencyItem::ItemToGive);
}

// The word is the enum's reflected name, so changing that name changes the dialog texts. It takes
// no amount, so one and many read the same.
std::string CurrencyWord(Generic::CurrencyTypes currency) {
  return std::string(Platform::EnumName(currency));
}

}  // namespace MirelGames::Briskwork::Controllers
