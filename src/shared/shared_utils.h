#pragma once
// The process-wide project identity and the tagged logger every module writes through.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "shared/enums.h"

namespace MirelGames::Shared {

struct ProjectMeta;

class SharedUtils {
 public:
  enum class MessageSource : std::int32_t { BRISK = 0, TG = 1, MIRELADS = 2 };
  enum class MessageTypes : std::int32_t { Info = 0, Error = 1, Warning = 2 };
  enum class SyncTypes : std::int32_t {
    Project = 0,
    Icon = 1,
    Interstitial = 2,
    Placements = 3,
    IdFetch = 4,
    NetworkData = 5,
    Video = 6,
    CPId = 7,
    InterstitialVideo = 8,
    Spotlight = 9
  };

  // Written by the settings at start-up and again when the project server's record arrives.
  static inline std::int32_t ProjectID = -1;  // -1: no id assigned
  static inline std::string Signature;        // a credential: never logged or shown
  static inline bool EnableLogs = true;       // false: only errors are written
  static inline bool TestAds = true;
  static inline Brands Brand = static_cast<Brands>(0);
  static inline Platforms Platform = Platforms::Google;
  static inline ProjectCategory Category = ProjectCategory::Action;
  static inline Orientation GameOrientation = Orientation::Landscape;

  static std::int32_t GetProjectId() { return ProjectID; }
  static Platforms GetCurrentPlatform() { return Platform; }
  static bool IsStringValid(std::string_view value) { return !value.empty(); }

  // Prefix by source ("Briskwork: ", "Tollgate: ", "MirelAds: "), no timestamp or level word.
  static void Log(std::string_view message, MessageSource source, MessageTypes type);

  static void ShowMessage_Brisk(std::string_view message);
  static void ShowWarning_Brisk(std::string_view message);
  static void ShowError_Brisk(std::string_view message);
  static void ShowMessage_TG(std::string_view message);
  static void ShowWarning_TG(std::string_view message);
  static void ShowError_TG(std::string_view message);

  static bool HasError_TG(std::string_view query);
  static bool HasError_Brisk(std::string_view query, bool ignore);

  // Opens the store page of another app on the current platform (nothing on UDP). The store
  // hosts are settings in SharedConstants.
  static void OpenAppURL(std::string_view appID);

  // The settings tooling's sync record: "ProjectSettings/ProjectMeta.asset" beside the game's
  // data folder (the engine's assets folder).
  static std::filesystem::path GetSavePath();
  // The record, or nothing when there is none; a damaged one is reported and read as none.
  static std::optional<ProjectMeta> GetMeta();
  // Whether the record lists `syncType` for `platform`: in AdCompleted when `isInterstitial`,
  // else in CheckList. An entry counts whatever its IsSynced flag says.
  static bool IsSynced(SyncTypes syncType, std::string_view platform, bool isInterstitial);

  // Bundle identifier words that the first two brands accept besides their own names.
  static inline std::string MirelAlternativeId = "mrlgames";
  static inline std::string BriskplayAlternativeId = "bplay";

  // Whether the bundle identifier carries the brand's lower-cased name (GreyharborLabs uses
  // Greyharbor's). The message is returned either way; show it only when the id is not valid.
  static std::pair<bool, std::string> IsBundleIdValid(std::string_view bundleId, Brands brand);
};

}  // namespace MirelGames::Shared

namespace Platform {
template <>
struct EnumTraits<MirelGames::Shared::SharedUtils::MessageSource> {
  using E = MirelGames::Shared::SharedUtils::MessageSource;
  static constexpr std::array entries{EnumEntry<E>{E::BRISK, "BRISK"}, EnumEntry<E>{E::TG, "TG"},
                                      EnumEntry<E>{E::MIRELADS, "MIRELADS"}};
};
template <>
struct EnumTraits<MirelGames::Shared::SharedUtils::MessageTypes> {
  using E = MirelGames::Shared::SharedUtils::MessageTypes;
  static constexpr std::array entries{EnumEntry<E>{E::Info, "Info"},
                                      EnumEntry<E>{E::Error, "Error"},
                                      EnumEntry<E>{E::Warning, "Warning"}};
};
template <>
struct EnumTraits<MirelGames::Shared::SharedUtils::SyncTypes> {
  using E = MirelGames::Shared::SharedUtils::SyncTypes;
  static constexpr std::array entries{EnumEntry<E>{E::Project, "Project"},
                                      EnumEntry<E>{E::Icon, "Icon"},
                                      EnumEntry<E>{E::Interstitial, "Interstitial"},
                                      EnumEntry<E>{E::Placements, "Placements"},
                                      EnumEntry<E>{E::IdFetch, "IdFetch"},
                                      EnumEntry<E>{E::NetworkData, "NetworkData"},
                                      EnumEntry<E>{E::Video, "Video"},
                                      EnumEntry<E>{E::CPId, "CPId"},
                                      EnumEntry<E>{E::InterstitialVideo, "InterstitialVideo"},
                                      EnumEntry<E>{E::Spotlight, "Spotlight"}};
};
}  // namespace Platform
