// The simulated LevelPlay SDK from its caller's side: the start with an app key, the scripted
// answers of each format with their ad info and errors, the rewarded video that loads by
// itself, the full-screen ad shared with the AdMob SDK, and the record of calls.

#include "platform/services/level_play.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/admob_interstitial_ad.h"
#include "platform/services/mobile_ads.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

using Events = std::vector<std::string>;

// Collects the SDK's callbacks in one list, so tests can check their order across formats. Trace
// has to run once and before Init; a second call would record every event twice.
class LevelPlayTest : public SimulatedServicesTest {
 protected:
  LevelPlay& sdk() { return engine().System<LevelPlay>(); }

  // Every callback of the SDK, in order, as short words with what they carry.
  void Trace() {
    LevelPlay& s = sdk();
    // These helpers turn a word into a handler for one callback signature. The word is captured by
    // value because the parameter is gone by the time an event arrives.
    const auto info = [this](std::string word) {
      return [this, word](const LevelPlayAdInfo& i) {
        events.push_back(word + ":" + i.adNetwork + "/" + i.encryptedCPM + "/" + i.country);
      };
    };
    const auto error = [this](std::string word) {
      return [this, word](const LevelPlayError& e) {
        events.push_back(word + ":" + std::to_string(e.code) + " " + e.description);
      };
    };
    const auto showError = [this](std::string word) {
      return [this, word](const LevelPlayError& e, const LevelPlayAdInfo&) {
        events.push_back(word + ":" + e.description);
      };
    };
    subs_.push_back(
        s.onSdkInitializationCompletedEvent.Subscribe([this] { events.push_back("init"); }));
    subs_.push_back(s.onBannerAdLoadedEvent.Subscribe(info("bannerLoaded")));
    subs_.push_back(s.onBannerAdLoadFailedEvent.Subscribe(error("bannerFailed")));
    subs_.push_back(s.onInterstitialAdReadyEvent.Subscribe(info("ready")));
    subs_.push_back(s.onInterstitialAdLoadFailedEvent.Subscribe(error("loadFailed")));
    subs_.push_back(s.onInterstitialAdOpenedEvent.Subscribe(info("opened")));
    subs_.push_back(s.onInterstitialAdClosedEvent.Subscribe(info("closed")));
    subs_.push_back(s.onInterstitialAdShowFailedEvent.Subscribe(showError("showFailed")));
    subs_.push_back(s.onRewardedAdAvailableEvent.Subscribe(info("available")));
    subs_.push_back(
        s.onRewardedAdUnavailableEvent.Subscribe([this] { events.push_back("unavailable"); }));
    subs_.push_back(s.onRewardedAdOpenedEvent.Subscribe(info("rewardedOpened")));
    subs_.push_back(s.onRewardedAdRewardedEvent.Subscribe(
        [this](const LevelPlayPlacement& p, const LevelPlayAdInfo&) {
          events.push_back("rewarded:" + std::to_string(p.rewardAmount) + " " + p.rewardName);
        }));
    subs_.push_back(s.onRewardedAdClosedEvent.Subscribe(info("rewardedClosed")));
    subs_.push_back(s.onRewardedAdShowFailedEvent.Subscribe(showError("rewardedShowFailed")));
  }
  // Started on the "levelplay" section given.
  void Started(nlohmann::json section = nlohmann::json::object()) {
    SetScript({{"levelplay", std::move(section)}});
    Trace();
    sdk().Init("app-key-secret");
    Simulate(0.6);
  }

  Events events;

 private:
  std::vector<Subscription> subs_;
};

// A refused empty key must not block a later good one, and two good calls in a row must give a
// single "init". The key is checked in the call record as well, where the redacted mark has to
// stand in its place.
TEST_F(LevelPlayTest, AnEmptyKeyNeverStartsAndAGoodOneStartsOnceWithTheKeyRedacted) {
  Trace();
  sdk().Init("");
  Simulate(2.0);
  EXPECT_FALSE(sdk().IsInitialized());
  EXPECT_TRUE(events.empty());
  sdk().Init("app-key-secret");
  sdk().Init("app-key-secret");
  EXPECT_TRUE(events.empty()) << "the start answers later, never inside the call";
  Simulate(0.6);
  EXPECT_TRUE(sdk().IsInitialized());
  EXPECT_EQ(std::count(events.begin(), events.end(), "init"), 1);
  for (const ServiceCall& call : calls().CallsTo("levelplay", "Init")) {
    EXPECT_EQ(call.Arg("appKey"), ServiceCallLog::kRedacted);
  }
}

// A load before Init is not dropped or queued: it fails through the usual event, with code 508, so
// a waiting caller gets an answer.
TEST_F(LevelPlayTest, LoadsBeforeTheStartFail) {
  Trace();
  sdk().LoadInterstitial();
  Step();
  EXPECT_EQ(events, Events{"loadFailed:508 The SDK is not started: call Init first."});
}

// How each scripted load answers, for the banner and the interstitial alike.
struct LoadCase {
  const char* name;
  nlohmann::json script;
  std::string banner;
  std::string interstitial;
};

