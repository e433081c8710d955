#pragma once
// The mediation library's one settings record: the store platform of the build, the mediation
// app keys, the AdMob ids, the analytics keys, the order in which the ad networks are tried,
// banner and MREC placement and the test switches. It ships as the asset
// "MirelGames/Tollgate/TGSettings", is loaded on first use, and the project server's ad
// configuration for the build's platform replaces what the asset holds. Every other part of the
// library reads it only through the static operations below.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/enum_traits.h"
#include "platform/reflect/type_info.h"
#include "platform/services/levelplay_types.h"
#include "shared/enums.h"
#include "shared/project_records.h"

namespace MirelGames::Tollgate {

enum class BannerSizes : std::int32_t { LARGE = 1, RECTANGLE = 2, BANNER = 3, SMART = 4 };
enum class BannerPositions : std::int32_t { TOP = 1, BOTTOM = 2 };
enum class MRECPositions : std::int32_t {
  TOP = 1,
  BOTTOM = 2,
  TOPLEFT = 3,
  TOPRIGHT = 4,
  BOTTOMLEFT = 5,
  BOTTOMRIGHT = 6,
  CENTER = 7
};

// AdMob ad unit ids in the network's own format; opaque text.
struct AdMobAdUnits {
  RECORD(AdMobAdUnits)
  std::string BannerId;
  std::string AppOpenId;
  std::string MrecId;
  std::string InterstitialId;
  std::string RewardedId;
};

}  // namespace MirelGames::Tollgate

class TGSettings {
 public:
  RECORD(TGSettings)

  struct AdMobIDs {
    RECORD(AdMobIDs)
    AdMobIDs() = default;
    explicit AdMobIDs(std::string appId) : AppID(std::move(appId)) {}
    std::string AppID;
    MirelGames::Tollgate::AdMobAdUnits AdUnits;
  };

  struct GameAnalyticsIDs {
    RECORD(GameAnalyticsIDs)
    GameAnalyticsIDs() = default;
    GameAnalyticsIDs(std::string gameKey, std::string secretKey)
        : GameKey(std::move(gameKey)), SecretKey(std::move(secretKey)) {}
    std::string GameKey;
    std::string SecretKey;  // a credential: never logged
  };

  struct ByteBrewIDs {
    RECORD(ByteBrewIDs)
    ByteBrewIDs() = default;
    ByteBrewIDs(std::string gameId, std::string sdkKey)
        : GameId(std::move(gameId)), SDKKey(std::move(sdkKey)) {}
    std::string GameId;
    std::string SDKKey;
  };

  static constexpr std::string_view TG_Version = "8.9.7";
  static constexpr std::string_view TGSettingsAssetName = "TGSettings";
  static constexpr std::string_view ResourcePath = "MirelGames/Tollgate/TGSettings";
  static constexpr std::string_view MissingAssetMessage =
      "Tollgate: TGSettings asset file does not exist. Please setup TGSettings properly !";

  // ---- Fields, in declaration order ----
  std::optional<MirelGames::Shared::AdIds> Google_IDs;
  std::optional<MirelGames::Shared::AdIds> Amazon_IDs;
  std::optional<MirelGames::Shared::AdIds> Apple_IDs;
  MirelGames::Shared::AdConfig config_Google;
  MirelGames::Shared::AdConfig config_Apple;
  MirelGames::Shared::AdConfig config_Amazon;
  bool enablePlugin = false;     // not read at run time
  std::string UserSignature;     // a credential: never logged
  std::string BundleIdentifier;  // not read at run time
  MirelGames::Shared::Brands Brand = static_cast<MirelGames::Shared::Brands>(0);
  MirelGames::Shared::Platforms Platform = MirelGames::Shared::Platforms::Google;
  float AdDelay = 0.5f;     // seconds between the order to show a mediation interstitial and it
  float TimerValue = 5.0f;  // seconds; carried, not consulted
  std::string MEDKEY_Google;
  std::string MEDKEY_Amazon;
  std::string MEDKEY_Apple;
  std::optional<AdMobIDs> AdmobIDs_Google;
  std::optional<AdMobIDs> AdmobIDs_Amazon;
  std::optional<AdMobIDs> AdmobIDs_Apple;
  std::string FacebookAppId;  // not read at run time
  std::optional<GameAnalyticsIDs> GameAnalyticsIDs_Google;
  std::optional<GameAnalyticsIDs> GameAnalyticsIDs_Amazon;
  std::optional<GameAnalyticsIDs> GameAnalyticsIDs_Apple;
  // The order in which networks are tried; its length is the number of networks the core
  // waits for at start.
  std::vector<MirelGames::Shared::Networks> NetworkPriority;
  MirelGames::Tollgate::BannerSizes BannerSize = MirelGames::Tollgate::BannerSizes::SMART;
  MirelGames::Tollgate::BannerPositions BannerPosition = MirelGames::Tollgate::BannerPositions::TOP;
  MirelGames::Tollgate::MRECPositions MRECPosition =
      MirelGames::Tollgate::MRECPositions::BOTTOMLEFT;
  bool ChildDirected = false;
  bool Logs = false;
  bool Validation = false;
  bool TestMode = false;
  bool TestSuite = false;

