#pragma once
// A UI button that buys one real-money product (Purchase) or restores earlier purchases
// (Restore) through the in-app purchase controller. Each time it is enabled it fills its texts
// from the product's details and sets its one click listener.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/event_list.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {
class Text;
}

namespace MirelGames::Briskwork::Controllers {

class Brisk_InAppButton : public Platform::Component {
  COMPONENT(Brisk_InAppButton, Platform::Component)

 public:
  enum class ButtonTypes : std::int32_t { Purchase = 0, Restore = 1 };

  std::string ProductId;
  ButtonTypes ButtonType = ButtonTypes::Purchase;
  Platform::EventList<> OnPurchaseComplete;  // this button's purchase succeeded
  Platform::Ref<Platform::Text> TitleText;
  Platform::Ref<Platform::Text> DescriptionText;
  Platform::Ref<Platform::Text> PriceText;

  // The loader's click listener of ToggleButtonCanvas, kept so it is added once.
  Platform::ListenerId loaderListener = 0;

 protected:
  void OnEnable() override;

 private:
  void SetClick(std::function<void()> onClick);
  Platform::ListenerId clickListener_ = 0;
};

}  // namespace MirelGames::Briskwork::Controllers

namespace Platform {
template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::Brisk_InAppButton::ButtonTypes> {
  using E = MirelGames::Briskwork::Controllers::Brisk_InAppButton::ButtonTypes;
  static constexpr std::array entries{EnumEntry<E>{E::Purchase, "Purchase"},
                                      EnumEntry<E>{E::Restore, "Restore"}};
};
}  // namespace Platform
