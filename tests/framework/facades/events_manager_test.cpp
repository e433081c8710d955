// The analytics facade forwards each event by name, initialised core or not.

#include <functional>
#include <string>
#include <vector>

#include "../framework_fixture.h"
#include "fake_mediation_core.h"
#include "framework/facades/events_manager.h"

namespace MirelGames::Briskwork::Testing {
namespace {

struct Forwarded {
  std::function<void()> send;
  // The text FakeMediationCore records for this event: the method name, then a space and the event
  // name if there is one.
  std::string call;
};

// Both tests run over this one list, so a new event added here is checked with and without a core.
std::vector<Forwarded> AllEvents() {
  return {
      {[] { EventsManager::PlayButtonEvent(); }, "PlayButtonEvent"},
      {[] { EventsManager::ShopOpenEvent(); }, "ShopOpenEvent"},
      {[] { EventsManager::ShopExitEvent(); }, "ShopExitEvent"},
      {[] { EventsManager::UnlockAllPanelOpenEvent(); }, "UnlockAllPanelOpenEvent"},
      {[] { EventsManager::UnlockAllPanelCloseEvent(); }, "UnlockAllPanelCloseEvent"},
      {[] { EventsManager::GenericDesignEvent("Rate_5"); }, "GenericDesignEvent Rate_5"},
      {[] { EventsManager::GenericProgressionStart("Level_1"); },
       "GenericProgressionStart Level_1"},
      {[] { EventsManager::GenericProgressionComplete("Level_1"); },
       "GenericProgressionComplete Level_1"},
      {[] { EventsManager::GenericProgressionFail("Level_1"); }, "GenericProgressionFail Level_1"},
  };
}

using EventsManagerTest = FrameworkTest;

TEST_F(EventsManagerTest, EveryEventReachesTheCoreEvenBeforeItIsInitialised) {
  // Created in the test body, after the fixture has cleared the registration, and unregistered
  // again when the test ends.
  FakeMediationCore core;
  core.initialized = false;
  for (const Forwarded& event : AllEvents()) {
    SCOPED_TRACE(event.call);
    core.calls.clear();
    event.send();
    EXPECT_EQ(core.calls, std::vector<std::string>{event.call});
  }
  // Successful forwarding writes nothing to the log, even though the core reports that it is not
  // initialised.
  EXPECT_TRUE(Lines().empty());
}

// No core is constructed here, so the registration is still the nullptr set by the fixture, and
// each event ends in the log line.
TEST_F(EventsManagerTest, WithoutACoreEachEventLogsThatNoInstanceIsAvailable) {
  for (const Forwarded& event : AllEvents()) {
    SCOPED_TRACE(event.call);
    log_.Clear();
    event.send();
    EXPECT_EQ(Lines(), std::vector<std::string>{"[Info] Tollgate: Instance Not Available !"});
  }
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
