#pragma once
// A clean process for each AdMob adapter test: a fresh engine on a simulated clock (its step can
// be raised to pass an hour quickly), an empty services script, mediation settings with AdMob
// unit ids for Google and known secrets elsewhere, a framework view whose ads switch and
// remove-ads purchase the test sets, the shared identity put back afterwards and the log
// captured. The adapter's notifications are traced as short words.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../../shared/shared_state.h"
#include "mediation/adapters/tg_admob.h"
#include "mediation/settings/tg_settings.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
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

class AdMobAdapterTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 20.0;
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
    std::filesystem::create_directories(root_ / "data");
    Platform::EngineSettings settings;
    auto clock = std::make_unique<Platform::SimulatedClock>(kStep);
    clock_ = clock.get();
    settings.clock = std::move(clock);
    settings.dataFolder = root_ / "data";
    engine_ = std::make_unique<Platform::Engine>(std::move(settings));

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
    engine_.reset();
    TGSettings::SetInstance(nullptr);
    MirelGames::Shared::ProjectSettingsLink::Install(previousLink_);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  Platform::Engine& engine() { return *engine_; }
  TGSettings& tg() { return *TGSettings::Instance(); }
  void SetScript(nlohmann::json script) {
    engine().System<Platform::ServiceProfile>().Set(std::move(script));
  }
  Platform::ServiceCallLog& calls() { return engine().System<Platform::ServiceCallLog>(); }
  std::size_t CallCount(std::string_view name) { return calls().CallsTo("admob", name).size(); }
  void Simulate(double seconds) { engine_->Simulate(seconds); }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void SetClockStep(double seconds) { clock_->SetStep(seconds); }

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

  int Count(std::string_view text) const {
    int n = 0;
    for (const Platform::LogLine& line : log_.Lines()) n += line.text == text ? 1 : 0;
    return n;
  }
  bool Logged(std::string_view text) const { return Count(text) > 0; }
  Platform::LogLevel LevelOf(std::string_view text) const {
    for (const Platform::LogLine& line : log_.Lines()) {
      if (line.text == text) return line.level;
    }
    ADD_FAILURE() << "not logged: " << text;
    return Platform::LogLevel::Error;
  }

  std::vector<std::string> events;
  FakeProjectSettings framework_;
  Platform::MemorySink log_;

 private:
  static std::filesystem::path MakeRoot() {
    std::random_device device;
    return std::filesystem::temp_directory_path() /
           ("admob_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
  }

  MirelGames::Shared::Testing::ScopedSharedState shared_;
  Platform::ScopedLogSink sinkScope_{log_};
  MirelGames::Shared::ProjectSettingsLink* previousLink_ = nullptr;
  std::filesystem::path root_ = MakeRoot();
  Platform::SimulatedClock* clock_ = nullptr;  // owned by the engine
  std::unique_ptr<Platform::Engine> engine_;
  std::vector<Platform::Subscription> subscriptions_;
};

}  // namespace MediationTesting
