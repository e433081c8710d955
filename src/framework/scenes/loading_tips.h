#pragma once
// The loading screen's hint line: each showing takes the next tip of the list, counted in the
// preferences, so a player sees them all in turn instead of the same line every time.

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Controllers {

class LoadingTips : public Platform::Component {
  COMPONENT(LoadingTips, Platform::Component)

 public:
  static constexpr std::string_view CounterKey = "LoadingTip";

  std::vector<std::string> Tips;
  Platform::Ref<Platform::Text> TipText;

 protected:
  void Awake() override;
};

}  // namespace MirelGames::Briskwork::Controllers
