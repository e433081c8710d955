/*
 * Keeps one settings record in memory and serves it through static functions that fetch it with
 * Instance. Server data enters at SetMediationDataFromServer, which stores it per platform and
 * calls SetMediationIDs; that copies the identifiers into the asset's own fields, rebuilds the
 * analytics slots and lets the network order, banner and timer steps read the configuration of the
 * current Platform. Platform must therefore be right before server data is applied, as SetPlatform
 * alone does not repeat those steps. Without a loaded record, reads give defaults or empty results
 * and writes do nothing. Placement, advertisement and purchase questions go to the project
 * settings link instead.
 */
#include "mediation/settings/tg_settings.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/assets/resources.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/codec.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/analytics_sdk.h"
#include "shared/project_settings_link.h"
#include "shared/shared_utils.h"

using MirelGames::Shared::AdConfig;
using MirelGames::Shared::AdIds;
using MirelGames::Shared::Brands;
using MirelGames::Shared::Networks;
using MirelGames::Shared::PlacementNames;
using MirelGames::Shared::Platforms;
using MirelGames::Shared::ProjectSettingsLink;
using MirelGames::Shared::SharedUtils;
using MirelGames::Tollgate::AdMobAdUnits;
using MirelGames::Tollgate::BannerPositions;
using MirelGames::Tollgate::BannerSizes;
using MirelGames::Tollgate::MRECPositions;

