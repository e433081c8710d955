#pragma once
// One entry of the store panel: a virtual item bought with in-game currency, or a real-money
// currency pack bought through the Brisk_InAppButton on the same object.

#include "framework/store/store_records.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/reflect/type_info.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace MirelGames::Briskwork::Controllers {

class Brisk_StoreButton : public Platform::Component {
  COMPONENT(Brisk_StoreButton, Platform::Component)

 public:
  struct ButtonUI {
    RECORD(ButtonUI)

    Platform::Ref<Platform::Text> Name;
    Platform::Ref<Platform::Image> Icon;
    Platform::Ref<Platform::Text> Price;
  };

  ButtonUI UIReferences;
  VirtualItem virtualData;
  CurrencyItem currencyData;

  void Initialize(const VirtualItem& data);
  void Initialize(const CurrencyItem& data);
  // The currency pack was paid for: grants it.
  void OnPurchaseComplete();
};

}  // namespace MirelGames::Briskwork::Controllers
