// The full-screen ad and the consent form as a person sees them: drawn headless into a frame,
// answered by a tap at the place where their buttons were drawn.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/bitmap.h"
#include "platform/render/headless_display.h"
#include "platform/render/renderer.h"
#include "platform/services/admob_ad_overlay.h"
#include "platform/services/admob_banner_view.h"
#include "platform/services/admob_interstitial_ad.h"
#include "platform/services/consent_form_overlay.h"
#include "platform/services/consent_platform.h"
#include "platform/services/level_play.h"
#include "platform/services/levelplay_ad_overlay.h"
#include "platform/services/mobile_ads.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "support/headless_gl.h"

namespace Platform::Testing {
namespace {

// Gives each test a fresh engine with a headless 640 by 360 display, so what it draws can be read
// back as pixels. Taps use the same coordinates as the rects and pixels: the origin is the lower
// left corner and y grows upwards.
class ServiceOverlaysDrawingTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;

  // A gtest ASSERT cannot be used in a constructor, so a failed open is kept in openError_ and the
  // constructor returns early. SetUp then stops the test before its body touches a renderer
  // without a display.
  ServiceOverlaysDrawingTest() : sinkScope_(log_) {
    UseNoDisplayEnvironment();
    std::filesystem::create_directories(root_);
    EngineSettings settings;
    // One frame is 0.05 s of simulated time, so Simulate(0.5) runs about ten frames, well past the
    // 0.1 s latencies in the scripts.
    settings.clock = std::make_unique<SimulatedClock>(1.0 / 20.0);
    settings.assetsFolder = THIEF_ASSETS_DIR;
    settings.dataFolder = root_;
    engine_ = std::make_unique<Engine>(std::move(settings));
    auto display = HeadlessDisplay::Open(kWidth, kHeight);
    if (!display.ok()) {
      openError_ = display.error();
      return;
    }
    const Status opened = engine_->System<Renderer>().Open(std::move(display).value());
    if (!opened.ok()) openError_ = opened.error();
  }
  ~ServiceOverlaysDrawingTest() override {
    // The engine goes first because root_ is its data folder; removing the folder under a running
    // engine would let it write there again.
    engine_.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
  }
  void SetUp() override { ASSERT_TRUE(openError_.empty()) << openError_; }

  Engine& engine() { return *engine_; }
  void SetScript(nlohmann::json script) {
    engine().System<ServiceProfile>().Set(std::move(script));
  }
  // Runs one frame and reads back what it drew. The tests also call it just for the frame, to let
  // a queued tap take effect.
  Bitmap DrawFrame() {
    engine().RunFrames(1);
    return engine().System<Renderer>().ReadPixels();
  }
  // Where the named object's rect lies on the screen; fails the test when there is none.
  Rect ScreenRectOf(std::string_view name) {
    GameObject* object = engine().Find(name);
    EXPECT_NE(object, nullptr) << name;
    // ASSERT needs a void function, so a missing object is recorded with EXPECT and an empty rect
    // is returned. PixelsUnlike then counts 0 pixels in it, and the test goes on to its other
    // checks.
    if (!object) return {};
    const RectTransform* rect = object->GetComponent<RectTransform>();
    EXPECT_NE(rect, nullptr) << name;
    return rect ? rect->GetWorldRect() : Rect{};
  }

  // Declared before sinkScope_, which refers to it, so it is built earlier and destroyed later
  // than the scope.
  MemorySink log_;

 private:
  // The process id and a random number keep test processes that run at the same time out of each
  // other's folders.
  static std::filesystem::path MakeRoot() {
    std::random_device device;
    return std::filesystem::temp_directory_path() /
           ("services_drawing." + std::to_string(::getpid()) + "." + std::to_string(device()));
  }