namespace {

// The one owner of the record, shared by Instance and SetInstance. A function-local static is
// built on the first call, so it does not depend on the order in which globals are initialised. It
// returns a reference so that both callers can replace the pointer itself.
std::unique_ptr<TGSettings>& LoadedInstance() {
  static std::unique_ptr<TGSettings> instance;
  return instance;
}

constexpr std::string_view kLogPrefix = "<b><color=#65BF89FF>Tollgate:</color></b> ";

// Cuts white space from both ends and leaves inner spaces alone: " ab c " gives "ab c". Used for
// keys and app ids, where a stray blank would make a different value.
std::string Trim(std::string_view text) {
  // The unsigned char parameter matters: std::isspace is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  const auto first = std::find_if(text.begin(), text.end(), notSpace);
  // base() turns the reverse position into the forward one just past the last kept character.
  const auto last = std::find_if(text.rbegin(), text.rend(), notSpace).base();
  // For text that is empty or all blanks, first is the end and last the beginning, so the
  // comparison fails and the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

// The GameAnalytics slots: Android for Google, iOS for Apple, Android again for Amazon.
constexpr int kGoogleSlot = 0;
constexpr int kAppleSlot = 1;
constexpr int kAmazonSlot = 2;

::Platform::AnalyticsSettings* AnalyticsSettingsObject() {
  // With no engine there is no analytics system to ask. Callers test for null and skip only the
  // analytics updates; the settings record is still filled.
  if (!::Platform::Engine::HasCurrent()) return nullptr;
  return &::Platform::Engine::Current().System<::Platform::AnalyticsSdk>().settings();
}

// Copies one identifier set into the fields of its platform. `emptyKeyTaken`: an empty mediation
// key replaces the asset's (Google) or leaves it (Amazon, Apple).
void ApplyIds(const AdIds& ids, bool emptyKeyTaken, std::string& mediationKey,
              std::optional<TGSettings::AdMobIDs>& admob,
              std::optional<TGSettings::GameAnalyticsIDs>& analytics, int slot) {
  // With an empty ISKey, Google's stored key becomes empty while Amazon and Apple keep theirs.
  if (emptyKeyTaken || !ids.ISKey.empty()) mediationKey = Trim(ids.ISKey);
  // The app id decides for the whole AdMob record: without it the asset's app id and unit ids both
  // stay.
  if (!ids.AdmobAppId.empty()) {
    TGSettings::AdMobIDs record(Trim(ids.AdmobAppId));
    // The five unit ids are copied as they came, untrimmed, and replace the old set as a whole, so
    // one that is empty in the server's set ends up empty here too.
    record.AdUnits = AdMobAdUnits{.BannerId = ids.AdmobBannerId,
                                  .AppOpenId = ids.AdmobAppOpenid,
                                  .MrecId = ids.AdmobMrecid,
                                  .InterstitialId = ids.AdmobInterstitialid,
                                  .RewardedId = ids.AdmobRewardedid};
    admob = std::move(record);
  }
  // One filled key is enough to replace the pair; the old partner is not kept.
  if (!ids.GAGameKey.empty() || !ids.GASecretKey.empty()) {
    analytics = TGSettings::GameAnalyticsIDs(Trim(ids.GAGameKey), Trim(ids.GASecretKey));
    // The slot must already exist, which is why SetMediationIDs adds the platforms before it calls
    // this function. The values sent are the trimmed ones just stored.
    if (::Platform::AnalyticsSettings* settings = AnalyticsSettingsObject()) {
      settings->UpdateGameKey(slot, analytics->GameKey);
      settings->UpdateSecretKey(slot, analytics->SecretKey);
    }
  }
}

// "[1,0]" or "[\"MEDIATION\",\"ADMOB\"]"; nothing (after a warning) when the text is not a JSON
// array. Members that are neither a number nor a Networks name are skipped with a warning.
std::optional<std::vector<Networks>> ParseNetworkPriority(std::string_view text) {
  // The last argument turns exceptions off: malformed text, including an empty string, yields a
  // discarded value, which is not an array and so takes the warning path below.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_array()) {
    TGSettings::ShowWarning("Network priority from server is not a JSON array: \"" +
                            std::string(text) + "\". Keeping the current order.");
    return std::nullopt;
  }
  // Order and duplicates are kept as given. An empty array gives an empty list, which is a valid
  // result and differs from nullopt: SetNetworkPriority then replaces the stored order with
  // nothing.
  std::vector<Networks> result;
  for (const nlohmann::json& entry : parsed) {
    // A number beyond 32 bits would wrap into some other value: it names no network.
    const bool fits =
        entry.is_number_unsigned()
            ? entry.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
            : entry.is_number_integer() &&
                  entry.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                  entry.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative whole numbers as unsigned, so those are compared as 64-bit
    // unsigned values and negative ones as signed. For example, 4294967296 would wrap to 0, which
    // is ADMOB, but is refused here. A fraction such as 1.5 is no integer and ends in the last
    // branch.
    if (fits) {
      // The number is cast without a look at the enum's names, so the list may hold values that no
      // Networks name stands for.
      result.push_back(static_cast<Networks>(entry.get<std::int32_t>()));
    } else if (entry.is_string()) {
      if (auto network = ::Platform::EnumFromName<Networks>(entry.get<std::string>(), true)) {
        result.push_back(*network);
      } else {
        TGSettings::ShowWarning("Unknown network in priority list: " + entry.get<std::string>());
      }
    } else {
      // Reached by entries that are neither strings nor fitting numbers; dump writes them back as
      // JSON text for the log.
      TGSettings::ShowWarning("Unknown network in priority list: " + entry.dump());
    }
  }
  return result;
}

}  // namespace

// The names are given as text next to the member pointers, so a new member must be added here by
// hand before the type builder knows it. The same holds for the other Reflect functions below.
void MirelGames::Tollgate::AdMobAdUnits::Reflect(::Platform::TypeBuilder<AdMobAdUnits>& type) {
  type.Field("BannerId", &AdMobAdUnits::BannerId)
      .Field("AppOpenId", &AdMobAdUnits::AppOpenId)
      .Field("MrecId", &AdMobAdUnits::MrecId)
      .Field("InterstitialId", &AdMobAdUnits::InterstitialId)
      .Field("RewardedId", &AdMobAdUnits::RewardedId);
}

