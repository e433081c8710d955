/*
 * Keeps one settings record for the process and answers questions about it. Instance() loads the
 * record on first use and the static accessors read that same object, so an override made at
 * start-up is seen by the next read. Lookups of a store identity go through InfoFor(), which maps
 * a platform to one of four identities inside the record. OverrideSharedData() pushes copies of
 * some values to SharedUtils and the mediation link, so it has to run again after a change they
 * should see. The non-static editor operations work on the object they are called on, not on
 * Instance().
 */
#include "framework/settings/brisk_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/resources.h"
#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"
#include "platform/text/utf16.h"
#include "shared/mediation_settings_link.h"
#include "shared/shared_utils.h"

using MirelGames::Briskwork::Settings::AdPlacements;
using MirelGames::Briskwork::Settings::ProjectInfo;
using MirelGames::Briskwork::Settings::Stage;
using MirelGames::Shared::Brands;
using MirelGames::Shared::MediationSettingsLink;
using MirelGames::Shared::PlacementNames;
using MirelGames::Shared::Platforms;
using MirelGames::Shared::SharedUtils;

namespace {

// The loaded record of BriskSettings::Instance().
std::unique_ptr<BriskSettings>& LoadedInstance() {
  // A function-local static is built on the first call, so code that runs during static
  // initialisation in another source file can still ask for the record.
  static std::unique_ptr<BriskSettings> instance;
  return instance;
}

// Takes its own copy, so the caller's string is unchanged. The lambda's unsigned char matters:
// std::tolower is undefined for most negative values, which a plain char can hold for bytes above
// 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// The strings are not tied to the member names by the compiler, so renaming a member leaves its
// reflected name as it was. The "fresh" notes repeat the default initialisers of the header and
// have to be changed along with them.
void BriskSettings::Reflect(::Platform::TypeBuilder<BriskSettings>& type) {
  type.Field("UserSignature", &BriskSettings::UserSignature, "credential; never logged")
      .Field("GitURL", &BriskSettings::GitURL, "editor information")
      .Field("GitBranch", &BriskSettings::GitBranch, "editor information")
      .Field("ProjectID", &BriskSettings::ProjectID, "-1: not created on the server; fresh 0")
      .Field("Platform", &BriskSettings::Platform)
      .Field("ProjectOrientation", &BriskSettings::ProjectOrientation)
      .Field("ProjectData_Google", &BriskSettings::ProjectData_Google)
      .Field("ProjectData_Apple", &BriskSettings::ProjectData_Apple)
      .Field("ProjectData_Amazon", &BriskSettings::ProjectData_Amazon)
      .Field("ProjectData_UDP", &BriskSettings::ProjectData_UDP)
      .Field("PublicKey", &BriskSettings::PublicKey, "store licensing key")
      .Field("AppleID", &BriskSettings::AppleID, "required for production builds")
      .Field("Icon", &BriskSettings::Icon, "resource path of the project icon")
      .Field("IconPath", &BriskSettings::IconPath)
      .Field("EnableAdvertisements", &BriskSettings::EnableAdvertisements, "fresh false")
      .Field("EnableTestAds", &BriskSettings::EnableTestAds, "fresh false")
      .Field("EnableCrossPromo", &BriskSettings::EnableCrossPromo, "fresh false")
      .Field("EnableLogs", &BriskSettings::EnableLogs, "fresh false")
      .Field("RateUs_Google", &BriskSettings::RateUs_Google)
      .Field("RateUs_Amazon", &BriskSettings::RateUs_Amazon)
      .Field("RateUs_Apple", &BriskSettings::RateUs_Apple)
      .Field("MoreGames_Google", &BriskSettings::MoreGames_Google)
      .Field("MoreGames_Amazon", &BriskSettings::MoreGames_Amazon)
      .Field("MoreGames_Apple", &BriskSettings::MoreGames_Apple)
      .Field("SpotlightVideo", &BriskSettings::SpotlightVideo, "resource path or address")
      .Field("SpotlightVideoPath", &BriskSettings::SpotlightVideoPath)
      .Field("FadeTransition", &BriskSettings::FadeTransition, "fresh true")
      .Field("FadeSpeed", &BriskSettings::FadeSpeed, "seconds, 0.1 to 3; fresh 0.5")
      .Field("DefaultTimeScale", &BriskSettings::DefaultTimeScale, "fresh 1")
      .Field("PauseTimeScale", &BriskSettings::PauseTimeScale, "fresh 0.01, not 0")
      .Field("LockLevels", &BriskSettings::LockLevels, "fresh true")
      .Field("PlayableLevels", &BriskSettings::PlayableLevels, "fresh 10")
      .Field("LockPlayers", &BriskSettings::LockPlayers, "fresh true")
      .Field("TotalPlayers", &BriskSettings::TotalPlayers, "fresh 3")
      .Field("AdPlacement", &BriskSettings::AdPlacement)
      .Field("ProjectName", &BriskSettings::ProjectName, "build tooling")
      .Field("BuildPath", &BriskSettings::BuildPath, "build tooling")
      .Field("ProjectStage", &BriskSettings::ProjectStage)
      .Field("BuildLocation", &BriskSettings::BuildLocation, "build tooling")
      .Field("FreshCheckout", &BriskSettings::FreshCheckout, "build tooling")
      .Field("BuildType", &BriskSettings::BuildType, "build tooling");
}

// ---- The loaded record ----

BriskSettings& BriskSettings::Instance() {
  std::unique_ptr<BriskSettings>& instance = LoadedInstance();
  if (!instance) instance = LoadOrCreate();
  return *instance;
}

// Falls through to a record with default values in two cases: no engine is running, or the load
// returns null. The caller owns the result, and changes to it do not reach Instance().
std::unique_ptr<BriskSettings> BriskSettings::LoadOrCreate() {
  if (::Platform::Engine::HasCurrent()) {
    if (auto loaded = ::Platform::Resources::Load<BriskSettings>(ResourcePath)) return loaded;
  }
  return std::make_unique<BriskSettings>();
}

// Destroys the record, so references and pointers taken from Instance() or InfoFor() dangle
// afterwards. In-memory overrides go with it, and the next load starts again from the asset or the
// defaults.
void BriskSettings::ResetInstance() {
  LoadedInstance().reset();
}

// ---- Accessors ----

float BriskSettings::GetPauseTimeScale() {
  return Instance().PauseTimeScale;
}
float BriskSettings::GetDefaultTimeScale() {
  return Instance().DefaultTimeScale;
}
std::int32_t BriskSettings::GetProjectID() {
  return Instance().ProjectID;
}
Platforms BriskSettings::GetPlatform() {
  return Instance().Platform;
}
std::string BriskSettings::GetSignature() {
  return Instance().UserSignature;
}
bool BriskSettings::GetLockLevels() {
  return Instance().LockLevels;
}
std::int32_t BriskSettings::GetPlayableLevels() {
  return Instance().PlayableLevels;
}
bool BriskSettings::GetLockPlayers() {
  return Instance().LockPlayers;
}
std::int32_t BriskSettings::GetTotalPlayers() {
  return Instance().TotalPlayers;
}
void BriskSettings::SetTotalPlayers(std::int32_t PlayersCount) {
  Instance().TotalPlayers = PlayersCount;
}
Stage BriskSettings::GetProjectStage() {
  return Instance().ProjectStage;
}
bool BriskSettings::IsAdvertisementsEnabled() {
  return Instance().EnableAdvertisements;
}
bool BriskSettings::IsCrossPromoEnabled() {
  return Instance().EnableCrossPromo;
}
bool BriskSettings::EnableFadeTransition() {
  return Instance().FadeTransition;
}
float BriskSettings::GetFadeSpeed() {
  return Instance().FadeSpeed;
}

// Returns a pointer into this record, so writing through it changes the stored identity;
// CopyGoogleSettingstoOthers() relies on that. The switch has no default, which lets a compiler
// warn when a platform is added without a case here. A number cast to the enum that matches no
// case reaches the null return.
ProjectInfo* BriskSettings::InfoFor(Platforms platform) {
  switch (platform) {
    case Platforms::Google:
      return &ProjectData_Google;
    case Platforms::Apple:
      return &ProjectData_Apple;
    case Platforms::Amazon:
      return &ProjectData_Amazon;
    case Platforms::UDP:
      return &ProjectData_UDP;
  }
  return nullptr;
}

// Shares the switch of the other overload. The cast relies on that overload picking an address and
// writing nothing, and the result becomes const again on return.
const ProjectInfo* BriskSettings::InfoFor(Platforms platform) const {
  return const_cast<BriskSettings*>(this)->InfoFor(platform);
}

ProjectInfo BriskSettings::GetProjectInfo() {
  return GetProjectInfoExplicit(Instance().Platform);
}

ProjectInfo BriskSettings::GetProjectInfoExplicit(Platforms platform) {
  const ProjectInfo* info = Instance().InfoFor(platform);
  return info ? *info : ProjectInfo{};
}

Brands BriskSettings::GetBrand() {
  return GetBrandExplicit(Instance().Platform);
}

Brands BriskSettings::GetBrandExplicit(Platforms platform) {
  const ProjectInfo* info = Instance().InfoFor(platform);
  return info ? info->Brand : static_cast<Brands>(3);
}

std::string BriskSettings::GetProjectVersionAndBundle(Platforms platform) {
  const ProjectInfo info = GetProjectInfoExplicit(platform);
  return info.Version + "_" + std::to_string(info.BuildCode);
}

// Picks by the record's current platform. A store field that has not been filled still holds the
// default text "Not Fetched", so a non-empty result does not prove that there is an address.
std::string BriskSettings::GetRateUsURL() {
  const BriskSettings& settings = Instance();
  switch (settings.Platform) {
    case Platforms::Google:
      return settings.RateUs_Google;
    case Platforms::Apple:
      return settings.RateUs_Apple;
    case Platforms::Amazon:
      return settings.RateUs_Amazon;
    case Platforms::UDP:
      return "UPD RateUs";
  }
  return {};
}

std::string BriskSettings::GetMoreGamesURL() {
  const BriskSettings& settings = Instance();
  switch (settings.Platform) {
    case Platforms::Google:
      return settings.MoreGames_Google;
    case Platforms::Apple:
      return settings.MoreGames_Apple;
    case Platforms::Amazon:
      return settings.MoreGames_Amazon;
    case Platforms::UDP:
      break;
  }
  return {};
}

std::shared_ptr<const ::Platform::Texture> BriskSettings::GetBrandLogo() {
  // A brand whose enum name is "Abc" gives "MirelGames/BrandLogo/abc", so the image of a new brand
  // needs a lower-case name.
  const std::string path = "MirelGames/BrandLogo/" + Lower(::Platform::EnumName(GetBrand()));
  return ::Platform::Resources::LoadTexture(path);
}

// Scans in list order and stops at the first match, so a later duplicate is not returned. The
// result is a copy: changing it does not change the stored placement.
std::optional<AdPlacements> BriskSettings::GetPlacementByName(PlacementNames placementName) {
  for (const AdPlacements& placement : Instance().AdPlacement) {
    if (placement.PlacementName == placementName) return placement;
  }
  return std::nullopt;
}

// ---- Overrides ----

void BriskSettings::OverrideSharedData() {
  const BriskSettings& settings = Instance();
  const ProjectInfo info = GetProjectInfo();
  SharedUtils::ProjectID = settings.ProjectID;
  SharedUtils::Signature = settings.UserSignature;
  SharedUtils::EnableLogs = settings.EnableLogs;
  SharedUtils::TestAds = settings.EnableTestAds;
  SharedUtils::Brand = info.Brand;
  SharedUtils::GameOrientation = settings.ProjectOrientation;
  // UDP builds are published through the Google store pages.
  SharedUtils::Platform =
      settings.Platform == Platforms::UDP ? Platforms::Google : settings.Platform;
  SharedUtils::Category = info.Category;
  // The mediation library tells UDP apart, so it gets the platform unchanged.
  if (MediationSettingsLink* link = MediationSettingsLink::Installed()) {
    link->SetPlatform(settings.Platform);
    link->SetLogs(settings.EnableLogs);
    link->SetBrand(info.Brand);
  }
}

void BriskSettings::OverrideProjectSettings(bool enableTestAds, bool enableAdvertismenets,
                                            bool enableCrosspromo, bool enableLogs) {
  BriskSettings& settings = Instance();
  settings.EnableTestAds = enableTestAds;
  settings.EnableAdvertisements = enableAdvertismenets;
  settings.EnableCrossPromo = enableCrosspromo;
  settings.EnableLogs = enableLogs;
  // Has to follow the four writes, because it copies the test-ads and logs switches from the
  // record. The advertisement and cross-promo switches are not copied; IsAdvertisementsEnabled()
  // and IsCrossPromoEnabled() read them from the record itself.
  OverrideSharedData();
}

// Replaces the whole list instead of merging into it. An empty list therefore leaves
// GetPlacementByName() with nothing to find and makes the production checks of BuildPrechecks()
// fail on this record.
void BriskSettings::OverridePlacements(std::vector<AdPlacements> placements) {
  Instance().AdPlacement = std::move(placements);
}

// ---- Settings-editor operations ----

bool BriskSettings::ValidateSignature(std::string_view signature, std::string& errorMessage) {
  // Tested first so that a missing signature gets its own message; by length alone it would count
  // as an invalid one.
  if (signature.empty()) {
    errorMessage = "Please provide your user signature !";
    return false;
  }
  // Counted in UTF-16 units, as the project server counts them.
  const auto units = ::Platform::Utf8ToUtf16(signature);
  // ok() comes first because the size may be read only from a converted result; text that fails to
  // convert ends in the invalid message. Both limits are included. For example, 54 ASCII letters
  // and one "é" take 56 bytes in UTF-8 but 55 units, and pass.
  if (units.ok() && units->size() >= 35 && units->size() <= 55) {
    errorMessage.clear();
    return true;
  }
  errorMessage = "Please provide a valid user signature !";
  return false;
}

void BriskSettings::CopyGoogleSettingstoOthers() {
  // Google is the source: going on would replace it with a copy that was not given its own Version
  // and BuildCode. For another store the target is replaced as a whole, so the Version and
  // BuildCode it held before do not survive.
  if (Platform == Platforms::Google) return;
  ProjectInfo* target = InfoFor(Platform);
  if (!target) return;
  const ProjectInfo& google = ProjectData_Google;
  *target = ProjectInfo(google.ProjectName, google.Brand, google.Category, google.BundleIdentifier);
}

void BriskSettings::ResetAllSettings() {
  ProjectData_Google = ProjectInfo{};
  ProjectData_Apple = ProjectInfo{};
  ProjectData_Amazon = ProjectInfo{};
  ProjectData_UDP = ProjectInfo{};
  PublicKey.clear();
  AppleID.clear();
}

void BriskSettings::ResetAdvertisementsData() {
  Icon.clear();
  SpotlightVideo.clear();
}

// Checks run in a fixed order and stop at the first failure. For example, in production with
// ProjectID 12, a name, version "1.2", build code 0 and an empty AppleID, the build code message
// comes back, and the AppleID is not looked at until the build code is set.
std::pair<bool, std::string> BriskSettings::BuildPrechecks() const {
  const ProjectInfo* found = InfoFor(Platform);
  const ProjectInfo info = found ? *found : ProjectInfo{};
  const std::string platform = ::Platform::EnumName(Platform);

  // The store identity checks, run in both stages.
  auto identity = [&]() -> std::pair<bool, std::string> {
    if (info.ProjectName.empty())
      return {false, "Project name is empty. You must enter project name for " + platform +
                         " in Brisk Settings."};
    if (info.Version.empty())
      return {false, "Project version is empty. You must enter project version for " + platform +
                         " in Brisk Settings."};
    if (info.BuildCode == 0)
      return {false, "Project build code is 0. You must enter a valid build code for " + platform +
                         " in Brisk Settings."};
    return {true, ""};
  };

  switch (ProjectStage) {
    case Stage::PRODUCTION: {
      if (ProjectID == -1)
        return {false,
                "There is no Id associated with this project. You must create this project "
                "first from Brisk Settings."};
      // Returns a failure only; a passing result must not end the method here, because the
      // production checks below still have to run.
      if (auto result = identity(); !result.first) return result;
      if (AppleID.empty())
        return {false,
                "Project apple id is empty. You must enter a valid apple id in Brisk Settings."};
      if (AdPlacement.empty())
        return {false,
                "There are no Ad Placements defined. Please create ad placements first in Brisk "
                "Settings."};
      return {true, ""};
    }
    case Stage::TESTING:
      return identity();
  }
  return {true, ""};
}
