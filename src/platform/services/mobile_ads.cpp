/*
 * Plays the part of an ad SDK on the engine's unscaled clock. Requests become callbacks queued in
 * pending_, and OnAfterRoutines delivers those that are due before it advances the ad on screen.
 * Load settles its answer from the script at once and delays only the delivery. Show either queues
 * a failure or fills showing_, the single slot for a full-screen ad; UpdateShowing then takes that
 * slot through opening, clicks, reward and close until FinishShowing empties it. Event handlers
 * run in the middle of that walk, so showing_ is tested again before it is used after one.
 */
#include "platform/services/mobile_ads.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/services/admob_ad_overlay.h"
#include "platform/services/admob_full_screen_ad.h"
#include "platform/services/level_play.h"
#include "platform/services/script_section.h"
#include "platform/services/service_profile.h"

namespace Platform {

namespace {

// Used when the script leaves the key out or gives a value that ScriptSection refuses. The times
// are in seconds.
constexpr double kDefaultInitLatency = 0.5;
constexpr double kDefaultLatency = 1.0;
constexpr double kDefaultCloseAfter = 3.0;
constexpr double kDefaultRewardedCloseAfter = 1.0;
constexpr double kDefaultVideoLength = 5.0;
constexpr double kDefaultCloseEarlyAfter = 2.0;
constexpr double kDefaultRewardAmount = 10.0;
// Millionths of a currency unit: 1500 is 0.0015 USD with the default currency.
constexpr double kDefaultPaidMicros = 1500.0;
constexpr std::string_view kAdapterClass = "com.google.ads.mediation.admob.AdMobAdapter";

const char* TagName(AdMobTag tag) {
  switch (tag) {
    case AdMobTag::True:
      return "true";
    case AdMobTag::False:
      return "false";
    case AdMobTag::Unspecified:
      break;
  }
  // Also the answer for a value outside the three enumerators.
  return "unspecified";
}

// The format's part of the "admob" section; an empty object when the script has none.
const nlohmann::json& FormatScript(Engine& engine, AdMobFormat format) {
  // The result refers into the section or to ScriptSection's static empty object, never to the
  // temporary reader built here, so callers may keep the reference after the return.
  const nlohmann::json& section = engine.System<ServiceProfile>().Section(MobileAds::kService);
  return ScriptSection(MobileAds::kService, section).Object(AdMobFormatKey(format));
}

// Becomes the service name in ScriptSection's warnings, so a bad value is reported with its format
// as well as its key.
std::string ScriptName(AdMobFormat format) {
  return std::string(MobileAds::kService) + "." + AdMobFormatKey(format);
}

}  // namespace

MobileAds::MobileAds(Engine& engine) : engine_(engine) {}

// Defined here because showing_ owns an AdMobAdOverlay, which the header only declares; destroying
// it needs the full type.
MobileAds::~MobileAds() = default;

MobileAds& MobileAds::Instance() {
  return Engine::Current().System<MobileAds>();
}

void MobileAds::Record(std::string_view name, std::vector<ServiceArg> args) {
  engine_.System<ServiceCallLog>().Record(kService, name, std::move(args));
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
  Record("SetiOSAppPauseOnBackground", {{"pause", pause ? "true" : "false"}});
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool value) {
  Record("SetRaiseAdEventsOnMainThread", {{"value", value ? "true" : "false"}});
}

void MobileAds::SetRequestConfiguration(const AdMobRequestConfiguration& configuration) {
  // Load reads the child-directed tag from this copy when it is called, so a change affects the
  // records of later loads only.
  configuration_ = configuration;
  Record("SetRequestConfiguration",
         {{"tagForChildDirectedTreatment", TagName(configuration.tagForChildDirectedTreatment)},
          {"tagForUnderAgeOfConsent", TagName(configuration.tagForUnderAgeOfConsent)},
          {"maxAdContentRating", configuration.maxAdContentRating}});
}

// IsInitialized turns true at delivery, not at the call, and before onComplete runs, so the
// callback already sees it. The adapter's latency is the scripted one in milliseconds: 0.5 s is
// reported as 500.
void MobileAds::Initialize(std::function<void(const AdMobInitializationStatus&)> onComplete) {
  Record("Initialize");
  const double latency = ScriptSection(kService, engine_.System<ServiceProfile>().Section(kService))
                             .Seconds("initLatency", kDefaultInitLatency);
  Schedule(latency, [this, onComplete = std::move(onComplete), latency] {
    initialized_ = true;
    AdMobInitializationStatus status;
    status.adapterStatusMap["com.google.android.gms.ads.MobileAds"] = {
        AdMobAdapterStatus::State::Ready, "Ready", static_cast<int>(latency * 1000.0)};
    if (onComplete) onComplete(status);
  });
}

void MobileAds::ExecuteInUpdate(std::function<void()> action) {
  // A zero delay still goes through the queue, so the action waits for RunDue instead of running
  // inside the caller.
  Schedule(0.0, std::move(action));
}

void MobileAds::Schedule(double delay, std::function<void()> deliver) {
  // The due time is absolute: a delay of 1.0 asked for at 12.0 falls due at 13.0.
  pending_.Add(engine_.time().unscaledTime + delay, std::move(deliver));
}

// The script and the configuration are read now, so later changes to them don't alter an answer
// already on its way. Every outcome, errors included, waits for the same latency and reaches
// deliver through the queue.
void MobileAds::Load(AdMobFormat format, std::string_view adUnitId, const AdMobAdRequest& request,
                     std::string_view callName, std::function<void(const LoadAnswer&)> deliver) {
  std::vector<ServiceArg> args{{"adUnitId", std::string(adUnitId)},
                               {"npa", request.NonPersonalized() ? "1" : "0"}};
  for (const auto& [key, value] : request.extras) {
    // "npa" is already recorded above as 1 or 0. The "extra." prefix keeps the other keys from
    // clashing with the fixed argument names.
    if (key != "npa") args.push_back({"extra." + key, value});
  }
  args.push_back({"childDirected", TagName(configuration_.tagForChildDirectedTreatment)});
  Record(callName, std::move(args));

  const ScriptSection script(ScriptName(format), FormatScript(engine_, format));
  const double latency = script.Seconds("latency", kDefaultLatency);
  LoadAnswer answer;
  // Tested before the script's outcome, so even a scripted "fill" can't serve an empty unit id.
  if (adUnitId.empty()) {
    answer.error =
        AdMobAdError{1, "com.google.android.gms.ads", "Invalid request: the ad unit id is empty."};
  } else {
    const std::string outcome = script.Choice("load", "fill", {"fill", "noFill", "error", "empty"});
    if (outcome == "fill") {
      // One counter serves all formats and moves only on a fill: the first two ads served are
      // "sim-1" and "sim-2", whatever failed between them.
      answer.response =
          AdMobResponseInfo{"sim-" + std::to_string(nextResponse_++), std::string(kAdapterClass)};
    } else if (outcome == "noFill") {
      answer.error = AdMobAdError{3, "com.google.android.gms.ads", "No fill."};
    } else if (outcome == "error") {
      answer.error = AdMobAdError{0, "com.google.android.gms.ads",
                                  script.String("errorMessage", "Internal error.")};
    }
    // "empty": neither an ad nor an error, as a broken SDK answer would be.
  }
  Schedule(latency,
           [deliver = std::move(deliver), answer = std::move(answer)] { deliver(answer); });
}

AdMobAdValue MobileAds::PaidValue(AdMobFormat format) const {
  const ScriptSection script(ScriptName(format), FormatScript(engine_, format));
  AdMobAdValue value;
  value.precision = AdMobAdValue::Precision::Estimated;
  // The script may give a fraction, but the value is whole micros: 1500.4 becomes 1500 and 1500.5
  // becomes 1501.
  value.Value =
      static_cast<std::int64_t>(std::llround(script.Amount("paidMicros", kDefaultPaidMicros)));
  value.CurrencyCode = script.String("currency", "USD");
  return value;
}

std::shared_ptr<AdMobFullScreenAd> MobileAds::ShowingAd() const {
  return showing_ ? showing_->ad : nullptr;
}

void MobileAds::CloseShowingAd() {
  // Only leaves a flag for UpdateShowing. The overlay's own button makes this call, and closing at
  // once would destroy the overlay while its callback is still running.
  if (showing_) showing_->closeRequested = true;
}

void MobileAds::ClickShowingAd() {
  // Taps made before the next UpdateShowing merge into one click.
  if (showing_) showing_->clickRequested = true;
}

// Recorded before any check, so refused shows appear in the log too. The refusals for a destroyed
// ad, a used ad and a busy screen leave the ad's state alone, so an ad turned away because another
// is showing can be shown later.
void MobileAds::Show(const std::shared_ptr<AdMobFullScreenAd>& ad,
                     std::function<void(const AdMobReward&)> onReward) {
  if (!ad) return;
  Record("Show", {{"format", AdMobFormatKey(ad->format())}, {"adUnitId", ad->GetAdUnitID()}});
  if (ad->IsDestroyed()) {
    FailShow(ad, {0, "com.google.android.gms.ads", "The ad has been destroyed."});
    return;
  }
  if (ad->state() != AdMobFullScreenAd::State::Loaded) {
    FailShow(ad, {0, "com.google.android.gms.ads", "The ad has already been shown."});
    return;
  }
  // LevelPlay's ads compete for the same screen. The pointer may be null, which counts as nothing
  // showing there.
  const LevelPlay* levelPlay = engine_.FindSystem<LevelPlay>();
  if (showing_ || (levelPlay && levelPlay->ShowingFormat())) {
    FailShow(ad, {0, "com.google.android.gms.ads", "Another full-screen ad is already showing."});
    return;
  }
  const ScriptSection script(ScriptName(ad->format()), FormatScript(engine_, ad->format()));
  if (script.Choice("show", "ok", {"ok", "fail"}) == "fail") {
    // Unlike the refusals above, a scripted failure uses the ad up: a second Show ends in "already
    // been shown".
    ad->SetState(AdMobFullScreenAd::State::Shown);
    FailShow(ad, {0, "com.google.android.gms.ads",
                  script.String("showErrorMessage", "The ad failed to show.")});
    return;
  }
  StartShowing(ad, std::move(onReward));
}

void MobileAds::FailShow(const std::shared_ptr<AdMobFullScreenAd>& ad, AdMobAdError error) {
  Record("ShowFailed", {{"format", AdMobFormatKey(ad->format())}, {"error", error.message}});
  // Queued so that Show returns before the handler runs. The captured pointer keeps the ad alive
  // until then.
  Schedule(0.0, [ad, error = std::move(error)] { ad->OnAdFullScreenContentFailed.Invoke(error); });
}

// Fixes the whole timeline up front as absolute times. With the defaults, a rewarded ad shown at
// 100 ends its video and gives its reward at 105 and closes at 106; other formats close at 103.
// When "user" is "wait", closeAt stays negative and only CloseShowingAd ends the ad.
void MobileAds::StartShowing(const std::shared_ptr<AdMobFullScreenAd>& ad,
                             std::function<void(const AdMobReward&)> onReward) {
  const AdMobFormat format = ad->format();
  const ScriptSection script(ScriptName(format), FormatScript(engine_, format));
  const double now = engine_.time().unscaledTime;
  const bool scripted = script.Choice("user", "script", {"script", "wait"}) == "script";

  auto showing = std::make_unique<Showing>();
  showing->ad = ad;
  showing->onReward = std::move(onReward);
  // Shares the flag with a real tap, so a scripted click is handled once, right after the opening
  // events.
  showing->clickRequested = script.Bool("click", false);
  if (format == AdMobFormat::Rewarded) {
    showing->videoEnd = now + script.Seconds("videoLength", kDefaultVideoLength);
    showing->reward = {script.Amount("rewardAmount", kDefaultRewardAmount),
                       script.String("rewardType", "coins")};
    const bool early = script.Choice("watch", "full", {"full", "early"}) == "early";
    if (!scripted) {
      showing->rewardAt = showing->videoEnd;  // the person decides how long to watch
    } else if (early) {
      // Leaves rewardAt negative, so no reward comes. The close is capped at the video's end: a
      // closeEarlyAfter of 8 on a 5-second video closes after 5.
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
  ad->SetState(AdMobFullScreenAd::State::Showing);
  showing->overlay = std::make_unique<AdMobAdOverlay>(
      engine_, format, ad->GetAdUnitID(), [this] { CloseShowingAd(); },
      [this] { ClickShowingAd(); });
  showing_ = std::move(showing);
}

void MobileAds::OnAfterRoutines() {
  // Deliveries go first, so an ad shown from a load callback opens in this same turn.
  RunDue();
  UpdateShowing();
}

void MobileAds::RunDue() {
  const double now = engine_.time().unscaledTime;
  pending_.DeliverDue(now);
}

void MobileAds::UpdateShowing() {
  if (!showing_) return;
  // Own reference: the ad must outlive its event handlers even if showing_ is emptied meanwhile.
  const std::shared_ptr<AdMobFullScreenAd> ad = showing_->ad;
  const double now = engine_.time().unscaledTime;
  // The flag is set before the events are raised, so they come once per show even if a handler
  // leads back here.
  if (!showing_->opened) {
    // Opened, impression and paid come in the SDK's first turn after the show.
    showing_->opened = true;
    Record("Opened", {{"format", AdMobFormatKey(ad->format())}});
    ad->OnAdFullScreenContentOpened.Invoke();
    if (!showing_) return;
    ad->OnAdImpressionRecorded.Invoke();
    if (!showing_) return;
    ad->OnAdPaid.Invoke(PaidValue(ad->format()));
    if (!showing_) return;
  }
  if (showing_->clickRequested) {
    // Cleared before the event, so a tap made by the handler is kept for the next turn.
    showing_->clickRequested = false;
    Record("Click", {{"format", AdMobFormatKey(ad->format())}});
    ad->OnAdClicked.Invoke();
    if (!showing_) return;
  }
  // Comes before the reward check: a person who closes in the very turn the reward falls due
  // doesn't get it.
  if (showing_->closeRequested) {
    FinishShowing();
    return;
  }
  if (showing_->rewardAt >= 0.0 && !showing_->rewarded && now >= showing_->rewardAt) {
    showing_->rewarded = true;
    Record("UserEarnedReward",
           {{"amount", std::to_string(showing_->reward.Amount)}, {"type", showing_->reward.Type}});
    if (showing_->onReward) {
      // Copies, because the callback could end the show and free the originals while it runs.
      const auto onReward = showing_->onReward;
      const AdMobReward reward = showing_->reward;
      onReward(reward);
      if (!showing_) return;
    }
  }
  // Comes after the reward, so with a closeAfter of 0, or a long frame that passes both times, the
  // reward is still given before the close.
  if (showing_->closeAt >= 0.0 && now >= showing_->closeAt) {
    FinishShowing();
    return;
  }
  if (ad->format() == AdMobFormat::Rewarded) {
    if (showing_->rewarded) {
      showing_->overlay->SetStatus("Reward earned");
    } else {
      // Rounded up, so 4.2 seconds left reads "5 s" and zero appears only when the video is over.
      // The lower bound keeps a late frame from showing a negative time.
      const double left = std::max(0.0, showing_->videoEnd - now);
      showing_->overlay->SetStatus("Reward in " +
                                   std::to_string(static_cast<int>(std::ceil(left))) + " s");
    }
  }
}

void MobileAds::FinishShowing() {
  // Needs a showing ad. Emptying the slot first lets the closed handler show the next ad at once;
  // the overlay is gone and the ad marked Shown by then too.
  std::unique_ptr<Showing> finished = std::move(showing_);
  finished->overlay.reset();
  finished->ad->SetState(AdMobFullScreenAd::State::Shown);
  Record("Close", {{"format", AdMobFormatKey(finished->ad->format())},
                   {"rewarded", finished->rewarded ? "true" : "false"}});
  finished->ad->OnAdFullScreenContentClosed.Invoke();
}

}  // namespace Platform