void TGSettings::AdMobIDs::Reflect(::Platform::TypeBuilder<AdMobIDs>& type) {
  type.Field("AppID", &AdMobIDs::AppID).Field("AdUnits", &AdMobIDs::AdUnits);
}

void TGSettings::GameAnalyticsIDs::Reflect(::Platform::TypeBuilder<GameAnalyticsIDs>& type) {
  type.Field("GameKey", &GameAnalyticsIDs::GameKey)
      .Field("SecretKey", &GameAnalyticsIDs::SecretKey, "credential; never logged");
}

void TGSettings::ByteBrewIDs::Reflect(::Platform::TypeBuilder<ByteBrewIDs>& type) {
  type.Field("GameId", &ByteBrewIDs::GameId).Field("SDKKey", &ByteBrewIDs::SDKKey);
}

// Lists the asset's own values together with the raw server records they are filled from. The
// third argument, where present, is a note on the field and does not set its default; the defaults
// are in the class.
void TGSettings::Reflect(::Platform::TypeBuilder<TGSettings>& type) {
  type.Field("Google_IDs", &TGSettings::Google_IDs, "from the server")
      .Field("Amazon_IDs", &TGSettings::Amazon_IDs, "from the server")
      .Field("Apple_IDs", &TGSettings::Apple_IDs, "from the server")
      .Field("config_Google", &TGSettings::config_Google, "from the server")
      .Field("config_Apple", &TGSettings::config_Apple, "from the server")
      .Field("config_Amazon", &TGSettings::config_Amazon, "from the server")
      .Field("enablePlugin", &TGSettings::enablePlugin)
      .Field("UserSignature", &TGSettings::UserSignature, "credential; never logged")
      .Field("BundleIdentifier", &TGSettings::BundleIdentifier)
      .Field("Brand", &TGSettings::Brand)
      .Field("Platform", &TGSettings::Platform)
      .Field("AdDelay", &TGSettings::AdDelay, "seconds, default 0.5")
      .Field("TimerValue", &TGSettings::TimerValue, "seconds, default 5")
      .Field("MEDKEY_Google", &TGSettings::MEDKEY_Google)
      .Field("MEDKEY_Amazon", &TGSettings::MEDKEY_Amazon)
      .Field("MEDKEY_Apple", &TGSettings::MEDKEY_Apple)
      .Field("AdmobIDs_Google", &TGSettings::AdmobIDs_Google)
      .Field("AdmobIDs_Amazon", &TGSettings::AdmobIDs_Amazon)
      .Field("AdmobIDs_Apple", &TGSettings::AdmobIDs_Apple)
      .Field("FacebookAppId", &TGSettings::FacebookAppId)
      .Field("GameAnalyticsIDs_Google", &TGSettings::GameAnalyticsIDs_Google)
      .Field("GameAnalyticsIDs_Amazon", &TGSettings::GameAnalyticsIDs_Amazon)
      .Field("GameAnalyticsIDs_Apple", &TGSettings::GameAnalyticsIDs_Apple)
      .Field("NetworkPriority", &TGSettings::NetworkPriority, "ADMOB 0, MEDIATION 1")
      .Field("BannerSize", &TGSettings::BannerSize, "default SMART (4)")
      .Field("BannerPosition", &TGSettings::BannerPosition, "default TOP (1)")
      .Field("MRECPosition", &TGSettings::MRECPosition, "default BOTTOMLEFT (5)")
      .Field("ChildDirected", &TGSettings::ChildDirected)
      .Field("Logs", &TGSettings::Logs)
      .Field("Validation", &TGSettings::Validation)
      .Field("TestMode", &TGSettings::TestMode)
      .Field("TestSuite", &TGSettings::TestSuite);
}

// ---- The loaded asset ----

