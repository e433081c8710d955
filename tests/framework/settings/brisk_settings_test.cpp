// The settings record in memory: fresh values, accessors, the start-up overrides and the
// settings editor's rules.

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/settings/brisk_settings.h"
#include "platform/reflect/codec.h"
#include "settings_fixture.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Settings::AdPlacements;
using Settings::ProjectInfo;
using Settings::Stage;
using Shared::Brands;
using Shared::Networks;
using Shared::Orientation;
using Shared::PlacementNames;
using Shared::Platforms;
using Shared::ProjectCategory;
using Shared::SharedUtils;
using ::testing::ElementsAre;

// Checks the settings record without loading an asset: its fresh values and field order, the
// static accessors, the overrides that publish it to the shared data and the mediation link, and
// the rules for signatures, copies, resets and build prechecks. Tests of the accessors and
// overrides change the singleton through a reference and read it back through static calls, while
// those of the editing operations work on local records. The four platform identities are filled
// with different values, so that an answer taken from the wrong platform shows. The value 4 stands
// for a platform outside the known four and exercises the fallbacks.
const Platforms kNotAPlatform = static_cast<Platforms>(4);

// A record whose four platform identities can be told apart.
void FillIdentities(BriskSettings& s) {
  s.ProjectData_Google =
      ProjectInfo("Heist G", Brands::Nightowl, ProjectCategory::Simulation, "com.nightowl.heist");
  s.ProjectData_Google.Version = "1.2";
  s.ProjectData_Google.BuildCode = 7;
  s.ProjectData_Apple =
      ProjectInfo("Heist A", Brands::Ravenfold, ProjectCategory::Action, "com.ravenfold.heist");
  s.ProjectData_Apple.Version = "2.0";
  s.ProjectData_Apple.BuildCode = 3;
  // Amazon and UDP get no version or build code. The "_0" results and the precheck that fails for
  // Amazon's version depend on this gap.
  s.ProjectData_Amazon =
      ProjectInfo("Heist Z", Brands::Quickfox, ProjectCategory::Arcade, "com.quickfox.heist");
  s.ProjectData_UDP =
      ProjectInfo("Heist U", Brands::Tinyforge, ProjectCategory::Puzzle, "com.tinyforge.heist");
}

class BriskSettingsTest : public SettingsTest {};

