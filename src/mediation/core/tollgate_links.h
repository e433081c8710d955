#pragma once
// The core as the shared foundation's two seams see it: the framework's facades
// (MediationCore) and the project initializer (MediationStartup). The core owns one while it
// lives; it registers both on creation and withdraws them when it goes.

#include <optional>
#include <vector>

#include "platform/core/event.h"
#include "shared/mediation_core.h"
#include "shared/mediation_startup.h"

namespace MirelGames::Tollgate {

class TollgateLinks final : public Shared::MediationCore, public Shared::MediationStartup {
 public:
  TollgateLinks();
  ~TollgateLinks() override;
  TollgateLinks(const TollgateLinks&) = delete;
  TollgateLinks& operator=(const TollgateLinks&) = delete;

  // ---- MediationStartup ----
  void Initialize(const std::optional<std::vector<Shared::AdConfig>>& adConfigs,
                  const std::optional<std::vector<Shared::CampaignData>>& campaigns) override;
  Platform::Event<>& OnAppOpenLoadFailedEvent() override;
  Platform::Event<>& OnAppOpenClosedEvent() override;

  // ---- MediationCore ----
  bool IsInitialized() const override;
  void ShowInterstitial(std::string_view placementName, Shared::Networks network,
                        std::int32_t index) override;
  void ShowBanner(std::int32_t index) override;
  void HideBanner() override;
  void ShowMRECBanner(std::int32_t index) override;
  void HideMRECBanner() override;
  bool IsRewardedVideoAvailable(std::int32_t index) override;
  void ShowRewardedVideo(std::string_view placementName, std::int32_t index) override;
  void ShowSpotlightAd() override;
  void HideSpotlightAd() override;
  void PauseBackgroundAds() override;
  void ShowConsentDialogue() override;
  void ResumeBackgroundAds() override;
  void PlayButtonEvent() override;
  void ShopOpenEvent() override;
  void ShopExitEvent() override;
  void UnlockAllPanelOpenEvent() override;
  void UnlockAllPanelCloseEvent() override;
  void GenericDesignEvent(std::string_view eventName) override;
  void GenericProgressionStart(std::string_view eventName) override;
  void GenericProgressionComplete(std::string_view eventName) override;
  void GenericProgressionFail(std::string_view eventName) override;

 private:
  // The core's own rewarded results, passed on to the facades' listeners.
  Platform::Subscription complete_;
  Platform::Subscription failed_;
};

}  // namespace MirelGames::Tollgate
