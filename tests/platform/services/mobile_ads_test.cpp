/*
 * Takes the ads service through initialization, loading, showing and closing, and checks how it
 * copes with bad script values. SetScript fills the admob section, a load answers its callback
 * after simulated time, and a full-screen ad that is shown appears as an overlay whose buttons are
 * tapped through UiInput. An AdTrace has to subscribe before Show to catch the first events. Tests
 * then step the engine before they look at the results of a show, a tap or a close.
 */
#include "platform/services/mobile_ads.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/services/admob_ad_overlay.h"
#include "platform/services/admob_app_open_ad.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/admob_interstitial_ad.h"
#include "platform/services/admob_rewarded_ad.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

constexpr std::string_view kUnit = "ca-app-pub-1111111111111111/2222222222";

// What one load answered.
struct LoadResult {
  // Tells an answer that carries neither ad nor error, as the "empty" outcome gives, from no
  // answer at all.
  bool answered = false;
  // Held as the base type so that one result serves all three formats.
  std::shared_ptr<AdMobFullScreenAd> ad;
  std::optional<AdMobAdError> error;
};

// Every full-screen callback of one ad, in order, as short words.
struct AdTrace {
  // The callbacks capture this, so a trace has to stay where it was built while its subscriptions
  // last.
  explicit AdTrace(AdMobFullScreenAd& ad) {
    subs.push_back(
        ad.OnAdFullScreenContentOpened.Subscribe([this] { events.push_back("opened"); }));
    subs.push_back(ad.OnAdImpressionRecorded.Subscribe([this] { events.push_back("impression"); }));
    subs.push_back(ad.OnAdPaid.Subscribe([this](const AdMobAdValue& value) {
      // Amount and currency are joined without a space: 2500 in USD becomes "paid:2500USD".
      events.push_back("paid:" + std::to_string(value.Value) + value.CurrencyCode);
    }));
    subs.push_back(ad.OnAdClicked.Subscribe([this] { events.push_back("clicked"); }));
    subs.push_back(
        ad.OnAdFullScreenContentClosed.Subscribe([this] { events.push_back("closed"); }));
    subs.push_back(ad.OnAdFullScreenContentFailed.Subscribe(
        [this](const AdMobAdError& error) { events.push_back("failed:" + error.message); }));
  }
  std::vector<std::string> events;
  // Declared after events and so destroyed before it: the subscriptions go while the list their
  // callbacks write to still exists.
  std::vector<Subscription> subs;
};

using Events = std::vector<std::string>;

class MobileAdsTest : public SimulatedServicesTest {
 protected:
  MobileAds& sdk() { return engine().System<MobileAds>(); }

  // Starts a load of the given format and simulates 5 s, so a scripted latency has to be shorter
  // than that for the answer to be seen. The result is returned as a copy, and a later answer
  // would not show in it.
  LoadResult Load(AdMobFormat format, std::string_view unit = kUnit, AdMobAdRequest request = {}) {
    // Shared with the callback, so an answer that arrives after this function has returned still
    // has somewhere to go.
    auto result = std::make_shared<LoadResult>();
    // Generic in the ad because each format hands over its own pointer type, which converts to the
    // base pointer here.
    auto keep = [result](auto ad, const std::optional<AdMobAdError>& error) {
      result->answered = true;
      result->ad = ad;
      result->error = error;
    };
    switch (format) {
      case AdMobFormat::AppOpen:
        AdMobAppOpenAd::Load(unit, request, keep);
        break;
      case AdMobFormat::Interstitial:
        AdMobInterstitialAd::Load(unit, request, keep);
        break;
      // Every format other than the two above is loaded as a rewarded ad.
      default:
        AdMobRewardedAd::Load(unit, request, keep);
        break;
    }
    Simulate(5.0);
    return *result;
  }

  // Null when the load gave no ad, so callers assert on the pointer before using it. LoadRewarded
  // follows the same rule.
  std::shared_ptr<AdMobInterstitialAd> LoadInterstitial() {
    LoadResult result = Load(AdMobFormat::Interstitial);
    return std::dynamic_pointer_cast<AdMobInterstitialAd>(result.ad);
  }
  std::shared_ptr<AdMobRewardedAd> LoadRewarded() {
    LoadResult result = Load(AdMobFormat::Rewarded);
    return std::dynamic_pointer_cast<AdMobRewardedAd>(result.ad);
  }