TGSettings* TGSettings::Instance() {
  // A reference to the owning pointer, so the assignment below fills the shared static.
  std::unique_ptr<TGSettings>& instance = LoadedInstance();
  // Loading needs a running engine. Before that the call reports the missing asset and returns
  // null, and as a failed attempt is not remembered, a later call can still succeed.
  if (!instance && ::Platform::Engine::HasCurrent()) {
    instance = ::Platform::Resources::Load<TGSettings>(ResourcePath);
  }
  if (!instance) ShowError(MissingAssetMessage);
  // The caller gets a borrowed pointer, valid until SetInstance replaces the record.
  return instance.get();
}

// The previous record is destroyed here, so pointers obtained from Instance or
// GetAdmobAdUnitsRecord must not be used afterwards.
void TGSettings::SetInstance(std::unique_ptr<TGSettings> settings) {
  LoadedInstance() = std::move(settings);
}

// The pointer leads into this record. SetNetworkPriority, SetBannerValues and SetTimerValue treat
// null as nothing to apply, which leaves the asset's values in force.
const AdConfig* TGSettings::CurrentConfig() const {
  switch (Platform) {
    case Platforms::Google:
      return &config_Google;
    case Platforms::Apple:
      return &config_Apple;
    case Platforms::Amazon:
      return &config_Amazon;
    case Platforms::UDP:
      break;
  }
  return nullptr;
}

// Absence has two levels: a null pointer when the platform has no ids at all, and an empty
// optional when it could have them but none are set. Callers check both before reading.
const std::optional<TGSettings::AdMobIDs>* TGSettings::CurrentAdMobIDs() const {
  switch (Platform) {
    case Platforms::Google:
    case Platforms::Amazon:
      return &AdmobIDs_Google;
    case Platforms::Apple:
      return &AdmobIDs_Apple;
    case Platforms::UDP:
      break;
  }
  return nullptr;
}

// ---- The server's configuration ----

void TGSettings::SetMediationDataFromServer(const std::vector<AdConfig>& adConfigs) {
  TGSettings* settings = Instance();
  if (!settings) return;
  // All three configurations start afresh, so one from an earlier call cannot outlive a list that
  // no longer names its platform. The identifier sets are not reset and stay until an entry
  // replaces them.
  settings->config_Google = AdConfig{};
  settings->config_Apple = AdConfig{};
  settings->config_Amazon = AdConfig{};
  for (const AdConfig& config : adConfigs) {
    // Platform names must match exactly, including case. Entries with another name are skipped,
    // and when two entries name the same platform the later one wins.
    if (config.Platform == "Google") {
      settings->config_Google = config;
      settings->Google_IDs = config.AdIds;
    } else if (config.Platform == "Apple") {
      settings->config_Apple = config;
      settings->Apple_IDs = config.AdIds;
    } else if (config.Platform == "Amazon") {
      settings->config_Amazon = config;
      settings->Amazon_IDs = config.AdIds;
    }
  }
  // Must come after the loop, since it works on the records just stored.
  SetMediationIDs();
}