  ScopedLogSink sinkScope_;
  std::filesystem::path root_ = MakeRoot();
  std::unique_ptr<Engine> engine_;
  std::string openError_;
};

// Cuts the point down to whole pixels and returns signed channels, so the differences taken in
// PixelsUnlike and Near can go below zero before glm::abs.
glm::ivec4 At(const Bitmap& frame, glm::vec2 point) {
  return glm::ivec4(frame.ScreenPixel(static_cast<int>(point.x), static_cast<int>(point.y)));
}

// A point just inside the rect's lower left corner, clear of any centred label.
glm::vec2 InsideCorner(const Rect& rect) {
  return rect.min + glm::vec2(3.0f);
}

// How many pixels of the rect differ from `background` by more than a little: text drawn there.
int PixelsUnlike(const Bitmap& frame, const Rect& rect, glm::ivec4 background) {
  // The max edges are left out, so an empty rect gives 0. A rect that reaches the screen's right
  // or top edge stays inside the frame: with max.x = 640 the last column read is 639.
  int count = 0;
  for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
    for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
      const glm::ivec4 pixel = glm::ivec4(frame.ScreenPixel(x, y));
      const glm::ivec4 diff = glm::abs(pixel - background);
      // The three colour differences are added and alpha is left out. White on the 217 grey
      // differs by 3 * 38 = 114 and counts; a pixel that is off by 3 in each channel adds up to 9
      // and does not.
      if (diff.x + diff.y + diff.z > 60) ++count;
    }
  }
  return count;
}

std::string Text(glm::ivec4 pixel) {
  return "(" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) + ", " +
         std::to_string(pixel.z) + ", " + std::to_string(pixel.w) + ")";
}

// Allows 3 levels of rounding in each colour channel and ignores alpha: an expected 51 accepts 48
// to 54.
bool Near(glm::ivec4 pixel, glm::ivec3 expected) {
  const glm::ivec3 diff = glm::abs(glm::ivec3(pixel) - expected);
  return diff.x <= 3 && diff.y <= 3 && diff.z <= 3;
}

TEST_F(ServiceOverlaysDrawingTest,
       AShownAdCoversTheScreenShowsItsNetworkFormatAndUnitAndClosesAtATap) {
  // With "user" set to "wait" the ad stays open until the test taps it, so there is time to look
  // at the drawn frame.
  SetScript({{"admob", {{"interstitial", {{"latency", 0.1}, {"user", "wait"}}}}}});
  std::shared_ptr<AdMobInterstitialAd> ad;
  AdMobInterstitialAd::Load("ca-app-pub-3940256099942544/1033173712", {},
                            [&ad](std::shared_ptr<AdMobInterstitialAd> loaded,
                                  const std::optional<AdMobAdError>&) { ad = std::move(loaded); });
  // The load callback fires during these frames and fills `ad` by reference. The ASSERT after it
  // guards the calls made through the pointer.
  engine().Simulate(0.5);
  ASSERT_NE(ad, nullptr);
  int closed = 0;
  // Declared after `closed`, so the subscription is destroyed before the counter that its callback
  // refers to.
  const Subscription onClosed = ad->OnAdFullScreenContentClosed.Subscribe([&closed] { ++closed; });
  ad->Show();
  const Bitmap frame = DrawFrame();

  // The backdrop hides the whole game: both far corners are its dark colour.
  const glm::ivec3 backdrop{20, 23, 31};
  EXPECT_TRUE(Near(At(frame, {1, 1}), backdrop)) << Text(At(frame, {1, 1}));
  EXPECT_TRUE(Near(At(frame, {kWidth - 2, kHeight / 2}), backdrop));
  // The labels are compared with the colour really drawn, not with the nominal one, so the
  // tolerance allowed by Near does not eat into the count.
  const glm::ivec4 backdropPixel = At(frame, {1, 1});

  // The network's name, the format and the unit id are written on it.
  for (std::string_view label : {"AdMobNetwork", "AdMobFormat", "AdMobUnitId"}) {
    // A label that is missing, empty or drawn in the backdrop's colour leaves the count near 0 and
    // fails here.
    EXPECT_GT(PixelsUnlike(frame, ScreenRectOf(label), backdropPixel), 20) << label;
  }
  // The advertiser's area is green; the Close button light grey with its word on it.
  EXPECT_TRUE(
      Near(At(frame, InsideCorner(ScreenRectOf(AdMobAdOverlay::kAdAreaButton))), {51, 128, 77}));
  const Rect close = ScreenRectOf(AdMobAdOverlay::kCloseButton);
  const glm::ivec4 closeColour = At(frame, InsideCorner(close));
  EXPECT_TRUE(Near(closeColour, {217, 217, 217})) << Text(closeColour);
  EXPECT_GT(PixelsUnlike(frame, close, closeColour), 10) << "the word Close";
  // The rect comes from the layout and could lie partly off the screen, where no finger can reach
  // it; these bounds rule that out on the left, right and top.
  EXPECT_GE(close.min.x, 0.0f);
  EXPECT_LE(close.max.x, static_cast<float>(kWidth)) << "the Close button is on the screen";
  EXPECT_LE(close.max.y, static_cast<float>(kHeight));

  // A tap where the Close button was drawn closes the ad, in the SDK's turn.
  engine().System<UiInput>().Tap(InsideCorner(close));
  // The tap takes effect while a frame runs, so one is needed before the counter and the object
  // tree are checked. Its picture is not used.
  DrawFrame();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine().Find(AdMobAdOverlay::kRootName), nullptr);
  // The picture is taken from a further frame, drawn when the ad's root is known to be gone.
  const Bitmap after = DrawFrame();
  EXPECT_FALSE(Near(At(after, {1, 1}), backdrop)) << "the ad is gone from the screen";
}

