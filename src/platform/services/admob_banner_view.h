#pragma once
// A banner view of the simulated AdMob SDK (standard banner or medium rectangle). It loads after
// the scripted latency of its format ("banner", or "mrec" for the 300x250 size) and shows itself
// when it has loaded. A destroyed view reports nothing more. A visible view is drawn at its
// position and size (BannerOverlay); a tap on it is a click.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/services/admob_types.h"

namespace Platform {

class BannerOverlay;

class AdMobBannerView final : public std::enable_shared_from_this<AdMobBannerView> {
 public:
  AdMobBannerView(std::string adUnitId, AdMobAdSize size, AdMobAdPosition position);
  ~AdMobBannerView();
  AdMobBannerView(const AdMobBannerView&) = delete;
  AdMobBannerView& operator=(const AdMobBannerView&) = delete;

  Event<> OnBannerAdLoaded;
  Event<const AdMobAdError&> OnBannerAdLoadFailed;
  Event<const AdMobAdValue&> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;

  void LoadAd(const AdMobAdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  bool IsDestroyed() const { return destroyed_; }
  const std::string& GetAdUnitID() const { return adUnitId_; }
  const AdMobAdSize& size() const { return size_; }
  AdMobAdPosition position() const { return position_; }
  // None before the view has loaded.
  const std::optional<AdMobResponseInfo>& GetResponseInfo() const { return response_; }

  AdMobFormat format() const;
  // The drawn view while it is visible; null otherwise.
  const BannerOverlay* overlay() const { return overlay_.get(); }
  // A tap on the visible view.
  void Click();

 private:
  void SetVisible(bool visible);

  std::string adUnitId_;
  AdMobAdSize size_;
  AdMobAdPosition position_;
  std::optional<AdMobResponseInfo> response_;
  std::uint64_t loadGeneration_ = 0;  // a newer LoadAd outdates an older answer
  bool loaded_ = false;
  bool visible_ = false;
  bool destroyed_ = false;
  std::unique_ptr<BannerOverlay> overlay_;
};

}  // namespace Platform
