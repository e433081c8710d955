#pragma once
// What the framework's facades need from the mediation library: its show and hide operations,
// the analytics events and the rewarded-video results. The mediation library implements this
// and registers it while its core exists; with none registered (and in tests without a fake)
// the facades log that the instance is not available.

#include <cstdint>
#include <string_view>

#include "platform/core/event.h"
#include "shared/enums.h"

namespace MirelGames::Shared {

class MediationCore {
 public:
  virtual ~MediationCore() = default;

  // The registered core; null when none is registered.
  static MediationCore* Current();
  // Not owned: register nullptr before the registered core goes.
  static void Register(MediationCore* core);

  virtual bool IsInitialized() const = 0;

  // `index` is the starting index in the core's network priority list.
  virtual void ShowInterstitial(std::string_view placementName, Networks network,
                                std::int32_t index) = 0;
  virtual void ShowBanner(std::int32_t index) = 0;
  virtual void HideBanner() = 0;
  virtual void ShowMRECBanner(std::int32_t index) = 0;
  virtual void HideMRECBanner() = 0;
  virtual bool IsRewardedVideoAvailable(std::int32_t index) = 0;
  virtual void ShowRewardedVideo(std::string_view placementName, std::int32_t index) = 0;
  virtual void ShowSpotlightAd() = 0;
  virtual void HideSpotlightAd() = 0;
  virtual void PauseBackgroundAds() = 0;
  // The privacy consent form, asked for again from a menu.
  virtual void ShowConsentDialogue() = 0;
  virtual void ResumeBackgroundAds() = 0;

  // Analytics events, forwarded to the analytics wrapper.
  virtual void PlayButtonEvent() = 0;
  virtual void ShopOpenEvent() = 0;
  virtual void ShopExitEvent() = 0;
  virtual void UnlockAllPanelOpenEvent() = 0;
  virtual void UnlockAllPanelCloseEvent() = 0;
  virtual void GenericDesignEvent(std::string_view eventName) = 0;
  virtual void GenericProgressionStart(std::string_view eventName) = 0;
  virtual void GenericProgressionComplete(std::string_view eventName) = 0;
  virtual void GenericProgressionFail(std::string_view eventName) = 0;

  // Raised by the core when a rewarded video was watched to the end, or when it could not be
  // shown or was closed before its end (no reward).
  Platform::Event<> OnRewardedVideoCompleteEvent;
  Platform::Event<> OnRewardedVideoFailedEvent;
};

}  // namespace MirelGames::Shared
