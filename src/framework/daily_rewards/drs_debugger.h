#pragma once
// The daily rewards' debug panel: moves the last claim back by half an hour, an hour or a day
// and opens the panel, to try the countdown and the 24 and 48 hour rules without waiting.

#include <array>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/reflect/enum_traits.h"

namespace Platform {
class Button;
}

namespace MirelGames::Briskwork::Controllers {

class DRSDebugger : public Platform::Component {
  COMPONENT(DRSDebugger, Platform::Component)

 public:
  enum class IntervalType : std::int32_t { Minutes = 30, Hour = 60, Day = 1440 };  // minutes

  Platform::Ref<Platform::Button> minutes;
  Platform::Ref<Platform::Button> hour;
  Platform::Ref<Platform::Button> day;
  Platform::Ref<Platform::Button> openDRS;

  void AddInterval(IntervalType type);

 protected:
  void Start() override;
};

}  // namespace MirelGames::Briskwork::Controllers

namespace Platform {

template <>
struct EnumTraits<MirelGames::Briskwork::Controllers::DRSDebugger::IntervalType> {
  using E = MirelGames::Briskwork::Controllers::DRSDebugger::IntervalType;
  static constexpr std::array entries{EnumEntry<E>{E::Minutes, "Minutes"},
                                      EnumEntry<E>{E::Hour, "Hour"}, EnumEntry<E>{E::Day, "Day"}};
};

}  // namespace Platform
