/*
 * Filters ad requests and passes the rest to the current MediationCore. ShowAds looks up a
 * placement in the settings and goes on to ShowAdvertisement, which, like the calls that show
 * banners, stops once RemoveAds is set; hiding and rewarded videos ignore that flag. Methods that
 * ask IsTGAvailable first can then use MediationCore::Current() without a null test of their own.
 */
#include "framework/facades/ads_manager.h"

#include <string>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "framework/settings/brisk_settings.h"
#include "platform/reflect/enum_traits.h"
#include "shared/mediation_core.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork {

using Controllers::Brisk_SaveSystem;
using Controllers::SaveData;
using Shared::MediationCore;
using Shared::SharedUtils;
using MessageSource = Shared::SharedUtils::MessageSource;
using MessageTypes = Shared::SharedUtils::MessageTypes;

namespace {

void Info(std::string_view message) {
  SharedUtils::Log(message, MessageSource::BRISK, MessageTypes::Info);
}

// No save record yet means nothing was bought.
bool AdsRemoved() {
  return SaveData::Instance && SaveData::Instance->RemoveAds;
}

}  // namespace

// Both failures log the same text and differ in source and level: no core is an Info from TG, a
// core that is not yet initialised a Warning from BRISK.
bool AdsManager::IsTGAvailable() {
  MediationCore* core = MediationCore::Current();
  if (!core) {
    SharedUtils::Log("Instance Not Available !", MessageSource::TG, MessageTypes::Info);
    return false;
  }
  if (!core->IsInitialized()) {
    SharedUtils::Log("Instance Not Available !", MessageSource::BRISK, MessageTypes::Warning);
    return false;
  }
  return true;
}

// A true result does not mean that an ad was shown: it is also returned when ads are off, when the
// placement is not in use and when ShowAdvertisement turns the request down.
bool AdsManager::ShowAds(Shared::PlacementNames placementName) {
  const auto placement = BriskSettings::GetPlacementByName(placementName);
  if (!placement) {
    Info("Placement not defined for " + Platform::EnumName(placementName) + " in BriskSettings !");
    return false;
  }
  if (!BriskSettings::IsAdvertisementsEnabled()) {
    Info("Ads are turned off for this Project !");
  } else if (!placement->Use) {
    Info("Ads are turned off for this Placement !");
  } else {
    ShowAdvertisement(placement->PlacementName, placement->PlacementNetwork);
  }
  return true;
}

// A direct call skips the advertisements switch and the placement's Use flag; only the core and
// the ad removal are checked here.
void AdsManager::ShowAdvertisement(Shared::PlacementNames placementName,
                                   Shared::Networks placementNetwork) {
  if (!IsTGAvailable() || AdsRemoved()) return;
  const std::string name = Platform::EnumName(placementName);
  Info("Show Advertisement Called ----------> Placement Name : " + name);
  MediationCore::Current()->ShowInterstitial(name, placementNetwork, 0);
}

void AdsManager::ShowBanner() {
  if (!IsTGAvailable() || AdsRemoved()) return;
  Info("Show Banner Called ----------> Default");
  MediationCore::Current()->ShowBanner(0);
}

// Ad removal is not tested, so a banner already on screen can still be taken down for a player who
// has bought it.
void AdsManager::HideBanner() {
  if (!IsTGAvailable()) return;
  Info("Hide Banner Called ---------->");
  MediationCore::Current()->HideBanner();
}

void AdsManager::ShowMRECBanner() {
  if (!IsTGAvailable() || AdsRemoved()) return;
  Info("Show MREC Banner Called ----------> Placement Name : Default");
  MediationCore::Current()->ShowMRECBanner(0);
}

void AdsManager::HideMRECBanner() {
  if (!IsTGAvailable()) return;
  Info("Hide MREC Banner Called ---------->");
  MediationCore::Current()->HideMRECBanner();
}

bool AdsManager::IsRewardVideoAvailable() {
  // Asked without the availability check (and its log line); no core has no video.
  MediationCore* core = MediationCore::Current();
  // The null test comes first, so a missing core gives false and is not dereferenced.
  return core && core->IsRewardedVideoAvailable(0);
}

void AdsManager::ShowRewardedVideo(std::string_view placementName) {
  if (!IsTGAvailable()) return;
  Info("Rewarded Video Called ----------> Generic");
  MediationCore::Current()->ShowRewardedVideo(placementName, 0);
}

void AdsManager::ShowSpotlightVideo() {
  // Cross-promotion has its own switch; neither the advertisements switch nor the player's ad
  // removal is looked at.
  if (!IsTGAvailable() || !BriskSettings::IsCrossPromoEnabled()) return;
  Info("Show Crosspromo Video Called ---------->");
  MediationCore::Current()->ShowSpotlightAd();
}

void AdsManager::HideSpotlightVideo() {
  if (!IsTGAvailable() || !BriskSettings::IsCrossPromoEnabled()) return;
  Info("Hide Crosspromo Video Called ---------->");
  MediationCore::Current()->HideSpotlightAd();
}

void AdsManager::PauseBackgroundAds() {
  // A missing core is passed over without a log line, and one that is not yet initialised still
  // gets the call.
  if (MediationCore* core = MediationCore::Current()) core->PauseBackgroundAds();
}

void AdsManager::ResumeBackgroundAds() {
  if (MediationCore* core = MediationCore::Current()) core->ResumeBackgroundAds();
}

void AdsManager::PermenantRemoveAds() {
  // Without a ready core this only logs and returns, so the purchase is recorded all the same.
  HideBanner();
  // The purchase must not be lost to a record that was never loaded.
  if (!SaveData::Instance) Brisk_SaveSystem::LoadProgress();
  // This relies on LoadProgress having set SaveData::Instance. The flag has to be set before
  // SaveProgress, or the saved record would lack it.
  SaveData::Instance->RemoveAds = true;
  Brisk_SaveSystem::SaveProgress();
}

}  // namespace MirelGames::Briskwork