TEST_F(ServiceOverlaysDrawingTest, TheConsentFormShowsItsChoicesAndATapOnOneAnswersIt) {
  SetScript({{"consent", {{"required", true}, {"answer", "wait"}, {"latency", 0.1}}}});
  ConsentPlatform& cmp = engine().System<ConsentPlatform>();
  // Keeps each decision in order, so one comparison at the end checks both how many arrived and
  // what they said.
  std::vector<bool> decisions;
  const Subscription onDecision = cmp.OnReceiveIABVendorConsent.Subscribe(
      [&decisions](const ConsentDecision& decision) { decisions.push_back(decision.accepted); });
  cmp.StartChoice("p-ABCDEFGHIJKLM", {});
  engine().Simulate(0.5);
  // An ASSERT, because all the rects measured below belong to the open form.
  ASSERT_TRUE(cmp.IsFormShowing());
  const Bitmap frame = DrawFrame();

  // A white panel over the dimmed game, a blue "Consent" and a grey "Do not consent", each with
  // its words, and the close "X".
  const Rect panel = ScreenRectOf("ConsentPanel");
  EXPECT_TRUE(Near(At(frame, InsideCorner(panel)), {255, 255, 255}));
  // The colour under the backdrop is not fixed, so only its brightness is bounded: a channel sum
  // below 330, which is an average below 110.
  const glm::ivec4 outside = At(frame, {1, 1});
  EXPECT_LT(outside.x + outside.y + outside.z, 3 * 110) << "the backdrop dims what lies under it";
  const struct {
    std::string_view name;
    glm::ivec3 colour;
  } buttons[] = {{ConsentPlatform::kAcceptButton, {41, 115, 217}},
                 {ConsentPlatform::kRejectButton, {217, 217, 217}},
                 {ConsentPlatform::kDismissButton, {217, 217, 217}}};
  for (const auto& button : buttons) {
    const Rect rect = ScreenRectOf(button.name);
    const glm::ivec4 colour = At(frame, InsideCorner(rect));
    EXPECT_TRUE(Near(colour, button.colour)) << button.name << " " << Text(colour);
    // The limit is lower than for the ad's labels because it must also hold for the single letter
    // on the dismiss button.
    EXPECT_GT(PixelsUnlike(frame, rect, colour), 5) << button.name << " has its label";
  }

  // A tap where "Do not consent" was drawn refuses.
  engine().System<UiInput>().Tap(InsideCorner(ScreenRectOf(ConsentPlatform::kRejectButton)));
  DrawFrame();
  // Equality with a one-element vector fails on a missing answer, on a second answer and on an
  // acceptance.
  EXPECT_EQ(decisions, std::vector<bool>{false});
  EXPECT_FALSE(cmp.IsFormShowing());
  const auto answers = engine().System<ServiceCallLog>().CallsTo("consent", "Answer");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Arg("answer"), "reject");
  // IsFormShowing is already false after the first frame; the form's root object is looked for
  // after one more.
  const Bitmap after = DrawFrame();
  EXPECT_EQ(engine().Find(ConsentFormOverlay::kRootName), nullptr);
  // Uses the panel rect measured while the form was open, since ScreenRectOf would now fail to
  // find the object.
  EXPECT_FALSE(Near(At(after, InsideCorner(panel)), {255, 255, 255})) << "the form is gone";
}