  // Null while no overlay is up, which the tests use as the sign that an ad has left the screen.
  GameObject* Overlay() { return engine().Find(AdMobAdOverlay::kRootName); }
  // A missing object or one without a Text gives an empty string, so a comparison fails with a
  // readable message and no null is followed.
  std::string OverlayText(std::string_view child) {
    GameObject* found = engine().Find(child);
    if (!found) return {};
    Text* text = found->GetComponent<Text>();
    return text ? text->text : std::string();
  }
};

TEST_F(MobileAdsTest, InitializeCompletesAfterItsLatencyWithTheAdaptersReady) {
  SetScript({{"admob", {{"initLatency", 2.0}}}});
  std::optional<AdMobInitializationStatus> status;
  sdk().Initialize([&](const AdMobInitializationStatus& s) { status = s; });
  // 1.5 s is short of the 2 s latency; the next second brings the total to 2.5 s, past it.
  Simulate(1.5);
  EXPECT_FALSE(status);
  EXPECT_FALSE(sdk().IsInitialized());
  Simulate(1.0);
  ASSERT_TRUE(status);
  EXPECT_TRUE(sdk().IsInitialized());
  // Asserted because the next check reads the first entry of the map.
  ASSERT_FALSE(status->adapterStatusMap.empty());
  EXPECT_EQ(status->adapterStatusMap.begin()->second.state, AdMobAdapterStatus::State::Ready);
  EXPECT_EQ(calls().CallsTo("admob", "Initialize").size(), 1u);
}

TEST_F(MobileAdsTest, TheRequestConfigurationIsKeptAndRecorded) {
  AdMobRequestConfiguration configuration;
  configuration.tagForChildDirectedTreatment = AdMobTag::True;
  sdk().SetRequestConfiguration(configuration);
  EXPECT_EQ(sdk().GetRequestConfiguration().tagForChildDirectedTreatment, AdMobTag::True);
  const auto recorded = calls().CallsTo("admob", "SetRequestConfiguration");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].Arg("tagForChildDirectedTreatment"), "true");
  // This tag was not set above, so its default must be recorded as "unspecified" and not left out.
  EXPECT_EQ(recorded[0].Arg("tagForUnderAgeOfConsent"), "unspecified");
}

// Each format answers its load as its part of the script says.
TEST_F(MobileAdsTest, LoadsAnswerAsScripted) {
  // An outcome expects an ad, an error code or, for "empty", neither of them.
  struct Case {
    AdMobFormat format;
    const char* outcome;
    bool ad;
    std::optional<int> errorCode;
  };
  const Case cases[] = {
      {AdMobFormat::AppOpen, "fill", true, std::nullopt},
      {AdMobFormat::Interstitial, "fill", true, std::nullopt},
      {AdMobFormat::Rewarded, "fill", true, std::nullopt},
      {AdMobFormat::AppOpen, "noFill", false, 3},
      {AdMobFormat::Interstitial, "noFill", false, 3},
      {AdMobFormat::Rewarded, "noFill", false, 3},
      {AdMobFormat::Interstitial, "error", false, 0},
      {AdMobFormat::Rewarded, "error", false, 0},
      {AdMobFormat::Interstitial, "empty", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AdMobFormatKey(c.format)) + " " + c.outcome);
    // AdMobFormatKey names the part of the script that belongs to the format, so only the format
    // under test is steered. The latency of 0.5 s lies well within the 5 s that Load waits.
    SetScript({{"admob", {{AdMobFormatKey(c.format), {{"load", c.outcome}, {"latency", 0.5}}}}}});
    const LoadResult result = Load(c.format);
    ASSERT_TRUE(result.answered);
    EXPECT_EQ(result.ad != nullptr, c.ad);
    EXPECT_EQ(result.error.has_value(), c.errorCode.has_value());
    // Both are needed: the check above does not stop the test, so one may be empty here.
    if (result.error && c.errorCode) {
      EXPECT_EQ(result.error->code, *c.errorCode);
    }
    if (result.ad) {
      EXPECT_TRUE(result.ad->CanShowAd());
      EXPECT_EQ(result.ad->GetAdUnitID(), kUnit);
      EXPECT_EQ(result.ad->format(), c.format);
      EXPECT_FALSE(result.ad->GetResponseInfo().responseId.empty());
    }
  }
}