TEST_F(BriskSettingsTest, FreshRecordHasTheFreshValues) {
  const BriskSettings fresh;
  EXPECT_EQ(fresh.UserSignature, "");
  EXPECT_EQ(fresh.ProjectID, 0);
  EXPECT_EQ(fresh.Platform, Platforms::Google);
  EXPECT_EQ(fresh.ProjectOrientation, Orientation::Landscape);
  EXPECT_EQ(fresh.ProjectData_Google, ProjectInfo{});
  EXPECT_FALSE(fresh.EnableAdvertisements);
  EXPECT_FALSE(fresh.EnableTestAds);
  EXPECT_FALSE(fresh.EnableCrossPromo);
  EXPECT_FALSE(fresh.EnableLogs);
  // Goes through pointers so that one check serves all six address fields.
  for (const std::string* url :
       {&fresh.RateUs_Google, &fresh.RateUs_Amazon, &fresh.RateUs_Apple, &fresh.MoreGames_Google,
        &fresh.MoreGames_Amazon, &fresh.MoreGames_Apple}) {
    EXPECT_EQ(*url, "Not Fetched");
  }
  EXPECT_TRUE(fresh.FadeTransition);
  EXPECT_FLOAT_EQ(fresh.FadeSpeed, 0.5f);
  EXPECT_FLOAT_EQ(fresh.DefaultTimeScale, 1.0f);
  EXPECT_FLOAT_EQ(fresh.PauseTimeScale, 0.01f);
  EXPECT_TRUE(fresh.LockLevels);
  EXPECT_EQ(fresh.PlayableLevels, 10);
  EXPECT_TRUE(fresh.LockPlayers);
  EXPECT_EQ(fresh.TotalPlayers, 3);
  EXPECT_TRUE(fresh.AdPlacement.empty());
  EXPECT_EQ(fresh.ProjectStage, Stage::TESTING);
  EXPECT_EQ(fresh.BuildLocation, Settings::BuildLocations::REMOTE);
  EXPECT_TRUE(fresh.FreshCheckout);
  EXPECT_EQ(fresh.BuildType, Settings::BuildTypes::AppBundle);

  // With no engine there is no asset: Instance is a fresh record, and stays the same record.
  EXPECT_EQ(::Platform::Codec<BriskSettings>::Write(BriskSettings::Instance()),
            ::Platform::Codec<BriskSettings>::Write(fresh));
  // Compares addresses, not values: two calls must give the same object, or a change made through
  // one would be lost to the other.
  EXPECT_EQ(&BriskSettings::Instance(), &BriskSettings::Instance());
  EXPECT_FLOAT_EQ(BriskSettings::GetPauseTimeScale(), 0.01f);
  EXPECT_FLOAT_EQ(BriskSettings::GetDefaultTimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(BriskSettings::GetFadeSpeed(), 0.5f);
  EXPECT_EQ(BriskSettings::GetPlayableLevels(), 10);
  EXPECT_EQ(BriskSettings::GetTotalPlayers(), 3);
  EXPECT_TRUE(BriskSettings::GetLockLevels());
  EXPECT_TRUE(BriskSettings::GetLockPlayers());
  EXPECT_FALSE(BriskSettings::IsAdvertisementsEnabled());
}

// The keys of a written record, in order.
template <class T>
std::vector<std::string> KeysOf(const T& record) {
  // The keys come out in the order the JSON iterates them, so the check of declaration order needs
  // a JSON type that keeps insertion order and does not sort.
  const ::Platform::Json json = ::Platform::Codec<T>::Write(record);
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  return keys;
}

TEST_F(BriskSettingsTest, RecordListsEveryFieldInDeclarationOrder) {
  // ElementsAre checks the names, their number and their order together, so a field that is added,
  // renamed or moved in the record has to change here as well.
  EXPECT_THAT(KeysOf(BriskSettings{}),
              ElementsAre("UserSignature", "GitURL", "GitBranch", "ProjectID", "Platform",
                          "ProjectOrientation", "ProjectData_Google", "ProjectData_Apple",
                          "ProjectData_Amazon", "ProjectData_UDP", "PublicKey", "AppleID", "Icon",
                          "IconPath", "EnableAdvertisements", "EnableTestAds", "EnableCrossPromo",
                          "EnableLogs", "RateUs_Google", "RateUs_Amazon", "RateUs_Apple",
                          "MoreGames_Google", "MoreGames_Amazon", "MoreGames_Apple",
                          "SpotlightVideo", "SpotlightVideoPath", "FadeTransition", "FadeSpeed",
                          "DefaultTimeScale", "PauseTimeScale", "LockLevels", "PlayableLevels",
                          "LockPlayers", "TotalPlayers", "AdPlacement", "ProjectName", "BuildPath",
                          "ProjectStage", "BuildLocation", "FreshCheckout", "BuildType"));
  EXPECT_THAT(KeysOf(ProjectInfo{}), ElementsAre("ProjectName", "Brand", "Category",
                                                 "BundleIdentifier", "Version", "BuildCode"));
  EXPECT_THAT(KeysOf(AdPlacements{}), ElementsAre("Use", "PlacementName", "PlacementNetwork"));
}

TEST_F(BriskSettingsTest, AccessorsReadTheLoadedRecord) {
  // A reference to the singleton, so each assignment below is at once what the static accessors
  // read. The values differ from the fresh ones, so an accessor that returned a default would
  // fail.
  BriskSettings& s = BriskSettings::Instance();
  s.ProjectID = 37;
  s.Platform = Platforms::Amazon;
  s.UserSignature = "sig";
  s.ProjectStage = Stage::PRODUCTION;
  s.EnableAdvertisements = true;
  s.EnableCrossPromo = true;
  s.FadeTransition = false;
  s.FadeSpeed = 1.5f;
  s.LockLevels = false;
  s.LockPlayers = false;
  s.PlayableLevels = 12;
  EXPECT_EQ(BriskSettings::GetProjectID(), 37);
  EXPECT_EQ(BriskSettings::GetPlatform(), Platforms::Amazon);
  EXPECT_EQ(BriskSettings::GetSignature(), "sig");
  EXPECT_EQ(BriskSettings::GetProjectStage(), Stage::PRODUCTION);
  EXPECT_TRUE(BriskSettings::IsAdvertisementsEnabled());
  EXPECT_TRUE(BriskSettings::IsCrossPromoEnabled());
  EXPECT_FALSE(BriskSettings::EnableFadeTransition());
  EXPECT_FLOAT_EQ(BriskSettings::GetFadeSpeed(), 1.5f);
  EXPECT_FALSE(BriskSettings::GetLockLevels());
  EXPECT_FALSE(BriskSettings::GetLockPlayers());
  EXPECT_EQ(BriskSettings::GetPlayableLevels(), 12);

  // The setter is checked both through its getter and through the reference, which shows that it
  // writes to the same record.
  BriskSettings::SetTotalPlayers(5);
  EXPECT_EQ(BriskSettings::GetTotalPlayers(), 5);
  EXPECT_EQ(s.TotalPlayers, 5);
}

TEST_F(BriskSettingsTest, PlatformIdentityIsThatPlatformsRecordOrAnEmptyOne) {
  BriskSettings& s = BriskSettings::Instance();
  FillIdentities(s);
  struct Case {
    Platforms platform;
    const char* name;
    Brands brand;
    const char* versionAndBundle;
  };
  // The last column is the version, an underscore and the build code: "1.2" and 7 give "1.2_7",
  // while an empty version and 0 give "_0". The two values outside the known platforms, one above
  // and one below, get an empty name. Their brand is 3, although an empty record's own brand is 0,
  // so the brand lookup has a fallback of its own.
  const std::vector<Case> cases = {
      {Platforms::Google, "Heist G", Brands::Nightowl, "1.2_7"},
      {Platforms::Apple, "Heist A", Brands::Ravenfold, "2.0_3"},
      {Platforms::Amazon, "Heist Z", Brands::Quickfox, "_0"},
      {Platforms::UDP, "Heist U", Brands::Tinyforge, "_0"},
      {kNotAPlatform, "", static_cast<Brands>(3), "_0"},
      {static_cast<Platforms>(-1), "", static_cast<Brands>(3), "_0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    EXPECT_EQ(BriskSettings::GetProjectInfoExplicit(c.platform).ProjectName, c.name);
    EXPECT_EQ(BriskSettings::GetBrandExplicit(c.platform), c.brand);
    EXPECT_EQ(BriskSettings::GetProjectVersionAndBundle(c.platform), c.versionAndBundle);
    // Set only after the explicit lookups. From the second case on, those ran while the previous
    // platform was still current, so they cannot have been reading the current one by mistake.
    s.Platform = c.platform;
    EXPECT_EQ(BriskSettings::GetProjectInfo().ProjectName, c.name);
    EXPECT_EQ(BriskSettings::GetBrand(), c.brand);
  }
  // The whole record is empty here, its brand of 0 included, unlike the 3 from the brand lookup.
  EXPECT_EQ(BriskSettings::GetProjectInfoExplicit(kNotAPlatform), ProjectInfo{});
}

TEST_F(BriskSettingsTest, StoreAddressesFollowThePlatform) {
  BriskSettings& s = BriskSettings::Instance();
  s.RateUs_Google = "rate-g";
  s.RateUs_Apple = "rate-a";
  s.RateUs_Amazon = "rate-z";
  s.MoreGames_Google = "more-g";
  s.MoreGames_Apple = "more-a";
  s.MoreGames_Amazon = "more-z";
  struct Case {
    Platforms platform;
    const char* rateUs;
    const char* moreGames;
  };
  // UDP has no address fields in the record: it gives a fixed text for rating and an empty one for
  // more games. The text is compared exactly as spelled here. An unknown platform gives empty
  // strings for both.
  for (const Case& c :
       {Case{Platforms::Google, "rate-g", "more-g"}, Case{Platforms::Apple, "rate-a", "more-a"},
        Case{Platforms::Amazon, "rate-z", "more-z"}, Case{Platforms::UDP, "UPD RateUs", ""},
        Case{kNotAPlatform, "", ""}}) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    s.Platform = c.platform;
    EXPECT_EQ(BriskSettings::GetRateUsURL(), c.rateUs);
    EXPECT_EQ(BriskSettings::GetMoreGamesURL(), c.moreGames);
  }
}

TEST_F(BriskSettingsTest, PlacementByNameIsTheFirstOfThatName) {
  // LevelComplete is listed twice, first switched off and then on. The lookup must return the
  // first, so it goes by name alone and does not skip an entry that is not in use.
  BriskSettings::OverridePlacements({{true, PlacementNames::Banner, Networks::ADMOB},
                                     {false, PlacementNames::LevelComplete, Networks::AUTO},
                                     {true, PlacementNames::LevelComplete, Networks::MEDIATION}});
  const auto found = BriskSettings::GetPlacementByName(PlacementNames::LevelComplete);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, AdPlacements(false, PlacementNames::LevelComplete, Networks::AUTO));
  EXPECT_FALSE(BriskSettings::GetPlacementByName(PlacementNames::AppOpen).has_value());

  // An empty list replaces the old one and is not added to it, so Banner can no longer be found
  // either.
  BriskSettings::OverridePlacements({});
  EXPECT_TRUE(BriskSettings::Instance().AdPlacement.empty());
  EXPECT_FALSE(BriskSettings::GetPlacementByName(PlacementNames::Banner).has_value());
}

