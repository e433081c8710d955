#pragma once
// A clean process for each mediation test: a fresh engine on a simulated clock with empty
// assets and data folders, the framework's settings (logs and ads on) behind their link, a
// TGSettings record made by the test, the simulated services with their default script, no
// core and no listeners on the core's events; the shared identity is put back afterwards and
// the log captured.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../shared/shared_state.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "framework/settings/brisk_settings_link.h"
#include "mediation/consent/tg_inmobi_choice.h"
#include "mediation/consent/tg_privacy_consent.h"
#include "mediation/core/tollgate.h"
#include "mediation/mediation_types.h"
#include "mediation/settings/tg_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/service_profile.h"
#include "shared/mediation_core.h"
#include "shared/mediation_startup.h"
#include "shared/project_settings_link.h"
#include "support/log_lines.h"
#include "support/test_engine.h"

namespace TollgateTesting {

namespace Shared = MirelGames::Shared;
namespace Briskwork = MirelGames::Briskwork;
using MirelGames::Tollgate::BannerPositions;
using MirelGames::Tollgate::BannerSizes;
using MirelGames::Tollgate::MRECPositions;

class MediationTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 20.0;

  MediationTest() {
    ResetProcessState();
    engine_ = Platform::Testing::MakeSimulatedEngine(root_.path(), kStep);
    RegisterMediationTypes();
    Briskwork::Settings::InstallBriskSettingsLink();
    BriskSettings::Instance().EnableLogs = true;
    BriskSettings::Instance().EnableAdvertisements = true;
    Shared::SharedUtils::EnableLogs = true;
    auto settings = std::make_unique<TGSettings>();
    settings->NetworkPriority = {Shared::Networks::ADMOB};
    settings->AdmobIDs_Google = TGSettings::AdMobIDs("ca-app-pub-3940256099942544~3347511713");
    settings->AdmobIDs_Google->AdUnits = {.BannerId = "unit/banner",
                                          .AppOpenId = "unit/appopen",
                                          .MrecId = "unit/mrec",
                                          .InterstitialId = "unit/interstitial",
                                          .RewardedId = "unit/rewarded"};
    TGSettings::SetInstance(std::move(settings));
  }
  ~MediationTest() override {
    engine_.reset();
    ResetProcessState();
  }

  Platform::Engine& engine() { return *engine_; }
  TGSettings& tg() { return *TGSettings::Instance(); }
  void Script(nlohmann::json profile) {
    engine_->System<Platform::ServiceProfile>().Set(std::move(profile));
  }

  // A core on its own persistent object, as the game state object makes it.
  Tollgate& MakeCore() {
    Platform::GameObject& object = engine_->CreateObject("Tollgate");
    return object.AddComponent<Tollgate>();
  }
  // Initialize with no server lists, then run until the networks are ready.
  Tollgate& StartedCore() {
    Tollgate& core = MakeCore();
    core.Initialize(std::nullopt, std::nullopt);
    Simulate(3.0);
    return core;
  }

  // The app quits: the engine goes with every object on it.
  void Quit() { engine_.reset(); }

  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }

  // "[Info] text", "[Warning] text" or "[Error] text" per message.
  std::vector<std::string> Lines() const { return Platform::Testing::LevelledLines(log_); }
  int Count(std::string_view line) const { return Platform::Testing::CountLine(log_, line); }
  bool Logged(std::string_view text) const { return log_.Contains(text); }

  Platform::MemorySink log_;

 private:
  static void ResetProcessState() {
    BriskSettings::ResetInstance();
    TGSettings::SetInstance(nullptr);
    Briskwork::Controllers::SaveData::Instance.reset();
    Shared::MediationCore::Register(nullptr);
    Shared::MediationStartup::Install(nullptr);
    Shared::ProjectSettingsLink::Install(nullptr);
    for (Platform::Event<>* event :
         {&Tollgate::OnNetworksInitializeEvent, &Tollgate::OnAppOpenLoadSuccessEvent,
          &Tollgate::OnAppOpenShowEvent, &Tollgate::OnAppOpenLoadFailedEvent,
          &Tollgate::OnAppOpenClosedEvent, &Tollgate::OnInterstitialAdLoadSuccessEvent,
          &Tollgate::OnInterstitialAdLoadFailedEvent, &Tollgate::OnInterstitialAdShownEvent,
          &Tollgate::OnInterstitialAdClosedEvent, &Tollgate::OnRewardedVideoLoadSuccessEvent,
          &Tollgate::OnRewardedVideoLoadFailedEvent, &Tollgate::OnRewardedVideoOpenEvent,
          &Tollgate::OnRewardedVideoCompleteEvent, &Tollgate::OnRewardedVideoFailedEvent,
          &Tollgate::OnBannerAdLoadSuccessEvent, &Tollgate::OnBannerAdLoadFailedEvent,
          &Tollgate::OnBannerAdShowEvent, &Tollgate::OnBannerAdHideEvent,
          &Tollgate::OnBannerAdDestroyEvent, &Tollgate::OnMRECBannerAdLoadSuccessEvent,
          &Tollgate::OnMRECBannerAdLoadFailedEvent, &Tollgate::OnMRECBannerAdShowEvent,
          &Tollgate::OnMRECBannerAdHideEvent, &Tollgate::OnMRECBannerAdClickedEvent,
          &Tollgate::OnMRECBannerAdDestroyEvent,
          &TG_PrivacyConsent::OnInitialized, &TG_InMobiChoice::OnInitialized}) {
      event->Clear();
    }
  }
  Shared::Testing::ScopedSharedState shared_;
  Platform::ScopedLogSink sinkScope_{log_};
  Platform::Testing::TemporaryFolder root_{"mediation_tests"};
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace TollgateTesting
