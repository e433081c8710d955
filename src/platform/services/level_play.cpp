/*
 * Simulates an ad SDK with banner, interstitial and rewarded formats, whose outcomes and timings
 * come from the services script. Requests are logged and their results queued with Schedule;
 * OnAfterRoutines delivers what is due and then moves the full-screen ad on screen one step
 * further. Interstitial and rewarded ads share the single showing_ slot, so one at most is up,
 * while the banner has its own state and a generation number that voids outdated loads. Init has
 * to finish before a load can succeed, and a format has to be loaded before it can be shown.
 */
#include "platform/services/level_play.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/services/banner_overlay.h"
#include "platform/services/levelplay_ad_overlay.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/script_section.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

// Defaults handed to the script reads below. The latencies, lengths and delays are seconds of
// unscaled time; the last two before the screen width are amounts.
constexpr double kDefaultInitLatency = 0.5;
constexpr double kDefaultLatency = 1.0;
constexpr double kDefaultCloseAfter = 3.0;
constexpr double kDefaultRewardedCloseAfter = 1.0;
constexpr double kDefaultVideoLength = 5.0;
constexpr double kDefaultCloseEarlyAfter = 2.0;
constexpr double kDefaultRetryAfter = 5.0;
constexpr double kDefaultRewardAmount = 10.0;
constexpr double kDefaultRevenue = 0.0015;
constexpr int kScreenWidthDp = 360;

// The SDK's error codes.
constexpr int kNotStarted = 508;
constexpr int kNoFill = 509;
constexpr int kInternal = 510;
constexpr int kShowFailed = 520;

const char* Flag(bool value) {
  return value ? "true" : "false";
}

// These names go into the ad info and the impression data. Script sections and log entries use
// LevelPlayFormatKey instead, so a change here does not rename a script key.
const char* AdUnitName(LevelPlayFormat format) {
  switch (format) {
    case LevelPlayFormat::Banner:
      return "banner";
    case LevelPlayFormat::Interstitial:
      return "interstitial";
    case LevelPlayFormat::Rewarded:
      return "rewarded_video";
  }
  return "unknown";
}

const nlohmann::json& Section(Engine& engine) {
  return engine.System<ServiceProfile>().Section(LevelPlay::kService);
}

// The format's part of the "levelplay" section; an empty object when the script has none.
const nlohmann::json& FormatScript(Engine& engine, LevelPlayFormat format) {
  return ScriptSection(LevelPlay::kService, Section(engine)).Object(LevelPlayFormatKey(format));
}

std::string ScriptName(LevelPlayFormat format) {
  return std::string(LevelPlay::kService) + "." + LevelPlayFormatKey(format);
}

}  // namespace

LevelPlay::LevelPlay(Engine& engine) : engine_(engine) {}

LevelPlay::~LevelPlay() = default;

LevelPlay& LevelPlay::Instance() {
  return Engine::Current().System<LevelPlay>();
}

void LevelPlay::Record(std::string_view name, std::vector<ServiceArg> args) {
  engine_.System<ServiceCallLog>().Record(kService, name, std::move(args));
}

void LevelPlay::Schedule(double delay, std::function<void()> deliver) {
  // The due time is absolute, so it is fixed at the moment of the call. A delay of 0 still goes
  // through the queue, which keeps event handlers from running inside the request that caused
  // them.
  pending_.Add(engine_.time().unscaledTime + delay, std::move(deliver));
}

// ---- Set-up ----

void LevelPlay::SetConsent(bool consent) {
  consent_ = consent;
  Record("SetConsent", {{"consent", Flag(consent)}});
}

void LevelPlay::SetMetaData(std::string_view key, std::string_view value) {
  Record("SetMetaData", {{"key", std::string(key)}, {"value", std::string(value)}});
  // Each key is kept once: a second value for a key overwrites the first in place, and a new key
  // goes to the end.
  for (auto& [k, v] : metaData_) {
    if (k == key) {
      v = value;
      return;
    }
  }
  metaData_.emplace_back(key, value);
}