TEST_F(BriskSettingsTest, SharedDataTakesTheIdentityAndPublishesUdpAsGoogle) {
  RecordingLink link;
  // Installed before any override runs, so that the link records each call in the order it is
  // made.
  Shared::MediationSettingsLink::Install(&link);
  BriskSettings& s = BriskSettings::Instance();
  FillIdentities(s);
  s.ProjectID = 37;
  // A made-up value that differs from the default, so the copy into the shared data can be seen.
  s.UserSignature = "local-signature";
  s.EnableLogs = false;
  s.EnableTestAds = false;
  s.ProjectOrientation = Orientation::Portrait;
  struct Case {
    Platforms platform;
    Platforms published;
    Brands brand;
    ProjectCategory category;
  };
  const std::vector<Case> cases = {
      {Platforms::Google, Platforms::Google, Brands::Nightowl, ProjectCategory::Simulation},
      {Platforms::Apple, Platforms::Apple, Brands::Ravenfold, ProjectCategory::Action},
      {Platforms::Amazon, Platforms::Amazon, Brands::Quickfox, ProjectCategory::Arcade},
      {Platforms::UDP, Platforms::Google, Brands::Tinyforge, ProjectCategory::Puzzle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    // One link serves all the cases, so the calls of the previous case have to go before the exact
    // list is compared.
    link.calls.clear();
    s.Platform = c.platform;
    BriskSettings::OverrideSharedData();
    EXPECT_EQ(SharedUtils::ProjectID, 37);
    EXPECT_EQ(SharedUtils::Signature, "local-signature");
    EXPECT_FALSE(SharedUtils::EnableLogs);
    EXPECT_FALSE(SharedUtils::TestAds);
    EXPECT_EQ(SharedUtils::Brand, c.brand);
    EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Portrait);
    // Only UDP differs between the two columns: it is published as Google, while its brand and
    // category still come from its own identity.
    EXPECT_EQ(SharedUtils::Platform, c.published);
    EXPECT_EQ(SharedUtils::Category, c.category);
    // The mediation settings get the platform unchanged, UDP included.
    EXPECT_THAT(link.calls,
                ElementsAre("SetPlatform " + ::Platform::EnumName(c.platform), "SetLogs false",
                            "SetBrand " + ::Platform::EnumName(c.brand)));
  }
  // The last case was UDP, so this is the replaced platform once more, read through the accessor
  // and not from the field.
  EXPECT_EQ(SharedUtils::GetCurrentPlatform(), Platforms::Google);
  EXPECT_TRUE(log_.Lines().empty());  // the signature, above all, is not logged
}