// Can also be called by itself to apply the identifier sets already in the record.
void TGSettings::SetMediationIDs() {
  TGSettings* settings = Instance();
  if (!settings) return;
  if (::Platform::AnalyticsSettings* analytics = AnalyticsSettingsObject()) {
    analytics->SetBasicView();
    // Clearing first keeps repeated calls from piling up slots, and makes the three platforms
    // below start again at slot 0.
    analytics->RemoveAllPlatforms();
    // The order of these calls gives the slot numbers, so it must agree with kGoogleSlot,
    // kAppleSlot and kAmazonSlot; otherwise keys would land in another platform's slot.
    analytics->AddPlatform(::Platform::GAPlatform::Android);  // slot 0: Google
    analytics->AddPlatform(::Platform::GAPlatform::iOS);      // slot 1: Apple
    analytics->AddPlatform(::Platform::GAPlatform::Android);  // slot 2: Amazon
    const ProjectSettingsLink* link = ProjectSettingsLink::Installed();
    // Without an installed link the build text is empty, and it is still written to each slot.
    const std::string build = link ? link->AppVersion() : std::string();
    for (int slot = 0; slot < analytics->PlatformCount(); ++slot) {
      analytics->UpdateBuild(slot, build);
    }
  }
  // All platforms that have a set are filled, whichever one the build is for; the choice is made
  // later, when a value is read.
  if (settings->Google_IDs) {
    ApplyIds(*settings->Google_IDs, true, settings->MEDKEY_Google, settings->AdmobIDs_Google,
             settings->GameAnalyticsIDs_Google, kGoogleSlot);
  }
  if (settings->Amazon_IDs) {
    ApplyIds(*settings->Amazon_IDs, false, settings->MEDKEY_Amazon, settings->AdmobIDs_Amazon,
             settings->GameAnalyticsIDs_Amazon, kAmazonSlot);
  }
  if (settings->Apple_IDs) {
    ApplyIds(*settings->Apple_IDs, false, settings->MEDKEY_Apple, settings->AdmobIDs_Apple,
             settings->GameAnalyticsIDs_Apple, kAppleSlot);
  }
  // These three steps read the configuration of the current Platform, not the identifier sets, and
  // each returns early when there is no configuration data.
  SetNetworkPriority();
  SetBannerValues();
  SetTimerValue();
}

void TGSettings::SetNetworkPriority() {
  TGSettings* settings = Instance();
  if (!settings) return;
  const AdConfig* config = settings->CurrentConfig();
  if (!config || !config->ConfigData) return;
  // Text that is not an array leaves the present order in place; the parser has already logged the
  // reason.
  if (auto parsed = ParseNetworkPriority(config->ConfigData->NetworkPriority)) {
    settings->NetworkPriority = std::move(*parsed);
  }
}

void TGSettings::SetBannerValues() {
  TGSettings* settings = Instance();
  if (!settings) return;
  const AdConfig* config = settings->CurrentConfig();
  if (!config || !config->ConfigData) return;
  // The numbers are cast unchecked. GetBannerSize copes with a size outside the enum by using the
  // smart size; the position is handed out as it is.
  settings->BannerSize = static_cast<BannerSizes>(config->ConfigData->BannerSize);
  settings->BannerPosition = static_cast<BannerPositions>(config->ConfigData->BannerPosition);
  // The server counts MREC positions from 0. The largest number has no successor: it is
  // refused and the settings keep their position.
  const std::int32_t fromServer = config->ConfigData->MRECPosition;
  // Adding 1 to the largest 32-bit value would be signed overflow, which is undefined, so it is
  // caught before the sum. Size and position above are already stored by then.
  if (fromServer == std::numeric_limits<std::int32_t>::max()) {
    ShowWarning("The server's MRECPosition " + std::to_string(fromServer) +
                " is out of range; the MREC position stays " +
                std::to_string(static_cast<std::int32_t>(settings->MRECPosition)) + ".");
    return;
  }
  // A server value of 0 becomes TOP (1) and 4 becomes BOTTOMLEFT (5).
  settings->MRECPosition = static_cast<MRECPositions>(fromServer + 1);
}

// Takes AdTimer as given, without a range check, replacing the asset's value.
void TGSettings::SetTimerValue() {
  TGSettings* settings = Instance();
  if (!settings) return;
  const AdConfig* config = settings->CurrentConfig();
  if (!config || !config->ConfigData) return;
  settings->TimerValue = config->ConfigData->AdTimer;
}

// ---- What the framework decides ----

bool TGSettings::IsPlacementEnabled(PlacementNames placementName) {
  // A missing link and a placement the link does not know both fall through to the log line and
  // count as enabled.
  const ProjectSettingsLink* link = ProjectSettingsLink::Installed();
  if (link) {
    if (auto placement = link->PlacementByName(placementName)) return placement->use;
  }
  SharedUtils::Log(
      "Placement not defined for " + ::Platform::EnumName(placementName) + " in BriskSettings !",
      SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Info);
  return true;
}

