#pragma once
// The framework's settings record: the project's identity, ad switches, scene flow and build
// tooling values. The game ships it as the asset "MirelGames/Briskwork/BriskSettings"; the
// project server's record overrides parts of it in memory at every start.
//
// Images and videos (Icon, SpotlightVideo) are held as resource paths: the record stays plain
// data that the settings asset can carry, and whoever shows one loads it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/settings/ad_placements.h"
#include "framework/settings/project_info.h"
#include "framework/settings/settings_enums.h"
#include "platform/reflect/type_info.h"
#include "shared/enums.h"

namespace Platform {
struct Texture;
}

struct BriskSettings {
  RECORD(BriskSettings)

  using Platforms = MirelGames::Shared::Platforms;
  using Brands = MirelGames::Shared::Brands;
  using ProjectInfo = MirelGames::Briskwork::Settings::ProjectInfo;
  using AdPlacements = MirelGames::Briskwork::Settings::AdPlacements;
  using Stage = MirelGames::Briskwork::Settings::Stage;
  using BuildLocations = MirelGames::Briskwork::Settings::BuildLocations;
  using BuildTypes = MirelGames::Briskwork::Settings::BuildTypes;

  static constexpr std::string_view ResourcePath = "MirelGames/Briskwork/BriskSettings";

  // ---- Fields, in the order of the settings asset ----
  std::string UserSignature;  // a credential: never logged or shown
  std::string GitURL;
  std::string GitBranch;
  std::int32_t ProjectID = 0;  // -1: not yet created on the project server
  Platforms Platform = Platforms::Google;
  MirelGames::Shared::Orientation ProjectOrientation = MirelGames::Shared::Orientation::Landscape;
  ProjectInfo ProjectData_Google;
  ProjectInfo ProjectData_Apple;
  ProjectInfo ProjectData_Amazon;
  ProjectInfo ProjectData_UDP;
  std::string PublicKey;
  std::string AppleID;  // required for production builds
  std::string Icon;     // resource path of the project icon
  std::string IconPath;
  bool EnableAdvertisements = false;
  bool EnableTestAds = false;
  bool EnableCrossPromo = false;
  bool EnableLogs = false;
  std::string RateUs_Google = "Not Fetched";
  std::string RateUs_Amazon = "Not Fetched";
  std::string RateUs_Apple = "Not Fetched";
  std::string MoreGames_Google = "Not Fetched";
  std::string MoreGames_Amazon = "Not Fetched";
  std::string MoreGames_Apple = "Not Fetched";
  std::string SpotlightVideo;  // resource path or address of the house-ad video
  std::string SpotlightVideoPath;
  bool FadeTransition = true;
  float FadeSpeed = 0.5f;  // seconds per fade, 0.1 to 3
  float DefaultTimeScale = 1.0f;
  float PauseTimeScale = 0.01f;  // not 0: game-time timers nearly stop
  bool LockLevels = true;
  std::int32_t PlayableLevels = 10;
  bool LockPlayers = true;
  std::int32_t TotalPlayers = 3;
  std::vector<AdPlacements> AdPlacement;
  std::string ProjectName;
  std::string BuildPath;
  Stage ProjectStage = Stage::TESTING;
  BuildLocations BuildLocation = BuildLocations::REMOTE;
  bool FreshCheckout = true;
  BuildTypes BuildType = BuildTypes::AppBundle;

  // ---- The loaded record ----
  // Loaded from the settings asset on first use, or a fresh record when there is none (or it is
  // of another type, or no engine runs); kept for the process.
  static BriskSettings& Instance();
  // The asset as shipped, or a fresh record; not cached.
  static std::unique_ptr<BriskSettings> LoadOrCreate();
  // Drops the loaded record so that the next Instance() loads again (tests, tooling).
  static void ResetInstance();

  // ---- Accessors, all on Instance() ----
  static float GetPauseTimeScale();
  static float GetDefaultTimeScale();
  static std::int32_t GetProjectID();
  static Platforms GetPlatform();
  static std::string GetSignature();
  static bool GetLockLevels();
  static std::int32_t GetPlayableLevels();
  static bool GetLockPlayers();
  static std::int32_t GetTotalPlayers();
  static void SetTotalPlayers(std::int32_t PlayersCount);
  static Stage GetProjectStage();
  static bool IsAdvertisementsEnabled();
  static bool IsCrossPromoEnabled();
  static bool EnableFadeTransition();
  static float GetFadeSpeed();

  // The store identity of the current (or given) platform; an empty one for a value that is
  // not a platform.
  static ProjectInfo GetProjectInfo();
  static ProjectInfo GetProjectInfoExplicit(Platforms platform);
  // That identity's brand; the brand value 3 for a value that is not a platform.
  static Brands GetBrand();
  static Brands GetBrandExplicit(Platforms platform);
  // Version + "_" + build code, e.g. "1.2_7".
  static std::string GetProjectVersionAndBundle(Platforms platform);
  // Empty when the platform has no such address.
  static std::string GetRateUsURL();
  static std::string GetMoreGamesURL();
  // The image "MirelGames/BrandLogo/<lower-cased brand name>"; null when absent.
  static std::shared_ptr<const ::Platform::Texture> GetBrandLogo();
  // The first placement of that name.
  static std::optional<AdPlacements> GetPlacementByName(
      MirelGames::Shared::PlacementNames placementName);

  // ---- Overrides at start-up (in memory only) ----
  // Copies the identity into SharedUtils (UDP published as Google) and hands the platform
  // (UDP included), the logs switch and the brand to the mediation settings link.
  static void OverrideSharedData();
  static void OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                      bool enableCrosspromo, bool enableLogs);
  static void OverridePlacements(std::vector<AdPlacements> placements);

  // ---- Settings-editor operations, on this record ----
  // Empty is "Please provide your user signature !"; 35 to 55 characters pass with an empty
  // message; anything else is "Please provide a valid user signature !".
  static bool ValidateSignature(std::string_view signature, std::string& errorMessage);
  // Gives the current platform (not Google) a copy of the Google identity, unreleased.
  void CopyGoogleSettingstoOthers();
  void ResetAllSettings();
  void ResetAdvertisementsData();
  // (ok, message): the checks of the current stage, the first failure wins.
  std::pair<bool, std::string> BuildPrechecks() const;

 private:
  // The record of `platform`, or null for a value that is not a platform.
  ProjectInfo* InfoFor(Platforms platform);
  const ProjectInfo* InfoFor(Platforms platform) const;
};