TEST_F(BriskSettingsTest, SharedDataIsWrittenWithoutAMediationLink) {
  // With no link installed, the override must skip the mediation calls and still write the shared
  // data.
  Shared::MediationSettingsLink::Install(nullptr);
  BriskSettings::Instance().ProjectID = 12;
  BriskSettings::OverrideSharedData();
  EXPECT_EQ(SharedUtils::ProjectID, 12);
}

TEST_F(BriskSettingsTest, ProjectSettingsOverrideSetsTheSwitchesThenRefreshesSharedData) {
  RecordingLink link;
  Shared::MediationSettingsLink::Install(&link);
  BriskSettings& s = BriskSettings::Instance();
  struct Case {
    bool testAds, ads, crossPromo, logs;
  };
  // Neighbouring switches hold opposite values, so mixing up two neighbours in the argument list
  // would show. The second case flips all four, so a switch that is never written fails in one of
  // them.
  for (const Case& c : {Case{true, false, true, false}, Case{false, true, false, true}}) {
    link.calls.clear();
    BriskSettings::OverrideProjectSettings(c.testAds, c.ads, c.crossPromo, c.logs);
    EXPECT_EQ(s.EnableTestAds, c.testAds);
    EXPECT_EQ(s.EnableAdvertisements, c.ads);
    EXPECT_EQ(s.EnableCrossPromo, c.crossPromo);
    EXPECT_EQ(s.EnableLogs, c.logs);
    // The shared data already holds the new value, which it can do only if the switches are set
    // before the refresh.
    EXPECT_EQ(SharedUtils::TestAds, c.testAds);
    EXPECT_EQ(SharedUtils::EnableLogs, c.logs);
    // Stops before the index below if calls are missing. The logs call is the second of the three,
    // after the platform and before the brand.
    ASSERT_EQ(link.calls.size(), 3u);
    EXPECT_EQ(link.calls[1], c.logs ? "SetLogs true" : "SetLogs false");
  }
}