TEST_F(MobileAdsTest, AScriptedErrorMessageReachesTheCaller) {
  SetScript({{"admob", {{"interstitial", {{"load", "error"}, {"errorMessage", "Network down"}}}}}});
  const LoadResult result = Load(AdMobFormat::Interstitial);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->GetMessage(), "Network down");
  // ToString may add more around the message, so only its presence is checked.
  EXPECT_NE(result.error->ToString().find("Network down"), std::string::npos);
}

TEST_F(MobileAdsTest, AnEmptyUnitIdFailsAsAnInvalidRequest) {
  // No script is set, so the failure comes from the empty id. Its code 1 differs from the 3 of a
  // missing fill and the 0 of a scripted error.
  const LoadResult result = Load(AdMobFormat::Rewarded, "");
  ASSERT_TRUE(result.answered);
  EXPECT_FALSE(result.ad);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->code, 1);
}

TEST_F(MobileAdsTest, TheLatencyRunsInRealTimeWhileTheGameIsNearlyPaused) {
  SetScript({{"admob", {{"interstitial", {{"latency", 2.0}}}}}});
  // At a hundredth of the speed, a latency of 2 s counted in game time would need 200 s to pass.
  Time::SetTimeScale(0.01);
  bool answered = false;
  AdMobInterstitialAd::Load(kUnit, {}, [&](auto, const auto&) { answered = true; });
  const double gameTimeBefore = engine().time().time;
  Simulate(1.8);
  EXPECT_FALSE(answered);
  // Brings the real time to 2.2 s, past the latency, while game time moves by only about 0.022 s.
  Simulate(0.4);
  EXPECT_TRUE(answered);
  // Only a hundredth of that passed in game time: the answer did not wait for it.
  EXPECT_LT(engine().time().time - gameTimeBefore, 0.1);
}

TEST_F(MobileAdsTest, ALoadIsRecordedWithItsUnitAndConsent) {
  AdMobAdRequest request;
  // An extra is recorded under its own key, beside the unit id.
  request.extras["npa"] = "1";
  Load(AdMobFormat::Interstitial, kUnit, request);
  const auto recorded = calls().CallsTo("admob", "LoadInterstitialAd");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].Arg("adUnitId"), kUnit);
  EXPECT_EQ(recorded[0].Arg("npa"), "1");
}

TEST_F(MobileAdsTest, AShownInterstitialIsAnOverlayUntilTheScriptedUserClosesIt) {
  SetScript({{"admob", {{"interstitial", {{"closeAfter", 2.0}, {"paidMicros", 2500}}}}}});
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  // Subscribed before Show, or the opening events could be missed.
  AdTrace trace(*ad);
  ad->Show();
  Step();
  // The order matters as well as the content: opened, then the impression, then the payment with
  // the scripted 2500.
  EXPECT_EQ(trace.events, (Events{"opened", "impression", "paid:2500USD"}));
  // Showing uses the ad up at once, not only when it closes.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_EQ(sdk().ShowingAd(), ad);

  GameObject* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->scene(), &engine().PersistentScene());  // kept across scene loads
  EXPECT_EQ(OverlayText("AdMobNetwork"), "AdMob");
  EXPECT_NE(OverlayText("AdMobFormat").find("Interstitial"), std::string::npos);
  EXPECT_EQ(OverlayText("AdMobUnitId"), kUnit);
  EXPECT_NE(UiInput::FindButtonByName(engine(), AdMobAdOverlay::kCloseButton), nullptr);

  Simulate(1.5);
  // Still the three opening events, since the scripted close is due at 2 s.
  EXPECT_EQ(trace.events.size(), 3u);
  Simulate(1.0);
  EXPECT_EQ(trace.events.back(), "closed");
  // The overlay is looked for one step after the closed event, not in the same moment.
  Step();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(sdk().ShowingAd(), nullptr);
}