TEST_F(ServiceOverlaysDrawingTest, BannersSitAtTheirEdgesAtTheirSizesAndOnlyTheyTakeTaps) {
  SetScript({{"levelplay", {{"initLatency", 0.1}, {"banner", {{"latency", 0.1}}}}},
             {"admob", {{"mrec", {{"latency", 0.1}}}}}});
  LevelPlay& levelPlay = engine().System<LevelPlay>();
  levelPlay.Init("app-key");
  // Lets the 0.1 s initialisation finish before a banner is asked for; 0.3 s is about six frames.
  engine().Simulate(0.3);
  LevelPlayBannerSize adaptive = LevelPlayBannerSize::BANNER();
  adaptive.SetAdaptive(true);
  // The width is in dp. At 0.75 screen pixels per dp, 400 dp become the 300 pixels expected below.
  adaptive.SetBannerContainerWidth(400);
  levelPlay.LoadBanner(adaptive, LevelPlayBannerPosition::BOTTOM);
  auto mrec = std::make_shared<AdMobBannerView>("ca-app-pub-1/mrec", AdMobAdSize::MediumRectangle(),
                                                AdMobAdPosition::TopLeft);
  mrec->LoadAd({});
  engine().Simulate(0.3);
  // The two banners differ here: the LevelPlay one needs DisplayBanner after loading, while the
  // AdMob one gets no show call in this test and appears after LoadAd alone.
  EXPECT_EQ(engine().Find("LevelPlayBannerArea"), nullptr) << "a loaded banner waits to be shown";
  levelPlay.DisplayBanner();
  const Bitmap frame = DrawFrame();

  // 1.5 canvas pixels per dp on a canvas drawn at half size: 0.75 screen pixels per dp.
  const Rect banner = ScreenRectOf("LevelPlayBannerArea");
  // 300 by 37.5 pixels are 400 by 50 dp. The AdMob square's 225 by 187.5 pixels are 300 by 250 dp
  // in the same way.
  EXPECT_FLOAT_EQ(banner.width(), 300.0f);
  EXPECT_FLOAT_EQ(banner.height(), 37.5f);
  EXPECT_FLOAT_EQ(banner.min.y, 0.0f) << "on the bottom edge";
  // Centred on x = 320, the banner spans x from 170 to 470, which leaves both bottom corners free.
  EXPECT_FLOAT_EQ(banner.center().x, kWidth / 2.0f);
  const Rect square = ScreenRectOf("AdMobMrecArea");
  EXPECT_FLOAT_EQ(square.width(), 225.0f);
  EXPECT_FLOAT_EQ(square.height(), 187.5f);
  EXPECT_FLOAT_EQ(square.min.x, 0.0f);
  EXPECT_FLOAT_EQ(square.max.y, static_cast<float>(kHeight)) << "in the top left corner";
  const glm::ivec3 yellow{242, 199, 64};
  EXPECT_TRUE(Near(At(frame, InsideCorner(banner)), yellow))
      << Text(At(frame, InsideCorner(banner)));
  EXPECT_TRUE(Near(At(frame, InsideCorner(square)), yellow));
  EXPECT_GT(PixelsUnlike(frame, banner, At(frame, InsideCorner(banner))), 20) << "its labels";
  // The point (638, 358) is in the top right corner. The square ends at x = 225 and the banner at
  // y = 37.5, so neither covers it.
  EXPECT_FALSE(Near(At(frame, {kWidth - 2, kHeight - 2}), yellow)) << "the game shows around";

  // A tap on each banner is a click on it; a tap beside them reaches neither.
  int bannerClicks = 0;
  int mrecClicks = 0;
  const Subscription a = levelPlay.onBannerAdClickedEvent.Subscribe(
      [&bannerClicks](const LevelPlayAdInfo&) { ++bannerClicks; });
  const Subscription b = mrec->OnAdClicked.Subscribe([&mrecClicks] { ++mrecClicks; });
  // The point (620, 340) lies outside both rects. If this tap reached a banner as well, that
  // banner's count would be 2 and not 1.
  engine().System<UiInput>().Tap({kWidth - 20.0f, kHeight - 20.0f});
  engine().System<UiInput>().Tap(banner.center());
  engine().System<UiInput>().Tap(square.center());
  // All three taps are queued before a frame runs, and the counts are read after two frames, so a
  // click reported again in the second one would show.
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(bannerClicks, 1);
  EXPECT_EQ(mrecClicks, 1);

  levelPlay.HideBanner();
  mrec->Destroy();
  // The areas are looked up after a frame has run, which gives both the hidden and the destroyed
  // banner a turn to leave the object tree.
  DrawFrame();
  EXPECT_EQ(engine().Find("LevelPlayBannerArea"), nullptr);
  EXPECT_EQ(engine().Find("AdMobMrecArea"), nullptr);
}