TEST_F(BriskSettingsTest, SignatureLengthMustBe35To55Characters) {
  struct Case {
    std::string signature;
    bool valid;
    const char* message;
  };
  const char* kInvalid = "Please provide a valid user signature !";
  std::string accented;
  // The two bytes are one character in UTF-8. Counted as bytes, the 70 would exceed the limit of
  // 55 and the signature would be refused, so the rule has to count characters.
  for (int i = 0; i < 35; ++i) accented += "\xC3\xA9";  // 35 characters, 70 bytes
  // The lengths sit on both sides of each limit: 34 fails and 35 passes, 55 passes and 56 fails.
  // An empty signature has its own message. The byte 0xFF never occurs in UTF-8, so 40 of them are
  // refused although 40 would be a valid length.
  const std::vector<Case> cases = {
      {"", false, "Please provide your user signature !"},
      {std::string(34, 'a'), false, kInvalid},
      {std::string(35, 'a'), true, ""},
      {std::string(55, 'a'), true, ""},
      {std::string(56, 'a'), false, kInvalid},
      {accented, true, ""},
      {std::string(40, '\xFF'), false, kInvalid},  // not text at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signature.size());
    // Starts with old text, so a valid signature has to clear the message and not merely leave it
    // alone.
    std::string message = "left from before";
    EXPECT_EQ(BriskSettings::ValidateSignature(c.signature, message), c.valid);
    EXPECT_EQ(message, c.message);
  }
  EXPECT_TRUE(log_.Lines().empty());
}

// Returns a reference into the given record, which must therefore outlive the result. Google is
// reached through the default branch.
const ProjectInfo& RecordOf(const BriskSettings& s, Platforms platform) {
  switch (platform) {
    case Platforms::Apple:
      return s.ProjectData_Apple;
    case Platforms::Amazon:
      return s.ProjectData_Amazon;
    case Platforms::UDP:
      return s.ProjectData_UDP;
    default:
      return s.ProjectData_Google;
  }
}

