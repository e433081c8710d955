/*
 * Fills one store entry from its record and, for a real-money pack, wires it to the billing flow.
 * A tap on a pack raises the loader and then asks the in-app controller to buy; when the
 * Brisk_InAppButton on the same object reports completion, the pack is granted and the store's
 * balance labels are redrawn. An entry for a virtual item only gets its texts and icon here, and
 * the store manager adds its tap handler.
 */
#include "framework/store/brisk_store_button.h"

#include <string>

#include "framework/store/brisk_in_app_button.h"
#include "framework/store/brisk_in_app_controller.h"
#include "framework/store/brisk_store_manager.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

void Brisk_StoreButton::ButtonUI::Reflect(Platform::TypeBuilder<ButtonUI>& type) {
  type.Field("Name", &ButtonUI::Name)
      .Field("Icon", &ButtonUI::Icon)
      .Field("Price", &ButtonUI::Price);
}

void Brisk_StoreButton::Reflect(Platform::TypeBuilder<Brisk_StoreButton>& type) {
  type.Field("UIReferences", &Brisk_StoreButton::UIReferences)
      .Field("virtualData", &Brisk_StoreButton::virtualData, "set by the store")
      .Field("currencyData", &Brisk_StoreButton::currencyData, "set by the store")
      .Operation("OnPurchaseComplete", &Brisk_StoreButton::OnPurchaseComplete);
}

void Brisk_StoreButton::Initialize(const VirtualItem& data) {
  virtualData = data;
  if (UIReferences.Name) UIReferences.Name->text = data.Name;
  // An empty icon leaves the template's sprite in place.
  if (UIReferences.Icon && !data.Icon.empty()) UIReferences.Icon->sprite = data.Icon;
  if (UIReferences.Price) UIReferences.Price->text = std::to_string(data.ItemToUse.Amount);
}

void Brisk_StoreButton::Initialize(const CurrencyItem& data) {
  currencyData = data;
  if (UIReferences.Name) UIReferences.Name->text = data.Title;
  if (UIReferences.Icon && !data.Icon.empty()) UIReferences.Icon->sprite = data.Icon;
  auto* purchase = gameObject().GetComponent<Brisk_InAppButton>();
  if (!purchase) {
    Shared::SharedUtils::Log("The currency pack entry '" + gameObject().name +
                                 "' has no Brisk_InAppButton; it cannot be bought.",
                             Shared::SharedUtils::MessageSource::BRISK,
                             Shared::SharedUtils::MessageTypes::Error);
    // Name and icon are already set, but no tap handler or grant listener is added without the
    // purchase component.
    return;
  }
  purchase->ProductId = data.Identifier;
  // The price shown is the store's, once the catalogue is fetched.
  if (UIReferences.Price) {
    if (auto controller = Brisk_InAppController::Instance()) {
      // Element 2 is the currency code and price; it is empty while the product is not found, and
      // the template's text then stays.
      const std::string price = std::get<2>(controller->GetProductDetails(data.Identifier));
      if (!price.empty()) UIReferences.Price->text = price;
    }
  }
  if (auto* clickable = gameObject().GetComponent<Platform::Button>()) {
    clickable->onClick.RemoveAllListeners();
    const Platform::Ref<Brisk_InAppButton> button(purchase);
    // Added before the purchase listener so that the loader is raised first.
    clickable->onClick.AddListener([] {
      if (auto controller = Brisk_InAppController::Instance()) controller->ActivateLoader();
    });
    clickable->onClick.AddListener([button, identifier = data.Identifier] {
      auto controller = Brisk_InAppController::Instance();
      if (controller && button) controller->PurchaseProduct(identifier, button.Get());
    });
  }
  const Platform::Ref<Brisk_StoreButton> self(this);
  // Each call adds one more listener and none is removed here, so a pack entry must be initialized
  // once; after a second call, one payment would run the grant twice.
  purchase->OnPurchaseComplete.AddListener([self] {
    if (self) self->OnPurchaseComplete();
  });
}

void Brisk_StoreButton::OnPurchaseComplete() {
  if (auto controller = Brisk_InAppController::Instance()) {
    controller->PurchaseCurrencyPack(Brisk_InAppController::CurrencyPackMessage(currencyData),
                                     currencyData.ItemToGive);
  }
  if (Brisk_StoreManager::Instance) Brisk_StoreManager::Instance->UpdateCurrency();
}

}  // namespace MirelGames::Briskwork::Controllers