// Unlike placements, a missing link means no here: advertisements count as disabled.
bool TGSettings::IsAdvertisementsEnabled() {
  const ProjectSettingsLink* link = ProjectSettingsLink::Installed();
  return link && link->IsAdvertisementsEnabled();
}

// Without a link the purchase counts as not made.
bool TGSettings::IsRemoveAdsPurchased() {
  const ProjectSettingsLink* link = ProjectSettingsLink::Installed();
  return link && link->IsRemoveAdsPurchased();
}

void TGSettings::ShowWarning(std::string_view message) {
  ::Platform::LogWarning(std::string(kLogPrefix) + std::string(message));
}

void TGSettings::ShowError(std::string_view message) {
  ::Platform::LogError(std::string(kLogPrefix) + std::string(message));
}

// ---- Per-platform values ----

std::optional<std::string> TGSettings::GetMediationKey() {
  // Nullopt means no settings or a platform without a key; a key that is merely unset comes back
  // as an empty string, so callers may need to tell the two apart.
  const TGSettings* settings = Instance();
  if (!settings) return std::nullopt;
  switch (settings->Platform) {
    case Platforms::Google:
    case Platforms::Amazon:
      return settings->MEDKEY_Google;
    case Platforms::Apple:
      return settings->MEDKEY_Apple;
    case Platforms::UDP:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> TGSettings::GetAdmobAppId() {
  const TGSettings* settings = Instance();
  if (!settings) return std::nullopt;
  const std::optional<AdMobIDs>* ids = settings->CurrentAdMobIDs();
  // The first test covers a platform without ids, the second a record that was never filled.
  if (!ids || !*ids) return std::nullopt;
  return (*ids)->AppID;
}

std::optional<AdMobAdUnits> TGSettings::GetAdmobAdUnits() {
  // Hands out a copy, so changes to the result do not reach the settings; GetAdmobAdUnitsRecord is
  // the way to change them.
  if (const AdMobAdUnits* units = GetAdmobAdUnitsRecord()) return *units;
  return std::nullopt;
}

// The pointer reaches into the optional inside the settings. ApplyIds may assign a new record
// there, which overwrites changes made through it, and SetInstance ends its life.
AdMobAdUnits* TGSettings::GetAdmobAdUnitsRecord() {
  TGSettings* settings = Instance();
  if (!settings) return nullptr;
  const std::optional<AdMobIDs>* ids = settings->CurrentAdMobIDs();
  if (!ids || !*ids) return nullptr;
  // CurrentAdMobIDs points into *settings, which is not const here.
  return &const_cast<std::optional<AdMobIDs>*>(ids)->value().AdUnits;
}

std::int32_t TGSettings::GetMediationNetworkPriorityIndex() {
  const TGSettings* settings = Instance();
  if (!settings) return 0;
  const auto& list = settings->NetworkPriority;
  const auto found = std::find(list.begin(), list.end(), Networks::MEDIATION);
  // The distance from the start is the index: for [ADMOB, MEDIATION] it is 1. A result of 0 can
  // mean first place or not listed.
  return found == list.end() ? 0 : static_cast<std::int32_t>(found - list.begin());
}

// ---- Plain reads and writes ----

namespace {
// The field of the loaded settings, or the type's default when there are none.
template <class F>
F Read(F TGSettings::*field) {
  // Each read goes through Instance, so while the asset is missing each one tries to load again
  // and logs the error.
  const TGSettings* settings = TGSettings::Instance();
  // The temporary record supplies the defaults written in the class, such as 5 for TimerValue.
  // Returning by value matters, as a reference into the temporary would dangle.
  return settings ? settings->*field : TGSettings{}.*field;
}
// Changes only the record in memory; when no record can be loaded the value is dropped after
// Instance has logged the error.
template <class F>
void Write(F TGSettings::*field, F value) {
  if (TGSettings* settings = TGSettings::Instance()) settings->*field = std::move(value);
}
}  // namespace

std::string TGSettings::GetSignature() {
  return Read(&TGSettings::UserSignature);
}
Brands TGSettings::GetBrand() {
  return Read(&TGSettings::Brand);
}
Platforms TGSettings::GetPlatform() {
  return Read(&TGSettings::Platform);
}
bool TGSettings::GetLogs() {
  return Read(&TGSettings::Logs);
}
bool TGSettings::GetTestMode() {
  return Read(&TGSettings::TestMode);
}
bool TGSettings::GetTestSuite() {
  return Read(&TGSettings::TestSuite);
}
bool TGSettings::GetValidation() {
  return Read(&TGSettings::Validation);
}
float TGSettings::GetAdTimer() {
  return Read(&TGSettings::TimerValue);
}
float TGSettings::GetAdDelay() {
  return Read(&TGSettings::AdDelay);
}
bool TGSettings::IsChildDirected() {
  return Read(&TGSettings::ChildDirected);
}
// Returns a copy of the list, so a caller's loop is not disturbed by a later server update.
std::vector<Networks> TGSettings::GetNetworkPriority() {
  return Read(&TGSettings::NetworkPriority);
}
BannerPositions TGSettings::GetBannerPosition() {
  return Read(&TGSettings::BannerPosition);
}
Platform::LevelPlayBannerSize TGSettings::GetBannerSize() {
  switch (Read(&TGSettings::BannerSize)) {
    case BannerSizes::LARGE:
      return Platform::LevelPlayBannerSize::LARGE();
    case BannerSizes::RECTANGLE:
      return Platform::LevelPlayBannerSize::RECTANGLE();
    case BannerSizes::BANNER:
      return Platform::LevelPlayBannerSize::BANNER();
    case BannerSizes::SMART:
      break;
  }
  // Reached by SMART and by numbers outside the enum, for instance a server value of 9, which
  // matches no case above.
  Platform::LevelPlayBannerSize smart = Platform::LevelPlayBannerSize::SMART();
  smart.SetAdaptive(true);
  return smart;
}
MRECPositions TGSettings::GetMRECPosition() {
  return Read(&TGSettings::MRECPosition);
}

void TGSettings::SetBrand(Brands brand) {
  Write(&TGSettings::Brand, brand);
}
void TGSettings::SetPlatform(Platforms platform) {
  Write(&TGSettings::Platform, platform);
}
void TGSettings::SetLogs(bool logs) {
  Write(&TGSettings::Logs, logs);
}
void TGSettings::SetTestMode(bool test) {
  Write(&TGSettings::TestMode, test);
}
void TGSettings::SetValidation(bool state) {
  Write(&TGSettings::Validation, state);
}

// A timer meant for another store platform is ignored without a message.
void TGSettings::SetAdTimer(float timer, Platforms platform) {
  TGSettings* settings = Instance();
  if (settings && settings->Platform == platform) settings->TimerValue = timer;
}

void TGSettings::SetBuildTimeParameters(std::string_view signature, Brands brand,
                                        Platforms platform, std::string_view buildStage) {
  // Signature, brand and platform are written for any stage; only the switches below depend on it.
  Write(&TGSettings::UserSignature, std::string(signature));
  SetBrand(brand);
  SetPlatform(platform);
  TGSettings* settings = Instance();
  if (!settings) return;
  // The comparison is exact, so "Testing" counts as another stage and leaves the three switches
  // alone. TestSuite is not touched by any stage.
  if (buildStage == "testing" || buildStage == "production") {
    const bool testing = buildStage == "testing";
    settings->Logs = testing;
    settings->Validation = testing;
    settings->TestMode = testing;
  }
}
