#pragma once
// A clean process for each consent or analytics test: the simulated services' engine (its own
// data folder, so a second engine on it is the app's next start), with the shared identity and
// the mediation library's static events put back afterwards.

#include <string>
#include <string_view>

#include "../../platform/services/simulated_services_fixture.h"
#include "../../shared/shared_state.h"
#include "mediation/consent/tg_app_tracking.h"
#include "mediation/consent/tg_inmobi_choice.h"
#include "mediation/consent/tg_privacy_consent.h"
#include "shared/shared_utils.h"

namespace MediationTesting {

using Platform::Testing::ParamName;

class MediationServicesTest : public Platform::Testing::SimulatedServicesTest {
 protected:
  MediationServicesTest() {
    ClearStaticEvents();
    MirelGames::Shared::SharedUtils::EnableLogs = true;
  }
  ~MediationServicesTest() override {
    StopEngine();
    ClearStaticEvents();
  }

  // The next start of the app; listeners of the last run do not carry over.
  void StartEngine() {
    StopEngine();
    ClearStaticEvents();
    SimulatedServicesTest::StartEngine();
  }

 private:
  static void ClearStaticEvents() {
    TG_PrivacyConsent::OnInitialized.Clear();
    TG_InMobiChoice::OnInitialized.Clear();
    TG_AppTracking::OnAuthorizationRequestCompleted.Clear();
  }

  MirelGames::Shared::Testing::ScopedSharedState shared_;
};

}  // namespace MediationTesting
