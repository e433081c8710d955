/*
 * Presses the debug buttons for minutes, hour and day and checks that the claim time in the save
 * record moves back by the matching amount. The fixture creates the save record first, then builds
 * the panel with its three buttons and runs one frame, after which an invoked click reaches the
 * debugger. Both tests then set the claim time through save() and read the result from the same
 * place.
 */
#include "framework/daily_rewards/drs_debugger.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "framework/daily_rewards/date_time_text.h"
#include "platform/ui/button.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::DRSDebugger;
using Controllers::FormatDateTime;
using Controllers::ParseDateTime;

class DRSDebuggerTest : public FrameworkTest {
 protected:
  DRSDebuggerTest() {
    game().InitializeGame();
    Platform::GameObject& panel = engine().CreateObject("DRSDebugger");
    debugger_ = &panel.AddComponent<DRSDebugger>();
    // Pairs of member pointer and object name let one loop create the three buttons and assign
    // each to its field.
    for (auto [field, name] :
         {std::pair{&DRSDebugger::minutes, "Minutes"}, std::pair{&DRSDebugger::hour, "Hour"},
          std::pair{&DRSDebugger::day, "Day"}}) {
      Platform::GameObject& object = engine().CreateObject(name);
      debugger_->*field = Platform::Ref<Platform::Button>(&object.AddComponent<Platform::Button>());
    }
    Step();  // Start wires the buttons
  }
  DRSDebugger* debugger_;
};

TEST_F(DRSDebuggerTest, EachButtonMovesTheLastClaimBackByItsInterval) {
  const auto claimed = *ParseDateTime("2026-12-25T12:00:00Z");
  save().DailyRewardClaimTime = FormatDateTime(claimed);
  const struct {
    Platform::Ref<Platform::Button> DRSDebugger::*button;
    int minutes;
    const char* log;
  } cases[] = {{&DRSDebugger::minutes, 30, "[Info] Briskwork: Minutes Interval Added"},
               {&DRSDebugger::hour, 60, "[Info] Briskwork: Hour Interval Added"},
               {&DRSDebugger::day, 1440, "[Info] Briskwork: Day Interval Added"}};
  // The same stored claim is moved three times, so the shifts add up: 30, 90, then 1530 minutes,
  // which ends at 2026-12-24T10:30:00Z.
  int back = 0;
  for (const auto& c : cases) {
    (debugger_->*c.button)->onClick.Invoke();
    back += c.minutes;
    EXPECT_EQ(ParseDateTime(save().DailyRewardClaimTime), claimed - std::chrono::minutes{back})
        << c.log;
    EXPECT_EQ(Count(c.log), 1);
  }
}

TEST_F(DRSDebuggerTest, NoClaimYetStaysNoClaim) {
  save().DailyRewardClaimTime.clear();
  // Calls the method directly; an empty text has no time to subtract from and must stay empty.
  debugger_->AddInterval(DRSDebugger::IntervalType::Day);
  EXPECT_TRUE(save().DailyRewardClaimTime.empty());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