class LoadAnswerTest : public LevelPlayTest, public ::testing::WithParamInterface<LoadCase> {};

// The same outcome is scripted for both formats, while the ad info sits one level up and is
// shared. With a 2 s latency nothing may arrive at 1.8 s and both answers must be there at 2.2 s,
// in the order of the requests.
TEST_P(LoadAnswerTest, TheScriptDecidesEachLoadAfterItsLatency) {
  nlohmann::json script = {{"adNetwork", "UnityAds"}, {"encryptedCPM", "3.5"}, {"country", "DE"}};
  script["banner"] = GetParam().script;
  script["interstitial"] = GetParam().script;
  Started(script);
  events.clear();
  Simulate(2.0);  // the rewarded video the SDK loads by itself
  // Drops the event of the rewarded video's own load, which would otherwise spoil the exact
  // comparison below.
  events.clear();
  sdk().LoadBanner(LevelPlayBannerSize::BANNER(), LevelPlayBannerPosition::TOP);
  sdk().LoadInterstitial();
  Simulate(1.8);
  EXPECT_TRUE(events.empty());
  Simulate(0.4);
  EXPECT_EQ(events, (Events{GetParam().banner, GetParam().interstitial}));
}

// No fill and an error are kept apart by code, 509 and 510, so a caller can treat a lack of ads
// differently from a fault. The scripted message replaces the text of the error.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoadAnswerTest,
    ::testing::Values(LoadCase{"Fill",
                               {{"latency", 2.0}},
                               "bannerLoaded:UnityAds/3.5/DE",
                               "ready:UnityAds/3.5/DE"},
                      LoadCase{"NoFill",
                               {{"latency", 2.0}, {"load", "noFill"}},
                               "bannerFailed:509 No fill",
                               "loadFailed:509 No fill"},
                      LoadCase{"Error",
                               {{"latency", 2.0}, {"load", "error"}, {"errorMessage", "Timeout"}},
                               "bannerFailed:510 Timeout",
                               "loadFailed:510 Timeout"}),
    [](const auto& info) { return std::string(info.param.name); });

// An adaptive banner takes its container width, here 400, and keeps the height of 50; without a
// container width it takes the screen's 360. Loading alone leaves the banner hidden until
// DisplayBanner is called.
TEST_F(LevelPlayTest, ABannerShowsOnlyWhenDisplayedAndADestroyDropsItsLoad) {
  Started();
  LevelPlayBannerSize size = LevelPlayBannerSize::BANNER();
  size.SetAdaptive(true);
  size.SetBannerContainerWidth(400);
  EXPECT_EQ(LevelPlay::ScreenSize(size), std::make_pair(400, 50));
  EXPECT_EQ(LevelPlay::ScreenSize(LevelPlayBannerSize::RECTANGLE()), std::make_pair(300, 250));
  LevelPlayBannerSize smart = LevelPlayBannerSize::SMART();
  smart.SetAdaptive(true);
  EXPECT_EQ(LevelPlay::ScreenSize(smart).first, 360) << "no custom width: the screen's";

  sdk().LoadBanner(size, LevelPlayBannerPosition::BOTTOM);
  Simulate(1.1);
  ASSERT_TRUE(sdk().banner());
  EXPECT_TRUE(sdk().banner()->loaded);
  EXPECT_FALSE(sdk().banner()->visible);
  sdk().DisplayBanner();
  EXPECT_TRUE(sdk().banner()->visible);
  sdk().HideBanner();
  EXPECT_FALSE(sdk().banner()->visible);

  events.clear();
  sdk().LoadBanner(size, LevelPlayBannerPosition::TOP);
  // Destroys the banner while its load is pending. The 1.5 s wait is longer than the load that
  // finished within 1.1 s above, so a late answer would be seen.
  sdk().DestroyBanner();
  Simulate(1.5);
  EXPECT_FALSE(sdk().banner());
  EXPECT_TRUE(events.empty()) << "a destroyed banner reports nothing";
}

// An ad is used up as soon as it is asked to show, so readiness drops inside the call, before the
// ad is up. The wait of 2.1 s passes the scripted close after 2 s, and a second show without a new
// load reports a failure.
TEST_F(LevelPlayTest, AnInterstitialShowsOnceAndIsClosedByTheScript) {
  Started({{"interstitial", {{"closeAfter", 2.0}}}});
  sdk().LoadInterstitial();
  Simulate(1.1);
  ASSERT_TRUE(sdk().IsInterstitialReady());
  events.clear();
  sdk().ShowInterstitial();
  EXPECT_FALSE(sdk().IsInterstitialReady());
  Step();
  EXPECT_EQ(sdk().ShowingFormat(), LevelPlayFormat::Interstitial);
  Simulate(2.1);
  EXPECT_EQ(sdk().ShowingFormat(), std::nullopt);
  sdk().ShowInterstitial();  // used up
  Step();
  EXPECT_EQ(events, (Events{"opened:ironSource/1.25/US", "closed:ironSource/1.25/US",
                            "showFailed:No ads to show"}));
}