TEST_F(ServiceOverlaysDrawingTest, TheMediationInterstitialCoversTheScreenAndClosesAtATap) {
  SetScript({{"levelplay",
              {{"initLatency", 0.1}, {"interstitial", {{"latency", 0.1}, {"user", "wait"}}}}}});
  LevelPlay& levelPlay = engine().System<LevelPlay>();
  levelPlay.Init("app-key");
  // Each step waits for the one before: initialise, load, then show. Both waits of 0.3 s exceed
  // the 0.1 s latency scripted for them.
  engine().Simulate(0.3);
  levelPlay.LoadInterstitial();
  engine().Simulate(0.3);
  int closed = 0;
  const Subscription onClosed = levelPlay.onInterstitialAdClosedEvent.Subscribe(
      [&closed](const LevelPlayAdInfo&) { ++closed; });
  levelPlay.ShowInterstitial();
  const Bitmap frame = DrawFrame();
  const glm::ivec3 backdrop{26, 18, 36};
  EXPECT_TRUE(Near(At(frame, {1, 1}), backdrop)) << Text(At(frame, {1, 1}));
  for (std::string_view label : {"LevelPlayNetwork", "LevelPlayFormat", "LevelPlayServedBy"}) {
    EXPECT_GT(PixelsUnlike(frame, ScreenRectOf(label), At(frame, {1, 1})), 20) << label;
  }
  // About a hundred frames pass without a tap. With "user" set to "wait" the ad must not close by
  // itself in that time.
  engine().Simulate(5.0);
  EXPECT_EQ(closed, 0) << "a person closes it";
  // The rect is measured while the ad is still open, and the tap takes effect in the frame that
  // follows.
  engine().System<UiInput>().Tap(InsideCorner(ScreenRectOf(LevelPlayAdOverlay::kCloseButton)));
  DrawFrame();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(engine().Find(LevelPlayAdOverlay::kRootName), nullptr);
}

}  // namespace
}  // namespace Platform::Testing