TEST_F(BriskSettingsTest, GoogleIdentityIsCopiedToTheCurrentPlatformOnly) {
  const std::vector<Platforms> all{Platforms::Google, Platforms::Apple, Platforms::Amazon,
                                   Platforms::UDP};
  for (Platforms platform : all) {
    SCOPED_TRACE(static_cast<int>(platform));
    // A new record for each platform, because the copy changes it and would spoil the next round.
    BriskSettings s;
    FillIdentities(s);
    // Taken before the copy runs, so records that should stay as they were can be compared with
    // their earlier values.
    const BriskSettings before = s;
    s.Platform = platform;
    s.CopyGoogleSettingstoOthers();
    // The copy is unreleased: version empty, build code 0.
    const ProjectInfo copy("Heist G", Brands::Nightowl, ProjectCategory::Simulation,
                           "com.nightowl.heist");
    for (Platforms other : all) {
      // On Google nothing may be replaced. Copying the record onto itself would wipe its version
      // "1.2" and build code 7, as a copy starts with neither.
      const bool replaced = other == platform && platform != Platforms::Google;
      EXPECT_EQ(RecordOf(s, other), replaced ? copy : RecordOf(before, other))
          << static_cast<int>(other);
    }
  }
  // The operation works on the record being edited, not on the loaded one.
  EXPECT_EQ(BriskSettings::Instance().ProjectData_Apple, ProjectInfo{});
}

TEST_F(BriskSettingsTest, ResetsClearTheirOwnFieldsOnly) {
  BriskSettings s;
  FillIdentities(s);
  s.PublicKey = "key";
  s.AppleID = "123";
  s.Icon = "Icons/heist";
  s.IconPath = "Assets/Icons/heist.png";
  s.SpotlightVideo = "Videos/spotlight";
  s.SpotlightVideoPath = "Assets/Videos/spotlight.mp4";
  s.ProjectID = 37;

  // This reset empties the icon and the video but leaves their path fields, and touches neither
  // the keys nor the identities.
  s.ResetAdvertisementsData();
  EXPECT_EQ(s.Icon, "");
  EXPECT_EQ(s.SpotlightVideo, "");
  EXPECT_EQ(s.IconPath, "Assets/Icons/heist.png");
  EXPECT_EQ(s.SpotlightVideoPath, "Assets/Videos/spotlight.mp4");
  EXPECT_EQ(s.PublicKey, "key");

  // Clears the four identities, the public key and the Apple id. The project id is not part of it
  // and must still be 37 at the end.
  s.ResetAllSettings();
  for (const ProjectInfo* info :
       {&s.ProjectData_Google, &s.ProjectData_Apple, &s.ProjectData_Amazon, &s.ProjectData_UDP}) {
    EXPECT_EQ(*info, ProjectInfo{});
    // Spells out two defaults of the empty identity, since comparing with ProjectInfo{} alone
    // would still pass if those defaults changed.
    EXPECT_EQ(info->Brand, static_cast<Brands>(0));
    EXPECT_EQ(info->Category, ProjectCategory::Action);
  }
  EXPECT_EQ(s.PublicKey, "");
  EXPECT_EQ(s.AppleID, "");
  EXPECT_EQ(s.ProjectID, 37);
}

// A record that passes every production check.
BriskSettings ReadyForProduction() {
  // The platform stays at its fresh value, Google, whose identity has a version and a build code.
  // Switching to Amazon alone is enough to make the record fail, because that identity has no
  // version.
  BriskSettings s;
  FillIdentities(s);
  s.ProjectID = 37;
  s.AppleID = "1234567890";
  s.AdPlacement = {{true, PlacementNames::Banner, Networks::ADMOB}};
  s.ProjectStage = Stage::PRODUCTION;
  return s;
}

