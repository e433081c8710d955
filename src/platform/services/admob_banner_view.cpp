#include "platform/services/admob_banner_view.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/services/mobile_ads.h"

namespace Platform {

AdMobBannerView::AdMobBannerView(std::string adUnitId, AdMobAdSize size, AdMobAdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

AdMobFormat AdMobBannerView::format() const {
  return size_ == AdMobAdSize::MediumRectangle() ? AdMobFormat::Mrec : AdMobFormat::Banner;
}

void AdMobBannerView::LoadAd(const AdMobAdRequest& request) {
  if (destroyed_) return;
  const std::uint64_t generation = ++loadGeneration_;
  std::weak_ptr<AdMobBannerView> weak = weak_from_this();
  MobileAds& sdk = MobileAds::Instance();
  sdk.Load(format(), adUnitId_, request,
           format() == AdMobFormat::Mrec ? "LoadMrecAd" : "LoadBannerAd",
           [weak, generation](const MobileAds::LoadAnswer& answer) {
             const std::shared_ptr<AdMobBannerView> view = weak.lock();
             if (!view || view->destroyed_ || view->loadGeneration_ != generation) return;
             if (!answer.response) {
               view->OnBannerAdLoadFailed.Invoke(answer.error.value_or(
                   AdMobAdError{0, "com.google.android.gms.ads", "Internal error."}));
               return;
             }
             view->response_ = answer.response;
             view->loaded_ = true;
             view->visible_ = true;  // a loaded view displays itself
             view->OnBannerAdLoaded.Invoke();
             if (view->destroyed_) return;
             view->OnAdImpressionRecorded.Invoke();
             if (view->destroyed_) return;
             view->OnAdPaid.Invoke(MobileAds::Instance().PaidValue(view->format()));
           });
}

void AdMobBannerView::Show() {
  if (destroyed_) return;
  MobileAds::Instance().Record("ShowBanner", {{"format", AdMobFormatKey(format())}});
  if (loaded_) visible_ = true;
}

void AdMobBannerView::Hide() {
  if (destroyed_) return;
  MobileAds::Instance().Record("HideBanner", {{"format", AdMobFormatKey(format())}});
  visible_ = false;
}

void AdMobBannerView::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  visible_ = false;
  if (Engine::HasCurrent()) {
    MobileAds::Instance().Record("DestroyBanner", {{"format", AdMobFormatKey(format())}});
  }
}

}  // namespace Platform
