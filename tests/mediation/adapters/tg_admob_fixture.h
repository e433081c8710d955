#pragma once
// A clean process for each AdMob adapter test: a fresh engine on a simulated clock (its step can
// be raised to pass an hour quickly), an empty services script, mediation settings with AdMob
// unit ids for Google and known secrets elsewhere, a framework view whose ads switch and
// remove-ads purchase the test sets, the shared identity put back afterwards and the log
// captured. The adapter's notifications are traced as short words.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../../platform/services/simulated_services_fixture.h"
#include "../../shared/shared_state.h"
#include "mediation/adapters/tg_admob.h"
#include "mediation/settings/tg_settings.h"
#include "platform/core/game_object.h"
#include "shared/project_settings_link.h"
#include "shared/shared_utils.h"

namespace MediationTesting {

// The framework as the mediation settings see it: only the ads switch and the purchase matter.
class FakeProjectSettings final : public MirelGames::Shared::ProjectSettingsLink {
 public:
  bool adsEnabled = true;
  bool removeAds = false;

  std::int32_t ProjectID() const override { return 7; }
  MirelGames::Shared::Platforms Platform() const override {
    return MirelGames::Shared::Platforms::Google;
  }
  std::string Signature() const override { return "sig-never-shown-5a5a"; }
  std::string AppVersion() const override { return "1.0"; }
  void OverrideSharedData() override {}
  void OverrideProjectSettings(bool, bool, bool, bool) override {}
  void OverridePlacements(std::vector<Placement>) override {}
  std::optional<Placement> PlacementByName(MirelGames::Shared::PlacementNames) const override {
    return std::nullopt;
  }
  bool IsAdvertisementsEnabled() const override { return adsEnabled; }
  bool IsRemoveAdsPurchased() const override { return removeAds; }
};

class AdMobAdapterTest : public Platform::Testing::SimulatedServicesTest {
 protected:
  static constexpr std::string_view kSignature = "sig-never-shown-5a5a";
  static constexpr std::string_view kMediationKey = "medkey-never-shown-77";
  static constexpr std::string_view kAnalyticsSecret = "ga-secret-never-shown-42";

  static MirelGames::Tollgate::AdMobAdUnits Units() {
    MirelGames::Tollgate::AdMobAdUnits units;
    units.BannerId = "ca-app-pub-1/banner";
    units.AppOpenId = "ca-app-pub-1/appopen";
    units.MrecId = "ca-app-pub-1/mrec";
    units.InterstitialId = "ca-app-pub-1/interstitial";
    units.RewardedId = "ca-app-pub-1/rewarded";
    return units;
  }

  AdMobAdapterTest() {
    MirelGames::Shared::SharedUtils::EnableLogs = true;
    previousLink_ = MirelGames::Shared::ProjectSettingsLink::Installed();
    MirelGames::Shared::ProjectSettingsLink::Install(&framework_);

    auto tg = std::make_unique<TGSettings>();
    tg->Platform = MirelGames::Shared::Platforms::Google;
    TGSettings::AdMobIDs ids("ca-app-pub-1~app");
    ids.AdUnits = Units();
    tg->AdmobIDs_Google = ids;
    tg->UserSignature = std::string(kSignature);
    tg->MEDKEY_Google = std::string(kMediationKey);
    tg->GameAnalyticsIDs_Google =
        TGSettings::GameAnalyticsIDs("ga-game", std::string(kAnalyticsSecret));
    TGSettings::SetInstance(std::move(tg));
  }
  ~AdMobAdapterTest() override {
    subscriptions_.clear();
    StopEngine();
    TGSettings::SetInstance(nullptr);
    MirelGames::Shared::ProjectSettingsLink::Install(previousLink_);
  }

  TGSettings& tg() { return *TGSettings::Instance(); }
  std::size_t CallCount(std::string_view name) { return calls().CallsTo("admob", name).size(); }

  // The adapter on the core's object, started, with the SDK's start completed.
  TG_AdMob& MakeAdapter(bool initialize = true) {
    TG_AdMob& adapter = engine().CreateObject("Tollgate").AddComponent<TG_AdMob>();
    Trace(adapter);
    if (initialize) {
      adapter.Initialize();
      Simulate(1.0);
    }
    return adapter;
  }

  // Subscribes to every notification of the adapter.
  void Trace(TG_AdMob& a) {
    const std::pair<Platform::Event<>*, const char*> all[] = {
        {&a.OnNetworkInitializeSuccess, "ready"},
        {&a.OnAppOpenShowEvent, "appOpenShow"},
        {&a.OnAppOpenLoadSuccessEvent, "appOpenLoaded"},
        {&a.OnAppOpenLoadFailedEvent, "appOpenFailed"},
        {&a.OnAppOpenClosedEvent, "appOpenClosed"},
        {&a.OnMRECBannerShowEvent, "mrecShow"},
        {&a.OnMRECBannerHideEvent, "mrecHide"},
        {&a.OnMRECBannerDestroyEvent, "mrecDestroy"},
        {&a.OnMRECBannerLoadSuccessEvent, "mrecLoaded"},
        {&a.OnMRECBannerLoadFailedEvent, "mrecFailed"},
        {&a.OnMRECBannerClickedEvent, "mrecClicked"},
        {&a.OnBannerShowEvent, "bannerShow"},
        {&a.OnBannerHideEvent, "bannerHide"},
        {&a.OnBannerDestroyEvent, "bannerDestroy"},
        {&a.OnBannerLoadSuccessEvent, "bannerLoaded"},
        {&a.OnBannerLoadFailedEvent, "bannerFailed"},
        {&a.OnInterstitialShowEvent, "interstitialShow"},
        {&a.OnInterstitialCloseEvent, "interstitialClose"},
        {&a.OnInterstitialLoadSuccessEvent, "interstitialLoaded"},
        {&a.OnInterstitialLoadFailedEvent, "interstitialFailed"},
        {&a.OnRewardedShowEvent, "rewardedShow"},
        {&a.OnRewardedCloseEvent, "rewardedClose"},
        {&a.OnRewardedCompleteEvent, "rewardedComplete"},
        {&a.OnRewardedLoadSuccessEvent, "rewardedLoaded"},
        {&a.OnRewardedLoadFailedEvent, "rewardedFailed"},
    };
    for (const auto& [event, name] : all) {
      std::string word = name;
      subscriptions_.push_back(event->Subscribe([this, word] { events.push_back(word); }));
    }
  }

  std::vector<std::string> events;
  FakeProjectSettings framework_;

 private:
  MirelGames::Shared::Testing::ScopedSharedState shared_;
  MirelGames::Shared::ProjectSettingsLink* previousLink_ = nullptr;
  std::vector<Platform::Subscription> subscriptions_;
};

}  // namespace MediationTesting
