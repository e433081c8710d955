/*
 * Makes the daily rewards behave as if time had passed, by rewriting the saved claim time. Start
 * connects the four buttons; the three interval buttons go through AddInterval, which changes
 * DailyRewardClaimTime in the save record and then calls ShowRewardPanel twice. The fourth button
 * only opens the panel.
 */
#include "framework/daily_rewards/drs_debugger.h"

#include <string>

#include "framework/daily_rewards/daily_reward_system.h"
#include "framework/daily_rewards/date_time_text.h"
#include "framework/save_system/save_data.h"
#include "framework/scenes/screen_support.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

void DRSDebugger::Reflect(Platform::TypeBuilder<DRSDebugger>& type) {
  type.Field("minutes", &DRSDebugger::minutes)
      .Field("hour", &DRSDebugger::hour)
      .Field("day", &DRSDebugger::day)
      .Field("openDRS", &DRSDebugger::openDRS)
      .Operation("AddInterval", &DRSDebugger::AddInterval);
}

void DRSDebugger::Start() {
  const Platform::Ref<DRSDebugger> self(this);
  auto wire = [&](const Platform::Ref<Platform::Button>& button, auto action) {
    if (!button) return;
    // The Ref is tested when the button is pressed, so a press that finds the component gone does
    // nothing.
    button->onClick.AddListener([self, action] {
      if (!self) return;
      action(*self);
      if (auto system = DailyRewardSystem::Instance()) system->PlaySound(DRSSFX::Button);
    });
  };
  wire(minutes, [](DRSDebugger& d) { d.AddInterval(IntervalType::Minutes); });
  wire(hour, [](DRSDebugger& d) { d.AddInterval(IntervalType::Hour); });
  wire(day, [](DRSDebugger& d) { d.AddInterval(IntervalType::Day); });
  wire(openDRS, [](DRSDebugger&) {
    if (auto system = DailyRewardSystem::Instance()) system->ShowRewardPanel(true, false, false);
  });
}

void DRSDebugger::AddInterval(IntervalType type) {
  SaveData& save = Progress();
  // A claim time that does not parse is left as it is; the panel calls and the message below still
  // follow.
  if (const auto claimed = ParseDateTime(save.DailyRewardClaimTime)) {
    // The enumerator's value is the number of minutes: Day is 1440, so a claim at 10:00 on the 5th
    // becomes 10:00 on the 4th.
    save.DailyRewardClaimTime =
        FormatDateTime(*claimed - std::chrono::minutes{static_cast<int>(type)});
  }
  if (auto system = DailyRewardSystem::Instance()) {
    system->ShowRewardPanel(false, false, true);
    system->ShowRewardPanel(true, false, false);
  }
  Shared::SharedUtils::ShowMessage_Brisk(std::string(Platform::EnumName(type)) + " Interval Added");
}

}  // namespace MirelGames::Briskwork::Controllers
