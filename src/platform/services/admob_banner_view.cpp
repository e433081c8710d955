/*
 * Runs a banner from load through display to destruction, reporting each step through events.
 * LoadAd asks the SDK for an ad, and a good answer shows the view and raises the loaded,
 * impression and paid events in that order. The on-screen overlay exists only while the view is
 * visible, and SetVisible is the one place that makes or removes it. Callbacks hold weak
 * references, so a pending answer does not keep the view alive.
 */
#include "platform/services/admob_banner_view.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/services/banner_overlay.h"
#include "platform/services/mobile_ads.h"

namespace Platform {

AdMobBannerView::AdMobBannerView(std::string adUnitId, AdMobAdSize size, AdMobAdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

AdMobBannerView::~AdMobBannerView() = default;

namespace {

// Gives the anchor as fractions of the screen with y upwards, so Top is y = 1 and Center falls
// through to the middle.
glm::vec2 Anchor(AdMobAdPosition position) {
  switch (position) {
    case AdMobAdPosition::Top:
      return {0.5f, 1.0f};
    case AdMobAdPosition::Bottom:
      return {0.5f, 0.0f};
    case AdMobAdPosition::TopLeft:
      return {0.0f, 1.0f};
    case AdMobAdPosition::TopRight:
      return {1.0f, 1.0f};
    case AdMobAdPosition::BottomLeft:
      return {0.0f, 0.0f};
    case AdMobAdPosition::BottomRight:
      return {1.0f, 0.0f};
    case AdMobAdPosition::Center:
      break;
  }
  return {0.5f, 0.5f};
}

}  // namespace

void AdMobBannerView::SetVisible(bool visible) {
  visible_ = visible;
  if (!visible) {
    overlay_.reset();
    return;
  }
  // An overlay already on screen is kept, so showing twice does not build a second one.
  if (overlay_ || !Engine::HasCurrent()) return;
  BannerOverlay::Placement placement;
  placement.sizeDp = {static_cast<float>(size_.width), static_cast<float>(size_.height)};
  placement.anchor = Anchor(position_);
  std::weak_ptr<AdMobBannerView> weak = weak_from_this();
  overlay_ = std::make_unique<BannerOverlay>(
      Engine::Current(), format() == AdMobFormat::Mrec ? "AdMobMrec" : "AdMobBanner", "AdMob",
      AdMobFormatTitle(format()), adUnitId_, placement, [weak] {
        if (const std::shared_ptr<AdMobBannerView> view = weak.lock()) view->Click();
      });
}

void AdMobBannerView::Click() {
  if (destroyed_ || !visible_) return;
  MobileAds::Instance().Record("Click", {{"format", AdMobFormatKey(format())}});
  std::weak_ptr<AdMobBannerView> weak = weak_from_this();
  // The handler is called through the SDK's scheduler, not from the overlay's own click callback.
  // The view is checked again there, since it may have been destroyed in between.
  MobileAds::Instance().Schedule(0.0, [weak] {
    if (const std::shared_ptr<AdMobBannerView> view = weak.lock(); view && !view->destroyed_) {
      view->OnAdClicked.Invoke();
    }
  });
}

AdMobFormat AdMobBannerView::format() const {
  return size_ == AdMobAdSize::MediumRectangle() ? AdMobFormat::Mrec : AdMobFormat::Banner;
}

void AdMobBannerView::LoadAd(const AdMobAdRequest& request) {
  if (destroyed_) return;
  // Numbers the requests so that only the latest counts: after two calls in a row, the answer to
  // number 1 finds the counter at 2 and is dropped.
  const std::uint64_t generation = ++loadGeneration_;
  // The view must be owned by a shared_ptr; otherwise this reference is empty and the answer is
  // ignored.
  std::weak_ptr<AdMobBannerView> weak = weak_from_this();
  MobileAds& sdk = MobileAds::Instance();
  sdk.Load(format(), adUnitId_, request,
           format() == AdMobFormat::Mrec ? "LoadMrecAd" : "LoadBannerAd",
           [weak, generation](const MobileAds::LoadAnswer& answer) {
             const std::shared_ptr<AdMobBannerView> view = weak.lock();
             if (!view || view->destroyed_ || view->loadGeneration_ != generation) return;
             if (!answer.response) {
               // A failed reload leaves loaded_ and the overlay as they were. The fallback error
               // serves an answer that carries neither a response nor an error.
               view->OnBannerAdLoadFailed.Invoke(answer.error.value_or(
                   AdMobAdError{0, "com.google.android.gms.ads", "Internal error."}));
               return;
             }
             view->response_ = answer.response;
             view->loaded_ = true;
             view->SetVisible(true);  // a loaded view displays itself
             view->OnBannerAdLoaded.Invoke();
             // Checked after each event because a handler may call Destroy, after which no further
             // event should be raised.
             if (view->destroyed_) return;
             view->OnAdImpressionRecorded.Invoke();
             if (view->destroyed_) return;
             view->OnAdPaid.Invoke(MobileAds::Instance().PaidValue(view->format()));
           });
}

void AdMobBannerView::Show() {
  if (destroyed_) return;
  MobileAds::Instance().Record("ShowBanner", {{"format", AdMobFormatKey(format())}});
  // Before the first successful load the call is only recorded; the load shows the view itself.
  if (loaded_) SetVisible(true);
}

void AdMobBannerView::Hide() {
  if (destroyed_) return;
  MobileAds::Instance().Record("HideBanner", {{"format", AdMobFormatKey(format())}});
  SetVisible(false);
}

void AdMobBannerView::Destroy() {
  if (destroyed_) return;
  // Permanent: from here on LoadAd, Show, Hide and clicks return at once, and late answers are
  // dropped.
  destroyed_ = true;
  SetVisible(false);
  // Destroying can happen after the engine has gone, so the SDK is only used while there is one.
  if (Engine::HasCurrent()) {
    MobileAds::Instance().Record("DestroyBanner", {{"format", AdMobFormatKey(format())}});
  }
}

}  // namespace Platform