  // ---- The loaded asset ----
  // Loads the asset on first use; null (after the missing-asset error) when there is none, and
  // the next access tries again.
  static TGSettings* Instance();
  // Replaces the loaded record (tests, tooling); null makes the next access load again.
  static void SetInstance(std::unique_ptr<TGSettings> settings);

  // ---- The server's configuration ----
  static void SetMediationDataFromServer(
      const std::vector<MirelGames::Shared::AdConfig>& adConfigs);
  static void SetMediationIDs();
  static void SetNetworkPriority();
  static void SetBannerValues();
  static void SetTimerValue();

  // ---- What the framework decides ----
  // An undeclared placement counts as enabled (and is logged).
  static bool IsPlacementEnabled(MirelGames::Shared::PlacementNames placementName);
  static bool IsAdvertisementsEnabled();
  static bool IsRemoveAdsPurchased();

  // Written to the engine's warning or error log whatever the log switch says.
  static void ShowWarning(std::string_view message);
  static void ShowError(std::string_view message);

  // ---- Per-platform values (Amazon builds use the Google ids; UDP gets none) ----
  static std::optional<std::string> GetMediationKey();
  static std::optional<std::string> GetAdmobAppId();
  static std::optional<MirelGames::Tollgate::AdMobAdUnits> GetAdmobAdUnits();
  // The record GetAdmobAdUnits reads, for the adapter's test-mode overwrite; null when absent.
  static MirelGames::Tollgate::AdMobAdUnits* GetAdmobAdUnitsRecord();
  // The first MEDIATION entry of NetworkPriority; 0 when there is none.
  static std::int32_t GetMediationNetworkPriorityIndex();

  // ---- Plain reads and writes ----
  static std::string GetSignature();
  static MirelGames::Shared::Brands GetBrand();
  static MirelGames::Shared::Platforms GetPlatform();
  static bool GetLogs();
  static bool GetTestMode();
  static bool GetTestSuite();
  static bool GetValidation();
  static float GetAdTimer();
  static float GetAdDelay();
  static bool IsChildDirected();
  static std::vector<MirelGames::Shared::Networks> GetNetworkPriority();
  static MirelGames::Tollgate::BannerPositions GetBannerPosition();
  // The mediation SDK's size for BannerSize: LARGE, RECTANGLE and BANNER by name, SMART and any
  // other value the smart size, made adaptive (no custom width).
  static Platform::LevelPlayBannerSize GetBannerSize();
  static MirelGames::Tollgate::MRECPositions GetMRECPosition();

  static void SetBrand(MirelGames::Shared::Brands brand);
  static void SetPlatform(MirelGames::Shared::Platforms platform);
  static void SetLogs(bool logs);
  static void SetTestMode(bool test);
  static void SetValidation(bool state);
  // Only when `platform` is the build's platform.
  static void SetAdTimer(float timer, MirelGames::Shared::Platforms platform);
  // "testing" switches logs, validation and test mode on, "production" off; other stages leave
  // them as they are.
  static void SetBuildTimeParameters(std::string_view signature, MirelGames::Shared::Brands brand,
                                     MirelGames::Shared::Platforms platform,
                                     std::string_view buildStage);

 private:
  // The configuration record of the build's platform; null for UDP.
  const MirelGames::Shared::AdConfig* CurrentConfig() const;
  const std::optional<AdMobIDs>* CurrentAdMobIDs() const;
};

namespace Platform {
template <>
struct EnumTraits<MirelGames::Tollgate::BannerSizes> {
  using E = MirelGames::Tollgate::BannerSizes;
  static constexpr std::array entries{
      EnumEntry<E>{E::LARGE, "LARGE"}, EnumEntry<E>{E::RECTANGLE, "RECTANGLE"},
      EnumEntry<E>{E::BANNER, "BANNER"}, EnumEntry<E>{E::SMART, "SMART"}};
};
template <>
struct EnumTraits<MirelGames::Tollgate::BannerPositions> {
  using E = MirelGames::Tollgate::BannerPositions;
  static constexpr std::array entries{EnumEntry<E>{E::TOP, "TOP"},
                                      EnumEntry<E>{E::BOTTOM, "BOTTOM"}};
};
template <>
struct EnumTraits<MirelGames::Tollgate::MRECPositions> {
  using E = MirelGames::Tollgate::MRECPositions;
  static constexpr std::array entries{EnumEntry<E>{E::TOP, "TOP"},
                                      EnumEntry<E>{E::BOTTOM, "BOTTOM"},
                                      EnumEntry<E>{E::TOPLEFT, "TOPLEFT"},
                                      EnumEntry<E>{E::TOPRIGHT, "TOPRIGHT"},
                                      EnumEntry<E>{E::BOTTOMLEFT, "BOTTOMLEFT"},
                                      EnumEntry<E>{E::BOTTOMRIGHT, "BOTTOMRIGHT"},
                                      EnumEntry<E>{E::CENTER, "CENTER"}};
};
}  // namespace Platform