std::optional<std::string> LevelPlay::MetaData(std::string_view key) const {
  for (const auto& [k, v] : metaData_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

void LevelPlay::ShouldTrackNetworkState(bool track) {
  Record("ShouldTrackNetworkState", {{"track", Flag(track)}});
}

void LevelPlay::ValidateIntegration() {
  Record("ValidateIntegration");
  LogInfo("LevelPlay: integration validated: every mediated adapter and its SDK are present.");
}

void LevelPlay::LaunchTestSuite() {
  Record("LaunchTestSuite");
  if (!initialized_) {
    LogWarning("LevelPlay: the test suite opens only after the SDK has started.");
    return;
  }
  testSuiteOpen_ = true;
}

void LevelPlay::Init(std::string_view appKey) {
  Record("Init", {{"appKey", std::string(appKey), true}});
  // A repeated Init is logged but changes nothing, so the initialization event is scheduled once.
  // An empty key returns before initStarted_ is set, which leaves a later Init with a real key
  // free to start the SDK.
  if (initStarted_) return;
  if (appKey.empty()) {
    LogWarning("LevelPlay: Init was given an empty app key; the SDK does not start.");
    return;
  }
  initStarted_ = true;
  const double latency =
      ScriptSection(kService, Section(engine_)).Seconds("initLatency", kDefaultInitLatency);
  Schedule(latency, [this] {
    // Set before the event, so that a listener can start loading from its handler. Loads requested
    // during the start latency are still answered with the not-started error.
    initialized_ = true;
    onSdkInitializationCompletedEvent.Invoke();
    LoadRewarded();  // the SDK loads rewarded videos by itself once started
  });
}

void LevelPlay::OnApplicationPause(bool paused) {
  appPaused_ = paused;
  Record("OnApplicationPause", {{"paused", Flag(paused)}});
}

// ---- Answers ----

LevelPlayAdInfo LevelPlay::AdInfo(LevelPlayFormat format) const {
  // The network, country and CPM text are shared by all formats and read from the script at each
  // call; only the ad unit name depends on the format.
  const ScriptSection script(kService, Section(engine_));
  return {AdUnitName(format), script.String("adNetwork", "ironSource"),
          script.String("country", "US"), script.String("encryptedCPM", "1.25")};
}

LevelPlay::LoadAnswer LevelPlay::ScriptedLoad(LevelPlayFormat format) {
  const ScriptSection script(ScriptName(format), FormatScript(engine_, format));
  LoadAnswer answer;
  answer.latency = script.Seconds("latency", kDefaultLatency);
  const std::string outcome = script.Choice("load", "fill", {"fill", "noFill", "error"});
  if (!initialized_) {
    answer.error = {kNotStarted, "The SDK is not started: call Init first."};
    answer.latency = 0.0;
  } else if (outcome == "fill") {
    answer.info = AdInfo(format);
  } else if (outcome == "noFill") {
    answer.error = {kNoFill, "No fill"};
  } else {
    answer.error = {kInternal, script.String("errorMessage", "Internal error.")};
  }
  return answer;
}

void LevelPlay::ImpressionOf(const LevelPlayAdInfo& info) {
  const ScriptSection script(kService, Section(engine_));
  LevelPlayImpressionData data;
  data.adUnit = info.adUnit;
  data.adNetwork = info.adNetwork;
  data.country = info.country;
  data.revenue = script.Amount("revenue", kDefaultRevenue);
  // Repeats the four fields above as one JSON text, so a listener can forward the whole record
  // without building it.
  data.allData = nlohmann::json{
      {"adUnit", data.adUnit},
      {"adNetwork", data.adNetwork},
      {"country", data.country},
      {"revenue",
       data.revenue}}.dump();
  onImpressionDataReadyEvent.Invoke(data);
}

// ---- Banner ----

std::pair<int, int> LevelPlay::ScreenSize(const LevelPlayBannerSize& size) {
  if (!size.IsAdaptive()) return {size.Width(), size.Height()};
  // An adaptive size takes the custom width when it is positive, so 320 stays 320 and 0 becomes
  // 360. The height comes from the size either way.
  const int width = size.CustomWidth() > 0 ? size.CustomWidth() : kScreenWidthDp;
  return {width, size.Height()};
}

void LevelPlay::LoadBanner(const LevelPlayBannerSize& size, LevelPlayBannerPosition position) {
  Record("LoadBanner", {{"size", size.Description()},
                        {"width", std::to_string(size.Width())},
                        {"height", std::to_string(size.Height())},
                        {"adaptive", Flag(size.IsAdaptive())},
                        {"customWidth", std::to_string(size.CustomWidth())},
                        {"respectAndroidCutouts", Flag(size.RespectsAndroidCutouts())},
                        {"position", LevelPlayBannerPositionName(position)}});
  // The previous banner leaves the screen at once, even if the new load fails later. The new one
  // starts hidden and appears only through DisplayBanner.
  bannerOverlay_.reset();
  banner_ = Banner{size, position, false, false};
  // Ties the delivery to this request. If a first load holds 1 and a second call raises the
  // counter to 2, the first delivery sees the mismatch and raises neither event.
  const std::uint64_t generation = ++bannerGeneration_;
  LoadAnswer answer = ScriptedLoad(LevelPlayFormat::Banner);
  Schedule(answer.latency, [this, generation, answer] {
    if (generation != bannerGeneration_ || !banner_) return;  // replaced or destroyed meanwhile
    if (!answer.info) {
      // Without a banner, DisplayBanner has nothing to show until LoadBanner is called again.
      banner_.reset();
      onBannerAdLoadFailedEvent.Invoke(answer.error);
      return;
    }
    banner_->loaded = true;
    onBannerAdLoadedEvent.Invoke(*answer.info);
  });
}

void LevelPlay::DisplayBanner() {
  Record("DisplayBanner");
  // A call before the load has finished is not remembered, so the caller has to display after the
  // loaded event. A banner already visible is left alone, which avoids a second impression;
  // showing it again after HideBanner counts as a new one.
  if (!banner_ || !banner_->loaded || banner_->visible) return;
  banner_->visible = true;
  ShowBannerOverlay();
  ImpressionOf(AdInfo(LevelPlayFormat::Banner));
}

void LevelPlay::ShowBannerOverlay() {
  // Needs banner_ to be set, which DisplayBanner has checked. BOTTOM anchors the overlay at the
  // bottom centre, and other positions at the top centre.
  const auto [width, height] = ScreenSize(banner_->size);
  BannerOverlay::Placement placement;
  placement.sizeDp = {static_cast<float>(width), static_cast<float>(height)};
  placement.anchor = banner_->position == LevelPlayBannerPosition::BOTTOM ? glm::vec2(0.5f, 0.0f)
                                                                          : glm::vec2(0.5f, 1.0f);
  bannerOverlay_ = std::make_unique<BannerOverlay>(
      engine_, "LevelPlayBanner", "LevelPlay", LevelPlayFormatTitle(LevelPlayFormat::Banner),
      banner_->size.Description(), placement, [this] { ClickBanner(); });
}

void LevelPlay::HideBanner() {
  Record("HideBanner");
  if (!banner_) return;
  // Only visibility is lost: the loaded flag stays, so DisplayBanner can bring the banner back
  // without another load.
  banner_->visible = false;
  bannerOverlay_.reset();
}

void LevelPlay::DestroyBanner() {
  Record("DestroyBanner");
  // Voids a load still under way, so its delivery raises no event.
  ++bannerGeneration_;
  banner_.reset();
  bannerOverlay_.reset();
}

void LevelPlay::ClickBanner() {
  if (!banner_ || !banner_->visible) return;
  Record("Click", {{"format", "banner"}});
  const LevelPlayAdInfo info = AdInfo(LevelPlayFormat::Banner);
  // The landing page opens in the SDK's next turn and is dismissed in the turn after.
  Schedule(0.0, [this, info] {
    onBannerAdClickedEvent.Invoke(info);
    onBannerAdScreenPresentedEvent.Invoke(info);
    Schedule(0.0, [this, info] { onBannerAdScreenDismissedEvent.Invoke(info); });
  });
}

// ---- Interstitial ----

void LevelPlay::LoadInterstitial() {
  Record("LoadInterstitial");
  if (interstitialLoading_) return;  // the load under way answers for both
  interstitialLoading_ = true;
  LoadAnswer answer = ScriptedLoad(LevelPlayFormat::Interstitial);
  Schedule(answer.latency, [this, answer] {
    interstitialLoading_ = false;
    if (!answer.info) {
      // The latest load decides: a failure also takes away an ad that was ready from an earlier
      // load.
      interstitialReady_ = false;
      interstitialInfo_.reset();
      onInterstitialAdLoadFailedEvent.Invoke(answer.error);
      return;
    }
    interstitialReady_ = true;
    interstitialInfo_ = answer.info;
    onInterstitialAdReadyEvent.Invoke(*answer.info);
  });
}

void LevelPlay::ShowInterstitial() {
  Record("ShowInterstitial");
  // The checks run from missing ad to occupied screen to scripted failure. The first two leave the
  // ready flag as it is, so an interstitial refused because of another ad can be shown later.
  if (!interstitialReady_) {
    FailShow(LevelPlayFormat::Interstitial, {kNoFill, "No ads to show"});
    return;
  }
  if (AnotherFullScreenAdIsUp()) {
    FailShow(LevelPlayFormat::Interstitial,
             {kShowFailed, "Another full-screen ad is already showing."});
    return;
  }
  // Cleared ahead of the scripted failure below, so a show that fails there uses up the ad and a
  // new load is needed.
  interstitialReady_ = false;  // an interstitial shows once
  const ScriptSection script(ScriptName(LevelPlayFormat::Interstitial),
                             FormatScript(engine_, LevelPlayFormat::Interstitial));
  if (script.Choice("show", "ok", {"ok", "fail"}) == "fail") {
    FailShow(LevelPlayFormat::Interstitial,
             {kShowFailed, script.String("showErrorMessage", "The ad failed to show.")});
    return;
  }
  StartShowing(LevelPlayFormat::Interstitial);
}

// ---- Rewarded ----

void LevelPlay::LoadRewarded() {
  // Allows one load at a time and none while a video is waiting. A retry that comes due after
  // another load has begun or succeeded therefore ends here.
  if (rewardedLoading_ || rewardedAvailable_) return;
  rewardedLoading_ = true;
  LoadAnswer answer = ScriptedLoad(LevelPlayFormat::Rewarded);
  Schedule(answer.latency, [this, answer] {
    rewardedLoading_ = false;
    if (!answer.info) {
      onRewardedAdUnavailableEvent.Invoke();
      // The SDK keeps trying by itself.
      const double retry = ScriptSection(ScriptName(LevelPlayFormat::Rewarded),
                                         FormatScript(engine_, LevelPlayFormat::Rewarded))
                               .Seconds("retryAfter", kDefaultRetryAfter);
      // The retry starts a full load with its own latency. With the defaults and no fill, a first
      // request at 0 s fails at about 1 s, is repeated at 6 s and fails again at 7 s, with an
      // unavailable event each time.
      Schedule(retry, [this] { LoadRewarded(); });
      return;
    }
    rewardedAvailable_ = true;
    rewardedInfo_ = answer.info;
    onRewardedAdAvailableEvent.Invoke(*answer.info);
  });
}

void LevelPlay::ShowRewardedVideo() {
  Record("ShowRewardedVideo");
  if (!rewardedAvailable_) {
    FailShow(LevelPlayFormat::Rewarded, {kNoFill, "No ads to show"});
    return;
  }
  if (AnotherFullScreenAdIsUp()) {
    FailShow(LevelPlayFormat::Rewarded,
             {kShowFailed, "Another full-screen ad is already showing."});
    return;
  }
  const ScriptSection script(ScriptName(LevelPlayFormat::Rewarded),
                             FormatScript(engine_, LevelPlayFormat::Rewarded));
  if (script.Choice("show", "ok", {"ok", "fail"}) == "fail") {
    FailShow(LevelPlayFormat::Rewarded,
             {kShowFailed, script.String("showErrorMessage", "The ad failed to show.")});
    return;
  }
  // Cleared only after the scripted failure has been ruled out, so unlike an interstitial, a video
  // that failed to show stays available for another try.
  rewardedAvailable_ = false;  // the video on screen is used up
  StartShowing(LevelPlayFormat::Rewarded);
}

// ---- Full-screen ads ----

bool LevelPlay::AnotherFullScreenAdIsUp() const {
  if (showing_) return true;
  // FindSystem gives a pointer that may be null; without the other ad system, only showing_
  // counts.
  const MobileAds* admob = engine_.FindSystem<MobileAds>();
  return admob && admob->ShowingAd();
}

void LevelPlay::FailShow(LevelPlayFormat format, LevelPlayError error) {
  Record("ShowFailed", {{"format", LevelPlayFormatKey(format)}, {"error", error.description}});
  // The ad info is read now, while the event waits in the queue, so the caller has returned from
  // its Show call before a listener hears of the failure. Every format but Interstitial ends in
  // the rewarded event.
  const LevelPlayAdInfo info = AdInfo(format);
  Schedule(0.0, [this, format, error = std::move(error), info] {
    if (format == LevelPlayFormat::Interstitial) {
      onInterstitialAdShowFailedEvent.Invoke(error, info);
    } else {
      onRewardedAdShowFailedEvent.Invoke(error, info);
    }
  });
}

std::optional<LevelPlayFormat> LevelPlay::ShowingFormat() const {
  if (!showing_) return std::nullopt;
  return showing_->format;
}

void LevelPlay::CloseShowingAd() {
  // Only leaves a request for UpdateShowing. The overlay's own close button calls this, and
  // finishing here would destroy the overlay during its callback.
  if (showing_) showing_->closeRequested = true;
}

void LevelPlay::ClickShowingAd() {
  if (showing_) showing_->clickRequested = true;
}

void LevelPlay::StartShowing(LevelPlayFormat format) {
  const ScriptSection script(ScriptName(format), FormatScript(engine_, format));
  // The times below are absolute, and UpdateShowing skips a rewardAt or closeAt below zero. With
  // the defaults, a scripted video started at 10 s ends and rewards at 15 s and closes at 16 s;
  // watched "early", it closes at 12 s with no reward time set. A scripted interstitial closes at
  // 13 s. With "user" set to "wait", no close time is set and the ad stays until a close is
  // requested.
  const double now = engine_.time().unscaledTime;
  const bool scripted = script.Choice("user", "script", {"script", "wait"}) == "script";

  auto showing = std::make_unique<Showing>();
  showing->format = format;
  // The info stored by the load is preferred, so the show reports the same ad as the load event
  // did; AdInfo fills in when none is stored.
  const std::optional<LevelPlayAdInfo>& loaded =
      format == LevelPlayFormat::Interstitial ? interstitialInfo_ : rewardedInfo_;
  showing->info = loaded.value_or(AdInfo(format));
  showing->clickRequested = script.Bool("click", false);
  if (format == LevelPlayFormat::Rewarded) {
    showing->videoEnd = now + script.Seconds("videoLength", kDefaultVideoLength);
    showing->placement.rewardName = script.String("rewardType", "coins");
    showing->placement.rewardAmount =
        static_cast<int>(std::llround(script.Amount("rewardAmount", kDefaultRewardAmount)));
    const bool early = script.Choice("watch", "full", {"full", "early"}) == "early";
    if (!scripted) {
      showing->rewardAt = showing->videoEnd;  // the person decides how long to watch
    } else if (early) {
      // The early close is capped at the end of the video: a scripted 8 s on a 5 s video still
      // closes at 5 s.
      showing->closeAt = std::min(now + script.Seconds("closeEarlyAfter", kDefaultCloseEarlyAfter),
                                  showing->videoEnd);
    } else {
      showing->rewardAt = showing->videoEnd;
      showing->closeAt =
          showing->videoEnd + script.Seconds("closeAfter", kDefaultRewardedCloseAfter);
    }
  } else if (scripted) {
    showing->closeAt = now + script.Seconds("closeAfter", kDefaultCloseAfter);
  }
  showing->overlay = std::make_unique<LevelPlayAdOverlay>(
      engine_, format, showing->info, [this] { CloseShowingAd(); }, [this] { ClickShowingAd(); });
  // The opened event is not raised here but by the next UpdateShowing, after the Show call has
  // done its work.
  showing_ = std::move(showing);
}

void LevelPlay::OnAfterRoutines() {
  // Deliveries go first, so an ad that a listener shows from its ready event is opened in this
  // same turn.
  pending_.DeliverDue(engine_.time().unscaledTime);
  UpdateShowing();
}

void LevelPlay::UpdateShowing() {
  if (!showing_) return;
  const LevelPlayFormat format = showing_->format;
  // format and info are copied, because a listener may change what showing_ holds while an event
  // is still being raised. For the same reason showing_ is tested again after each event before it
  // is used.
  const LevelPlayAdInfo info = showing_->info;
  const double now = engine_.time().unscaledTime;
  const bool rewardedVideo = format == LevelPlayFormat::Rewarded;
  if (!showing_->opened) {
    showing_->opened = true;
    Record("Opened", {{"format", LevelPlayFormatKey(format)}});
    if (rewardedVideo) {
      onRewardedAdOpenedEvent.Invoke(info);
    } else {
      onInterstitialAdOpenedEvent.Invoke(info);
    }
    if (!showing_) return;
    ImpressionOf(info);
    if (!showing_) return;
  }
  if (showing_->clickRequested) {
    showing_->clickRequested = false;
    Record("Click", {{"format", LevelPlayFormatKey(format)}});
    if (rewardedVideo) {
      onRewardedAdClickedEvent.Invoke(info);
    } else {
      onInterstitialAdClickedEvent.Invoke(info);
    }
    if (!showing_) return;
  }
  // Served before the reward test, so a video closed ahead of its reward time ends with rewarded
  // still false and no reward event.
  if (showing_->closeRequested) {
    FinishShowing();
    return;
  }
  if (showing_->rewardAt >= 0.0 && !showing_->rewarded && now >= showing_->rewardAt) {
    // Set before the event, so the reward is given once per video however many turns follow.
    showing_->rewarded = true;
    const LevelPlayPlacement placement = showing_->placement;
    Record("Rewarded", {{"placement", placement.placementName},
                        {"amount", std::to_string(placement.rewardAmount)},
                        {"reward", placement.rewardName}});
    onRewardedAdRewardedEvent.Invoke(placement, info);
    if (!showing_) return;
  }
  // Tested after the reward, so a long frame that jumps past both times, say from 14 s to 20 s
  // with a reward at 15 s and a close at 16 s, still grants the reward before closing. The return
  // matters because a listener of the close may already have started another ad.
  if (showing_->closeAt >= 0.0 && now >= showing_->closeAt) {
    FinishShowing();
    return;
  }
  if (rewardedVideo) {
    if (showing_->rewarded) {
      showing_->overlay->SetStatus("Reward earned");
    } else {
      // Rounded up, so 2.7 s left reads "Reward in 3 s" and the count does not show 0 while time
      // remains.
      const double left = std::max(0.0, showing_->videoEnd - now);
      showing_->overlay->SetStatus("Reward in " +
                                   std::to_string(static_cast<int>(std::ceil(left))) + " s");
    }
  }
}

void LevelPlay::FinishShowing() {
  // Empties showing_ before any event, so a listener of the close sees no ad of this SDK on screen
  // and may show the next one. The local pointer keeps the info alive for the events below.
  std::unique_ptr<Showing> finished = std::move(showing_);
  finished->overlay.reset();
  Record("Close", {{"format", LevelPlayFormatKey(finished->format)},
                   {"rewarded", Flag(finished->rewarded)}});
  if (finished->format == LevelPlayFormat::Rewarded) {
    onRewardedAdClosedEvent.Invoke(finished->info);
    // The used video is gone; the SDK tells so and loads the next one by itself.
    onRewardedAdUnavailableEvent.Invoke();
    // Comes after both events, so listeners hear that the used video is gone before its
    // replacement is requested. The available flag was cleared when the show began, which lets
    // this load pass the guard.
    LoadRewarded();
  } else {
    interstitialInfo_.reset();
    onInterstitialAdClosedEvent.Invoke(finished->info);
  }
}

}  // namespace Platform