// The script leaves the interstitial open, so it is certainly up when the AdMob ad tries to show.
// That attempt must fail on the AdMob side and add nothing to the LevelPlay events, which hold
// just the opening and the closing.
TEST_F(LevelPlayTest, OneFullScreenAdIsUpAtATimeAcrossBothSdks) {
  Started({{"interstitial", {{"user", "wait"}}}});
  std::shared_ptr<AdMobInterstitialAd> admob;
  AdMobInterstitialAd::Load(
      "ca-app-pub-1/interstitial", {},
      [&admob](std::shared_ptr<AdMobInterstitialAd> ad, const std::optional<AdMobAdError>&) {
        admob = std::move(ad);
      });
  sdk().LoadInterstitial();
  Simulate(1.1);
  ASSERT_NE(admob, nullptr);
  std::string admobFailure;
  // The subscription is kept in a variable for the rest of the test, so that the handler is there
  // when Show fails.
  const Subscription s = admob->OnAdFullScreenContentFailed.Subscribe(
      [&admobFailure](const AdMobAdError& e) { admobFailure = e.message; });
  events.clear();
  sdk().ShowInterstitial();
  Step();
  admob->Show();
  Step();
  EXPECT_EQ(admobFailure, "Another full-screen ad is already showing.");
  sdk().CloseShowingAd();
  Step();
  EXPECT_EQ(sdk().ShowingFormat(), std::nullopt);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], "closed:ironSource/1.25/US");
}

struct RewardedCase {
  const char* name;
  nlohmann::json script;
  Events events;
};

class RewardedVideoTest : public LevelPlayTest,
                          public ::testing::WithParamInterface<RewardedCase> {};

// No load is requested here: the video must be available shortly after the start and again after
// its show. The 8 s cover watching, closing and the next load, and the exact list proves that the
// reload is announced by "unavailable" and then "available".
TEST_P(RewardedVideoTest, TheVideoLoadsItselfAndLoadsAgainAfterItsShow) {
  nlohmann::json script = {{"rewarded", GetParam().script}};
  Started(script);
  Simulate(1.0);
  ASSERT_TRUE(sdk().IsRewardedVideoAvailable());
  events.clear();
  sdk().ShowRewardedVideo();
  EXPECT_FALSE(sdk().IsRewardedVideoAvailable());
  Simulate(8.0);
  EXPECT_EQ(events, GetParam().events);
  EXPECT_TRUE(sdk().IsRewardedVideoAvailable());
}

// A video watched to its end pays the scripted reward before it reports its closing. One closed
// early gives the same sequence without the reward, so callers must grant it on the reward event
// and not on the close.
INSTANTIATE_TEST_SUITE_P(
    Watches, RewardedVideoTest,
    ::testing::Values(RewardedCase{"ToTheEnd",
                                   {{"rewardAmount", 25}, {"rewardType", "gems"}},
                                   {"rewardedOpened:ironSource/1.25/US", "rewarded:25 gems",
                                    "rewardedClosed:ironSource/1.25/US", "unavailable",
                                    "available:ironSource/1.25/US"}},
                      RewardedCase{
                          "ClosedEarly",
                          {{"watch", "early"}},
                          {"rewardedOpened:ironSource/1.25/US", "rewardedClosed:ironSource/1.25/US",
                           "unavailable", "available:ironSource/1.25/US"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The test asks for no load at any point. Replacing the script with an empty one before the retry
// lets that retry fill, which works because the outcome is decided at each load and not fixed at
// the start.
TEST_F(LevelPlayTest, ARewardedVideoWithNoFillIsRetriedBySdkItself) {
  Started({{"rewarded", {{"load", "noFill"}, {"retryAfter", 3.0}}}});
  Simulate(1.0);
  EXPECT_EQ(events, (Events{"init", "unavailable"}));
  SetScript(nlohmann::json::object());
  Simulate(4.5);  // the retry 3 s later, then its 1 s load
  EXPECT_EQ(events.back(), "available:ironSource/1.25/US");
  EXPECT_TRUE(sdk().IsRewardedVideoAvailable());
}

// Works without Init, so privacy settings can be given before the SDK starts. The second value
// replaces the first under the same key, yet the record keeps both calls, and an unknown key gives
// no value rather than an empty text.
TEST_F(LevelPlayTest, MetaDataKeepsTheLastValuePerKeyAndEveryCallIsRecorded) {
  sdk().SetMetaData("do_not_sell", "false");
  sdk().SetMetaData("do_not_sell", "true");
  sdk().SetConsent(false);
  EXPECT_EQ(sdk().MetaData("do_not_sell"), "true");
  EXPECT_EQ(sdk().MetaData("unknown"), std::nullopt);
  EXPECT_EQ(sdk().Consent(), false);
  EXPECT_EQ(calls().CallsTo("levelplay", "SetMetaData").size(), 2u);
  EXPECT_EQ(calls().CallsTo("levelplay", "SetConsent").at(0).Arg("consent"), "false");
}

}  // namespace
}  // namespace Platform::Testing
