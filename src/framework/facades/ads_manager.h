#pragma once
// The game's only way to ads: checks the settings' placements, the advertisements switch and
// the player's ad removal, then asks the mediation core. Stateless.

#include <string_view>

#include "shared/enums.h"

namespace MirelGames::Briskwork {

class AdsManager {
 public:
  // Whether a mediation core is registered and initialised; logs "Instance Not Available !"
  // otherwise.
  static bool IsTGAvailable();

  // Shows the placement's interstitial when it is defined, ads are on and it is used. Returns
  // whether the placement is defined in the settings.
  static bool ShowAds(Shared::PlacementNames placementName);
  static void ShowAdvertisement(Shared::PlacementNames placementName,
                                Shared::Networks placementNetwork);

  static void ShowBanner();
  static void HideBanner();
  static void ShowMRECBanner();
  static void HideMRECBanner();

  // Rewarded videos are offered even after the ads were removed.
  static bool IsRewardVideoAvailable();
  static void ShowRewardedVideo(std::string_view placementName);

  // The house-ad video, when the settings enable cross-promotion.
  static void ShowSpotlightVideo();
  static void HideSpotlightVideo();

  static void PauseBackgroundAds();
  static void ResumeBackgroundAds();

  // After the ad-removal purchase: hides the banner, records the removal and saves it.
  static void PermenantRemoveAds();
};

}  // namespace MirelGames::Briskwork
