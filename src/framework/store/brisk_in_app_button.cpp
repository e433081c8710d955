/*
 * Turns a click into a request to Brisk_InAppController, either a purchase of ProductId or a
 * restore. OnEnable picks the branch and hands a handler to SetClick. The controller answers a
 * purchase by invoking OnPurchaseComplete on the button it was given, when the grant falls to that
 * button.
 */
#include "framework/store/brisk_in_app_button.h"

#include <utility>

#include "framework/store/brisk_in_app_controller.h"
#include "framework/store/brisk_store_button.h"
#include "platform/core/game_object.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Controllers {

void Brisk_InAppButton::Reflect(Platform::TypeBuilder<Brisk_InAppButton>& type) {
  type.Field("ProductId", &Brisk_InAppButton::ProductId, "billing product id")
      .Field("ButtonType", &Brisk_InAppButton::ButtonType, "Purchase or Restore")
      .Field("OnPurchaseComplete", &Brisk_InAppButton::OnPurchaseComplete)
      .Field("TitleText", &Brisk_InAppButton::TitleText, "optional")
      .Field("DescriptionText", &Brisk_InAppButton::DescriptionText, "optional")
      .Field("PriceText", &Brisk_InAppButton::PriceText, "optional");
}

// clickListener_ holds the id of the last handler, 0 meaning none. Enabling the button three times
// therefore still leaves one handler from here.
void Brisk_InAppButton::SetClick(std::function<void()> onClick) {
  auto* clickable = gameObject().GetComponent<Platform::Button>();
  if (!clickable) return;
  if (clickListener_ != 0) clickable->onClick.RemoveListener(clickListener_);
  clickListener_ = clickable->onClick.AddListener(std::move(onClick));
}

void Brisk_InAppButton::OnEnable() {
  const Platform::Ref<Brisk_InAppButton> self(this);
  if (ButtonType == ButtonTypes::Restore) {
    SetClick([] {
      if (auto controller = Brisk_InAppController::Instance()) controller->RestorePurchases();
    });
    return;
  }
  if (auto controller = Brisk_InAppController::Instance()) {
    // Until the controller has its catalogue the details are empty strings, and the assigned texts
    // are blanked.
    const auto [title, description, price] = controller->GetProductDetails(ProductId);
    if (TitleText) TitleText->text = title;
    if (DescriptionText) DescriptionText->text = description;
    if (PriceText) PriceText->text = price;
  }
  // With a Brisk_StoreButton on the same object, no purchase handler is added here.
  if (ProductId.empty() || gameObject().GetComponent<Brisk_StoreButton>()) return;
  SetClick([self] {
    if (!self) return;
    auto controller = Brisk_InAppController::Instance();
    if (controller) controller->PurchaseProduct(self->ProductId, self.Get());
  });
}

}  // namespace MirelGames::Briskwork::Controllers