TEST_F(MobileAdsTest, APersonClosesTheAdWithTheCloseButton) {
  // With "wait" the scripted user does nothing, which leaves the closing to the tap below.
  SetScript({{"admob", {{"appOpen", {{"user", "wait"}}}}}});
  LoadResult result = Load(AdMobFormat::AppOpen);
  auto ad = std::dynamic_pointer_cast<AdMobAppOpenAd>(result.ad);
  ASSERT_TRUE(ad);
  AdTrace trace(*ad);
  ad->Show();
  Simulate(30.0);  // nobody closes it by script
  EXPECT_NE(Overlay(), nullptr);
  ASSERT_TRUE(engine().System<UiInput>().TapButton(AdMobAdOverlay::kCloseButton));
  // Gives the tap time to be handled before the event is expected.
  Step(2);
  EXPECT_EQ(trace.events.back(), "closed");
  Step();
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(MobileAdsTest, ATapOnTheAdIsAClick) {
  SetScript({{"admob", {{"interstitial", {{"user", "wait"}}}}}});
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  AdTrace trace(*ad);
  ad->Show();
  Step();
  ASSERT_TRUE(engine().System<UiInput>().TapButton(AdMobAdOverlay::kAdAreaButton));
  Step(2);
  // A click leaves the ad open, so no "closed" follows. The script names no payment, so the
  // default of 1500 USD is reported.
  EXPECT_EQ(trace.events, (Events{"opened", "impression", "paid:1500USD", "clicked"}));
  EXPECT_EQ(calls().CallsTo("admob", "Click").size(), 1u);
}

TEST_F(MobileAdsTest, AScriptedShowFailureOpensNothing) {
  SetScript({{"admob", {{"interstitial", {{"show", "fail"}, {"showErrorMessage", "Broken"}}}}}});
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  AdTrace trace(*ad);
  ad->Show();
  Simulate(5.0);
  // The failure is the only event: no opening or impression comes before it and no close after it.
  EXPECT_EQ(trace.events, (Events{"failed:Broken"}));
  EXPECT_EQ(Overlay(), nullptr);
  // A failed show uses the ad up just as a successful one does.
  EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(MobileAdsTest, AnAdShowsOnceAndOneAtATime) {
  SetScript({{"admob", {{"interstitial", {{"user", "wait"}}}}}});
  auto first = LoadInterstitial();
  // Two ads may be loaded side by side; only showing is limited to one at a time.
  auto second = LoadInterstitial();
  ASSERT_TRUE(first && second);
  AdTrace firstTrace(*first);
  AdTrace secondTrace(*second);
  first->Show();
  Step();
  second->Show();
  Step(2);
  // The second ad learns of the refusal through its own failure event, and the first stays on
  // screen.
  EXPECT_EQ(secondTrace.events, (Events{"failed:Another full-screen ad is already showing."}));
  // The first ad has to be off the screen here, so that the next failure can only come from
  // showing it again.
  sdk().CloseShowingAd();
  Step(2);
  first->Show();
  Step(2);
  // Only the last event is compared, because this trace also holds those of the first, successful
  // show.
  EXPECT_EQ(firstTrace.events.back(), "failed:The ad has already been shown.");
}

TEST_F(MobileAdsTest, TheEngineCanEndWhileAnAdIsOnScreen) {
  SetScript({{"admob", {{"interstitial", {{"user", "wait"}}}}}});
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  ad->Show();
  Step(2);
  ASSERT_NE(Overlay(), nullptr);
  // The test still holds the ad while the engine that showed it is replaced.
  StartEngine();  // the next start of the app: nothing of the old overlay is left
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(engine().System<MobileAds>().ShowingAd(), nullptr);
}

TEST_F(MobileAdsTest, ADestroyedAdCannotBeShown) {
  auto ad = LoadInterstitial();
  ASSERT_TRUE(ad);
  ad->Destroy();
  EXPECT_FALSE(ad->CanShowAd());
  // Subscribing after Destroy still works, and the refusal reaches the subscriber as a failure
  // event.
  AdTrace trace(*ad);
  ad->Show();
  Step(2);
  EXPECT_EQ(trace.events, (Events{"failed:The ad has been destroyed."}));
}

// The reward comes only when the video has played to its end.
TEST_F(MobileAdsTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    nlohmann::json script;
    bool rewarded;
  };
  // With "early" there is no reward even if the scripted close, at 9 s, lies past the 3 s video:
  // the word decides, not the time.
  const Case cases[] = {
      {"watched", {{"watch", "full"}, {"videoLength", 3.0}, {"rewardAmount", 25}}, true},
      {"closed early", {{"watch", "early"}, {"videoLength", 3.0}, {"closeEarlyAfter", 1.0}}, false},
      {"early close scripted past the end",
       {{"watch", "early"}, {"videoLength", 3.0}, {"closeEarlyAfter", 9.0}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScript({{"admob", {{"rewarded", c.script}}}});
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad);
    AdTrace trace(*ad);
    std::vector<AdMobReward> rewards;
    // Takes both the reward and the close, because AdTrace does not see rewards and could not show
    // which came first.
    Events order;
    auto closed = ad->OnAdFullScreenContentClosed.Subscribe([&] { order.push_back("closed"); });
    ad->Show([&](const AdMobReward& reward) {
      rewards.push_back(reward);
      order.push_back("reward");
    });
    // Long enough for each case, the longest scripted time being 9 s.
    Simulate(10.0);
    EXPECT_EQ(trace.events.back(), "closed");
    EXPECT_EQ(Overlay(), nullptr);
    if (c.rewarded) {
      ASSERT_EQ(rewards.size(), 1u);
      EXPECT_EQ(rewards[0].Amount, 25.0);
      // The script sets only the amount, so the type is the default.
      EXPECT_EQ(rewards[0].Type, "coins");
      EXPECT_EQ(order, (Events{"reward", "closed"}));
    } else {
      EXPECT_TRUE(rewards.empty());
      EXPECT_EQ(order, (Events{"closed"}));
    }
  }
}

TEST_F(MobileAdsTest, ARewardedVideoCountsDownAndAPersonClosingEarlyGetsNoReward) {
  SetScript({{"admob", {{"rewarded", {{"user", "wait"}, {"videoLength", 5.0}}}}}});
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  int rewards = 0;
  ad->Show([&](const AdMobReward&) { ++rewards; });
  Simulate(1.2);
  // 1.2 s of 5 s have passed and 3.8 s remain, which the countdown rounds up to 4.
  EXPECT_EQ(OverlayText("AdMobStatus"), "Reward in 4 s");
  ASSERT_TRUE(engine().System<UiInput>().TapButton(AdMobAdOverlay::kCloseButton));
  // Runs well past the end of the video to show that no reward comes late.
  Simulate(10.0);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(MobileAdsTest, APersonWatchingToTheEndIsRewardedBeforeClosing) {
  SetScript({{"admob", {{"rewarded", {{"user", "wait"}, {"videoLength", 2.0}}}}}});
  auto ad = LoadRewarded();
  ASSERT_TRUE(ad);
  int rewards = 0;
  ad->Show([&](const AdMobReward&) { ++rewards; });
  // One second past the 2 s video. The reward is given at the end of the video while the ad stays
  // open for the person to close.
  Simulate(3.0);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(OverlayText("AdMobStatus"), "Reward earned");
  ASSERT_TRUE(engine().System<UiInput>().TapButton(AdMobAdOverlay::kCloseButton));
  Step(2);
  // Closing must not give the reward a second time.
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(MobileAdsTest, ABannerViewShowsItselfWhenLoaded) {
  // The script key goes with the size: a medium rectangle reads the "mrec" part and the adaptive
  // size reads "banner".
  struct Case {
    AdMobAdSize size;
    const char* scriptKey;
    const char* outcome;
    bool loads;
  };
  const Case cases[] = {
      {AdMobAdSize::MediumRectangle(), "mrec", "fill", true},
      {AdMobAdSize::MediumRectangle(), "mrec", "noFill", false},
      {AdMobAdSize::CurrentOrientationAnchoredAdaptive(320), "banner", "fill", true},
      {AdMobAdSize::CurrentOrientationAnchoredAdaptive(320), "banner", "error", false},
      {AdMobAdSize::CurrentOrientationAnchoredAdaptive(320), "banner", "empty", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scriptKey) + " " + c.outcome);
    SetScript({{"admob", {{c.scriptKey, {{"load", c.outcome}}}}}});
    auto view =
        std::make_shared<AdMobBannerView>(std::string(kUnit), c.size, AdMobAdPosition::BottomLeft);
    Events events;
    auto loaded = view->OnBannerAdLoaded.Subscribe([&] { events.push_back("loaded"); });
    auto failed = view->OnBannerAdLoadFailed.Subscribe(
        [&](const AdMobAdError&) { events.push_back("failed"); });
    view->LoadAd({});
    Simulate(3.0);
    // An "empty" outcome is reported as a failure here, unlike a full-screen load, which answers
    // it without an error.
    EXPECT_EQ(events, (Events{c.loads ? "loaded" : "failed"}));
    // A loaded banner is visible without a call to Show, and one that failed stays hidden.
    EXPECT_EQ(view->IsVisible(), c.loads);
    if (c.loads) {
      view->Hide();
      EXPECT_FALSE(view->IsVisible());
      view->Show();
      EXPECT_TRUE(view->IsVisible());
    }
  }
}

TEST_F(MobileAdsTest, ABannerViewDestroyedBeforeItsAnswerReportsNothing) {
  auto view = std::make_shared<AdMobBannerView>(std::string(kUnit), AdMobAdSize::MediumRectangle(),
                                                AdMobAdPosition::Bottom);
  int answers = 0;
  auto loaded = view->OnBannerAdLoaded.Subscribe([&] { ++answers; });
  view->LoadAd({});
  // No time has been simulated since LoadAd, so the answer is still outstanding when the view is
  // destroyed.
  view->Destroy();
  Simulate(3.0);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(view->IsVisible());
}

TEST_F(MobileAdsTest, AMistypedScriptValueFallsBackWithAWarning) {
  // One value is an unknown word and the other a number out of range; each gets its own warning
  // and its own default.
  SetScript({{"admob", {{"interstitial", {{"load", "sometimes"}, {"latency", -3}}}}}});
  const LoadResult result = Load(AdMobFormat::Interstitial);
  EXPECT_TRUE(result.ad);  // the default: a fill
  EXPECT_TRUE(AnyLineContains("load"));
  EXPECT_TRUE(AnyLineContains("latency"));
}

TEST_F(MobileAdsTest, AMistypedAmountFallsBackToTheDefaultWithAWarningNamingIt) {
  SetScript({{"admob", {{"interstitial", {{"paidMicros", -20}, {"currency", "EUR"}}}}}});
  // The value can be read without loading an ad. Only the bad amount falls back, to 1500, while
  // the valid currency from the same part is kept.
  const AdMobAdValue value = sdk().PaidValue(AdMobFormat::Interstitial);
  EXPECT_EQ(value.Value, 1500);
  EXPECT_EQ(value.CurrencyCode, "EUR");
  EXPECT_TRUE(Logged(
      "Services profile: \"admob.interstitial.paidMicros\" must be a number, 0 or more; using "
      "1500."));
}

TEST_F(MobileAdsTest, ASectionThatIsNotAnObjectIsNamedOnceAndTheDefaultsServe) {
  SetScript({{"admob", "fill everything"}});
  EXPECT_TRUE(Logged("Services profile: \"admob\" must be an object; it is not used."));
  // The first warning is cleared so that the last check sees only what the load itself logs.
  log_.Clear();
  const LoadResult result = Load(AdMobFormat::Interstitial);
  EXPECT_TRUE(result.ad);
  EXPECT_FALSE(AnyLineContains("Services profile")) << "not repeated at every call";
}

TEST_F(MobileAdsTest, AFormatPartThatIsNotAnObjectIsNamedAndTheDefaultsServe) {
  // The section is an object here and only the part for one format is not, so the warning names
  // that part by its full path.
  SetScript({{"admob", {{"interstitial", 5}}}});
  const LoadResult result = Load(AdMobFormat::Interstitial);
  EXPECT_TRUE(result.ad);
  EXPECT_TRUE(Logged("Services profile: \"admob.interstitial\" must be an object; using none."));
}

}  // namespace
}  // namespace Platform::Testing