TEST_F(BriskSettingsTest, BuildPrechecksRunTheStagesChecksInOrder) {
  const std::string kNoId =
      "There is no Id associated with this project. You must create this project first from "
      "Brisk Settings.";
  // Builds the expected text around the platform's name. A value without a name appears as its
  // number, so platform 4 gives "for 4".
  auto name = [](const std::string& p) {
    return "Project name is empty. You must enter project name for " + p + " in Brisk Settings.";
  };
  auto version = [](const std::string& p) {
    return "Project version is empty. You must enter project version for " + p +
           " in Brisk Settings.";
  };
  auto build = [](const std::string& p) {
    return "Project build code is 0. You must enter a valid build code for " + p +
           " in Brisk Settings.";
  };
  // Unlike the three above, this message and the next name no platform.
  const std::string kNoAppleId =
      "Project apple id is empty. You must enter a valid apple id in Brisk Settings.";
  const std::string kNoPlacements =
      "There are no Ad Placements defined. Please create ad placements first in Brisk Settings.";

  struct Case {
    const char* what;
    Stage stage;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(BriskSettings&);
    bool ok;
    std::string message;
  };
  // Most failing production cases also break the check that comes next, so the message shows which
  // one runs first. The order is project id, name, version, build code, Apple id, placements. The
  // check stops at the first fault and reports only that.
  const std::vector<Case> cases = {
      {"production, all set", Stage::PRODUCTION, [](BriskSettings&) {}, true, ""},
      {"production, no id and no name", Stage::PRODUCTION,
       [](BriskSettings& s) {
         s.ProjectID = -1;
         s.ProjectData_Google.ProjectName.clear();
       },
       false, kNoId},
      {"production, no name on Apple", Stage::PRODUCTION,
       [](BriskSettings& s) {
         // Google's identity stays complete here, so the failure shows that the checks read the
         // identity of the current platform.
         s.Platform = Platforms::Apple;
         s.ProjectData_Apple.ProjectName.clear();
         s.ProjectData_Apple.Version.clear();
       },
       false, name("Apple")},
      {"production, no version", Stage::PRODUCTION,
       [](BriskSettings& s) {
         s.ProjectData_Google.Version.clear();
         s.ProjectData_Google.BuildCode = 0;
       },
       false, version("Google")},
      {"production, build code 0", Stage::PRODUCTION,
       [](BriskSettings& s) {
         s.ProjectData_Google.BuildCode = 0;
         s.AppleID.clear();
       },
       false, build("Google")},
      {"production, no apple id on Google", Stage::PRODUCTION,
       [](BriskSettings& s) {
         // The platform is still Google, so production asks for an Apple id whatever the platform.
         s.AppleID.clear();
         s.AdPlacement.clear();
       },
       false, kNoAppleId},
      {"production, no placements", Stage::PRODUCTION,
       [](BriskSettings& s) { s.AdPlacement.clear(); }, false, kNoPlacements},
      {"production, Amazon without a version", Stage::PRODUCTION,
       [](BriskSettings& s) { s.Platform = Platforms::Amazon; }, false, version("Amazon")},
      {"testing, no id and no name", Stage::TESTING,
       [](BriskSettings& s) {
         // The same change as in the second production case, but the message is now about the
         // name: testing does not look at the project id.
         s.ProjectID = -1;
         s.ProjectData_Google.ProjectName.clear();
       },
       false, name("Google")},
      {"testing, no id, apple id or placements", Stage::TESTING,
       [](BriskSettings& s) {
         // All three are missing and the record still passes, so testing looks only at the name,
         // version and build code.
         s.ProjectID = -1;
         s.AppleID.clear();
         s.AdPlacement.clear();
       },
       true, ""},
      {"testing, build code 0", Stage::TESTING,
       [](BriskSettings& s) { s.ProjectData_Google.BuildCode = 0; }, false, build("Google")},
      {"testing, not a platform", Stage::TESTING,
       [](BriskSettings& s) { s.Platform = kNotAPlatform; }, false, name("4")},
      {"another stage checks nothing", static_cast<Stage>(2),
       [](BriskSettings& s) {
         // An empty record would fail on its name in testing or production. It passes here because
         // stage value 2 matches neither.
         s = BriskSettings{};
         s.ProjectID = -1;
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a complete record, so only its own change can cause the failure.
    BriskSettings s = ReadyForProduction();
    c.change(s);
    // Set after the change, because one case replaces the whole record and would put the stage
    // back to its fresh value, TESTING.
    s.ProjectStage = c.stage;
    const auto [ok, message] = s.BuildPrechecks();
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
