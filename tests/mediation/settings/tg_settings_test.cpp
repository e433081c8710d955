// The mediation settings: the server's configuration per platform, the per-platform getters,
// build-time parameters, the placement check through the framework's settings, and the shipped
// asset.

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "../core/mediation_fixture.h"
#include "framework/settings/brisk_settings.h"
#include "mediation/settings/tg_remote_config.h"
#include "platform/services/analytics_sdk.h"
#include "shared/mediation_settings_link.h"

namespace TollgateTesting {
namespace {

using Briskwork::Settings::AdPlacements;
using Shared::AdConfig;
using Shared::AdIds;
using Shared::ConfigData;
using Shared::Networks;
using Shared::PlacementNames;
using Shared::Platforms;

// Builds one server record. Most values carry the platform name, so a value that lands in another
// platform's field shows by its suffix: "game-Google" cannot have come from the Apple record. An
// mrec of 0 ends up as the setting 1, because the server counts these positions from zero.
AdConfig Config(std::string platform, std::string isKey, std::string admobAppId,
                std::string priority, std::int32_t mrec = 0) {
  AdConfig config;
  config.Platform = std::move(platform);
  AdIds ids;
  ids.ISKey = std::move(isKey);
  ids.AdmobAppId = std::move(admobAppId);
  ids.AdmobAppOpenid = " open-" + config.Platform;  // unit ids are taken untrimmed
  ids.AdmobInterstitialid = "inter-" + config.Platform;
  // Has spaces on both sides on purpose: the tests expect "game-Google" in the settings and in the
  // analytics entries, so the key must be trimmed on the way.
  ids.GAGameKey = " game-" + config.Platform + " ";
  ids.GASecretKey = "secret-" + config.Platform;
  config.AdIds = ids;
  // On a build of the record's platform these come back as BANNER for size 3, BOTTOM for position
  // 2, and the MREC position plus one.
  config.ConfigData = ConfigData{.AdTimer = 12.0f,
                                 .NetworkPriority = std::move(priority),
                                 .BannerSize = 3,
                                 .BannerPosition = 2,
                                 .MRECPosition = mrec};
  return config;
}

// Starts from keys that no server record uses, so a test can tell a value kept from the asset from
// one that the server has overwritten.
class TGSettingsTest : public MediationTest {
 protected:
  TGSettingsTest() {
    tg().MEDKEY_Google = "asset-google";
    tg().MEDKEY_Amazon = "asset-amazon";
    tg().MEDKEY_Apple = "asset-apple";
    // Sets the Apple ids alone. The Google ids stay those of the base fixture, and one test relies
    // on that.
    tg().AdmobIDs_Apple = TGSettings::AdMobIDs("asset-apple-app");
    // A single network, so that an applied order such as "[1,0]" cannot be mistaken for the kept
    // one.
    tg().NetworkPriority = {Networks::ADMOB};
  }
  // Reads what the running engine's analytics system holds. SetMediationDataFromServer fills it as
  // a side effect, so the tests look here and not in the mediation settings alone.
  const Platform::AnalyticsSettings& analytics() {
    return engine().System<Platform::AnalyticsSdk>().settings();
  }
};

TEST_F(TGSettingsTest, ServerRecordsOfEachPlatformLandInTheirFields) {
  // The lower-case "google" record comes last on purpose. Platform names match by exact case, so
  // it is ignored; if case did not matter, it would replace the Google key with "lower".
  TGSettings::SetMediationDataFromServer(
      {Config("Google", " g-key ", " g-app ", "[1,0]", 4), Config("Apple", "a-key", "a-app", "[0]"),
       Config("Amazon", "z-key", "z-app", "[0,1]"), Config("google", "lower", "lower-app", "[0]")});
  EXPECT_EQ(tg().MEDKEY_Google, "g-key");
  EXPECT_EQ(tg().MEDKEY_Apple, "a-key");
  EXPECT_EQ(tg().MEDKEY_Amazon, "z-key");
  ASSERT_TRUE(tg().AdmobIDs_Google);
  // One record shows both rules: " g-app " loses its spaces, while the app open unit id keeps its
  // leading one.
  EXPECT_EQ(tg().AdmobIDs_Google->AppID, "g-app");
  EXPECT_EQ(tg().AdmobIDs_Google->AdUnits.AppOpenId, " open-Google");
  EXPECT_EQ(tg().AdmobIDs_Google->AdUnits.InterstitialId, "inter-Google");
  ASSERT_TRUE(tg().GameAnalyticsIDs_Google);
  EXPECT_EQ(tg().GameAnalyticsIDs_Google->GameKey, "game-Google");
  // The Google build's order, banner values and timer come from the Google record.
  EXPECT_EQ(tg().NetworkPriority, (std::vector<Networks>{Networks::MEDIATION, Networks::ADMOB}));
  EXPECT_EQ(tg().BannerSize, BannerSizes::BANNER);
  EXPECT_EQ(tg().BannerPosition, BannerPositions::BOTTOM);
  EXPECT_EQ(tg().MRECPosition, MRECPositions::BOTTOMLEFT);  // 4 from the server, counted from 0
  EXPECT_FLOAT_EQ(tg().TimerValue, 12.0f);
  // Analytics slots: Android (Google), iOS (Apple), Android (Amazon), with their keys.
  ASSERT_EQ(analytics().PlatformCount(), 3);
  EXPECT_EQ(analytics().Entry(0)->platform, Platform::GAPlatform::Android);
  EXPECT_EQ(analytics().Entry(1)->platform, Platform::GAPlatform::iOS);
  EXPECT_EQ(analytics().Entry(2)->platform, Platform::GAPlatform::Android);
  // The first and third slots are both Android, so the platform does not tell Google from Amazon.
  // The game keys do.
  EXPECT_EQ(analytics().Entry(0)->gameKey, "game-Google");
  EXPECT_EQ(analytics().Entry(1)->secretKey, "secret-Apple");
  EXPECT_EQ(analytics().Entry(2)->gameKey, "game-Amazon");
}

TEST_F(TGSettingsTest, AnAmazonBuildUsesTheGoogleIdsButItsOwnConfiguration) {
  // The platform must be set before the records arrive, because that call copies the order and the
  // MREC position from the record of the current platform.
  tg().Platform = Platforms::Amazon;
  TGSettings::SetMediationDataFromServer(
      {Config("Google", "g-key", "g-app", "[1]"), Config("Amazon", "z-key", "z-app", "[0,1]", 2)});
  // The getters answer an Amazon build with the Google key, app id and ad units, even though the
  // Amazon record brought its own.
  EXPECT_EQ(TGSettings::GetMediationKey(), "g-key");
  EXPECT_EQ(TGSettings::GetAdmobAppId(), "g-app");
  ASSERT_TRUE(TGSettings::GetAdmobAdUnits());
  EXPECT_EQ(TGSettings::GetAdmobAdUnits()->InterstitialId, "inter-Google");
  ASSERT_TRUE(tg().AdmobIDs_Amazon);
  EXPECT_EQ(tg().AdmobIDs_Amazon->AppID, "z-app");  // stored, not served
  EXPECT_EQ(tg().NetworkPriority, (std::vector<Networks>{Networks::ADMOB, Networks::MEDIATION}));
  // Amazon's 2 becomes 3, which is TOPLEFT. The Google record's 0 would have given 1.
  EXPECT_EQ(tg().MRECPosition, MRECPositions::TOPLEFT);
}

TEST_F(TGSettingsTest, ServerMrecPositionsCountFromZeroWithoutOverflow) {
  struct Case {
    std::int32_t fromServer;
    std::int32_t setting;
  };
  // The cases share one settings object, and the last depends on the one before it. INT32_MAX - 1
  // is stored as INT32_MAX; then INT32_MAX itself has no successor, is refused, and leaves that
  // value standing. Moved elsewhere in the list, the last case would expect something else.
  // Negative values are shifted like the others, so -1 becomes 0.
  for (const Case& c :
       {Case{0, 1}, Case{6, 7}, Case{7, 8}, Case{-1, 0}, Case{INT32_MIN, INT32_MIN + 1},
        Case{INT32_MAX - 1, INT32_MAX}, Case{INT32_MAX, INT32_MAX}}) {
    TGSettings::SetMediationDataFromServer({Config("Google", "g", "g-app", "[0]", c.fromServer)});
    EXPECT_EQ(static_cast<std::int32_t>(tg().MRECPosition), c.setting) << c.fromServer;
  }
}

TEST_F(TGSettingsTest, AnMrecPositionWithNoSuccessorIsRefusedWithAMessage) {
  // Preset to a known value, number 4 in the message below, so that a refusal shows as no change.
  tg().MRECPosition = MRECPositions::TOPRIGHT;
  TGSettings::SetMediationDataFromServer({Config("Google", "g", "g-app", "[0]", INT32_MAX)});
  EXPECT_EQ(tg().MRECPosition, MRECPositions::TOPRIGHT);
  EXPECT_TRUE(
      Logged("The server's MRECPosition 2147483647 is out of range; the MREC position "
             "stays 4."));
  EXPECT_EQ(tg().BannerSize, BannerSizes::BANNER) << "the other values still apply";
}

TEST_F(TGSettingsTest, TheBannerSizeIsTheMediationSdksSizeAndSmartIsAdaptive) {
  struct Case {
    int setting;
    std::string description;
    int width;
    int height;
    bool adaptive;
  };
  // SMART and BANNER are both 320 by 50 and differ in the description and the adaptive flag. The
  // values 0 and 99 get the same adaptive size as 4, so an unexpected number still yields a usable
  // banner.
  for (const Case& c : {Case{1, "LARGE", 320, 90, false}, Case{2, "RECTANGLE", 300, 250, false},
                        Case{3, "BANNER", 320, 50, false}, Case{4, "SMART", 320, 50, true},
                        Case{0, "SMART", 320, 50, true}, Case{99, "SMART", 320, 50, true}}) {
    SCOPED_TRACE(c.setting);
    tg().BannerSize = static_cast<BannerSizes>(c.setting);
    const Platform::LevelPlayBannerSize size = TGSettings::GetBannerSize();
    EXPECT_EQ(size.Description(), c.description);
    EXPECT_EQ(size.Width(), c.width);
    EXPECT_EQ(size.Height(), c.height);
    EXPECT_EQ(size.IsAdaptive(), c.adaptive);
    EXPECT_EQ(size.CustomWidth(), 0);
  }
}

TEST_F(TGSettingsTest, AnEmptyMediationKeyEmptiesOnlyTheGoogleKey) {
  // The emptiness check looks at the text before it is trimmed. That is why the two spaces for
  // Apple count as a key, while the empty Amazon text does not.
  TGSettings::SetMediationDataFromServer({Config("Google", "", "g-app", "[0]"),
                                          Config("Amazon", "", "z-app", "[0]"),
                                          Config("Apple", "  ", "a-app", "[0]")});
  EXPECT_EQ(tg().MEDKEY_Google, "");
  // An empty Amazon key is skipped and the asset's key stays, whereas the empty Google key has
  // just replaced "asset-google".
  EXPECT_EQ(tg().MEDKEY_Amazon, "asset-amazon");
  // White space is a key that is not empty: it is taken, trimmed.
  EXPECT_EQ(tg().MEDKEY_Apple, "");
}

TEST_F(TGSettingsTest, TheLastRecordOfAPlatformWins) {
  TGSettings::SetMediationDataFromServer(
      {Config("Google", "first", "first-app", "[0]"), Config("Google", "second", "", "[1,0]")});
  // Duplicates are not merged field by field. The last record stands for the platform as a whole,
  // so "first-app" does not survive even though the second record has no app id to put in its
  // place.
  EXPECT_EQ(tg().MEDKEY_Google, "second");
  // The second record has no AdMob app id: the asset's (the fixture's) ids stay.
  EXPECT_EQ(tg().AdmobIDs_Google->AppID, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_EQ(tg().NetworkPriority, (std::vector<Networks>{Networks::MEDIATION, Networks::ADMOB}));
}

TEST_F(TGSettingsTest, AnEmptyListKeepsTheAssetsValuesButResetsTheRecords) {
  TGSettings::SetMediationDataFromServer({Config("Google", "k", "app", "[1,0]")});
  // Changed by hand after the first call. If the empty list applied the old record again, the
  // order would return to MEDIATION, ADMOB and the timer to 12.
  tg().NetworkPriority = {Networks::ADMOB};
  tg().TimerValue = 7.0f;
  TGSettings::SetMediationDataFromServer({});
  // The stored record is back to a blank one, without the configuration that the first call
  // brought.
  EXPECT_EQ(tg().config_Google.Platform, "");
  EXPECT_FALSE(tg().config_Google.ConfigData);
  EXPECT_EQ(tg().NetworkPriority, std::vector<Networks>{Networks::ADMOB});
  EXPECT_FLOAT_EQ(tg().TimerValue, 7.0f);
  // The three analytics slots exist even when no record supplies keys for them.
  EXPECT_EQ(analytics().PlatformCount(), 3);
}

TEST_F(TGSettingsTest, PriorityTextsByNumberNameOrBroken) {
  struct Case {
    std::string text;
    std::vector<Networks> expected;
  };
  // Entries may be numbers or names, and names match in any case. A valid empty array clears the
  // order, while a text that is not an array leaves it alone. The wide numbers guard against
  // truncation: 4294967296 cut to 32 bits is 0, which would put ADMOB in front of MEDIATION.
  const std::vector<Case> cases = {
      {"[1,0]", {Networks::MEDIATION, Networks::ADMOB}},
      {"[\"ADMOB\",\"mediation\"]", {Networks::ADMOB, Networks::MEDIATION}},
      {"[]", {}},
      {"not json", {Networks::ADMOB}},   // kept, with a warning
      {"{\"a\":1}", {Networks::ADMOB}},  // not an array: kept
      {"[1e400]", {Networks::ADMOB}},    // a number too large for a double: not JSON
      // Numbers beyond 32 bits name no network; they are skipped with a warning.
      {"[4294967296,1,18446744073709551615,-2147483649,0]", {Networks::MEDIATION, Networks::ADMOB}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Reset for each text; otherwise a broken text would keep the result of the case before it.
    tg().NetworkPriority = {Networks::ADMOB};
    TGSettings::SetMediationDataFromServer({Config("Google", "k", "app", c.text)});
    EXPECT_EQ(tg().NetworkPriority, c.expected);
  }
}

TEST_F(TGSettingsTest, GettersPerPlatform) {
  // The optionals separate a platform that has no key, which reads as nullopt, from one whose key
  // is an empty text.
  struct Case {
    Platforms platform;
    std::optional<std::string> key;
    std::optional<std::string> appId;
  };
  tg().AdmobIDs_Google = TGSettings::AdMobIDs("google-app");
  // The Amazon row expects the Google values although the fixture gives Amazon a key of its own.
  // UDP is served neither a key nor ids.
  const std::vector<Case> cases = {
      {Platforms::Google, "asset-google", "google-app"},
      {Platforms::Amazon, "asset-google", "google-app"},
      {Platforms::Apple, "asset-apple", "asset-apple-app"},
      {Platforms::UDP, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.platform));
    tg().Platform = c.platform;
    EXPECT_EQ(TGSettings::GetMediationKey(), c.key);
    EXPECT_EQ(TGSettings::GetAdmobAppId(), c.appId);
    // Ad units are there exactly when an app id is.
    EXPECT_EQ(TGSettings::GetAdmobAdUnits().has_value(), c.appId.has_value());
  }
}

TEST_F(TGSettingsTest, MediationIndexAndTimerPerPlatform) {
  // The index is that of the first MEDIATION entry: two ADMOB entries come before it, so it is 2.
  tg().NetworkPriority = {Networks::ADMOB, Networks::ADMOB, Networks::MEDIATION};
  EXPECT_EQ(TGSettings::GetMediationNetworkPriorityIndex(), 2);
  tg().NetworkPriority = {Networks::ADMOB};
  // Zero is also the answer when MEDIATION is not in the list, so a zero does not prove that it
  // comes first.
  EXPECT_EQ(TGSettings::GetMediationNetworkPriorityIndex(), 0);
  // The build is for Google, so a timer meant for Apple is ignored and the earlier value of 5
  // stays.
  TGSettings::SetAdTimer(9.0f, Platforms::Apple);
  EXPECT_FLOAT_EQ(TGSettings::GetAdTimer(), 5.0f);
  TGSettings::SetAdTimer(9.0f, Platforms::Google);
  EXPECT_FLOAT_EQ(TGSettings::GetAdTimer(), 9.0f);
}

TEST_F(TGSettingsTest, BuildStages) {
  struct Case {
    std::string stage;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{{"testing", true}, {"production", false}}) {
    SCOPED_TRACE(c.stage);
    // Starts from the opposite of the expected value, so a stage that changes nothing fails the
    // test.
    tg().Logs = tg().Validation = tg().TestMode = !c.expected;
    TGSettings::SetBuildTimeParameters("sig", Shared::Brands::Quickfox, Platforms::Apple, c.stage);
    EXPECT_EQ(tg().Logs, c.expected);
    EXPECT_EQ(tg().Validation, c.expected);
    EXPECT_EQ(tg().TestMode, c.expected);
  }
  // The two flags differ so that a change in either direction shows: switching everything on would
  // break TestMode, switching everything off would break Logs.
  tg().Logs = true;
  tg().TestMode = false;
  // A stage that is neither "testing" nor "production" leaves the flags alone, but the signature,
  // brand and platform are still stored.
  TGSettings::SetBuildTimeParameters("other-sig", Shared::Brands::Mirel, Platforms::Amazon,
                                     "staging");
  EXPECT_EQ(tg().UserSignature, "other-sig");
  EXPECT_EQ(tg().Brand, Shared::Brands::Mirel);
  EXPECT_EQ(tg().Platform, Platforms::Amazon);
  EXPECT_TRUE(tg().Logs);
  EXPECT_FALSE(tg().TestMode);
}

TEST_F(TGSettingsTest, PlacementsAdsSwitchAndRemovalComeFromTheFramework) {
  // The list holds one placement, switched off. PauseScreen is missing from it, and a missing
  // placement counts as enabled, with an info line to say so.
  BriskSettings::Instance().AdPlacement = {
      AdPlacements(false, PlacementNames::AppOpen, Networks::ADMOB)};
  EXPECT_FALSE(TGSettings::IsPlacementEnabled(PlacementNames::AppOpen));
  log_.Clear();
  EXPECT_TRUE(TGSettings::IsPlacementEnabled(PlacementNames::PauseScreen));
  EXPECT_EQ(Lines(),
            std::vector<std::string>{
                "[Info] Briskwork: Placement not defined for PauseScreen in BriskSettings !"});
  // Without logs the info line disappears, but the answer stays the same.
  Shared::SharedUtils::EnableLogs = false;
  log_.Clear();
  EXPECT_TRUE(TGSettings::IsPlacementEnabled(PlacementNames::PauseScreen));
  EXPECT_TRUE(Lines().empty());

  EXPECT_TRUE(TGSettings::IsAdvertisementsEnabled());
  BriskSettings::Instance().EnableAdvertisements = false;
  EXPECT_FALSE(TGSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(TGSettings::IsRemoveAdsPurchased());  // no save record: nothing bought
  // Created after the check above, which needs the shared save record to be absent.
  Briskwork::Controllers::SaveData::Instance = std::make_unique<Briskwork::Controllers::SaveData>();
  Briskwork::Controllers::SaveData::Instance->RemoveAds = true;
  EXPECT_TRUE(TGSettings::IsRemoveAdsPurchased());
}

TEST_F(TGSettingsTest, TheFrameworksStartUpSetsPlatformLogsAndBrand) {
  // The framework reaches the settings through this link. The values written through it below are
  // read back with the getters, which shows that both work on the same object.
  Shared::MediationSettingsLink* link = Shared::MediationSettingsLink::Installed();
  ASSERT_NE(link, nullptr);
  link->SetPlatform(Platforms::UDP);
  link->SetLogs(true);
  link->SetBrand(Shared::Brands::Tinyforge);
  EXPECT_EQ(TGSettings::GetPlatform(), Platforms::UDP);
  EXPECT_TRUE(TGSettings::GetLogs());
  EXPECT_EQ(TGSettings::GetBrand(), Shared::Brands::Tinyforge);
}

TEST_F(TGSettingsTest, WarningsAndErrorsAreWrittenWithTheLogsOff) {
  Shared::SharedUtils::EnableLogs = false;
  log_.Clear();
  // Warnings and errors ignore the EnableLogs switch, unlike the info line about an undefined
  // placement.
  TGSettings::ShowWarning("careful");
  TGSettings::ShowError("broken");
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"[Warning] <b><color=#65BF89FF>Tollgate:</color></b> careful",
                                      "[Error] <b><color=#65BF89FF>Tollgate:</color></b> broken"}));
}

TEST_F(TGSettingsTest, AMissingAssetIsReportedOnEveryAccessAndReadsAsDefaults) {
  TGSettings::SetInstance(nullptr);  // the test's assets folder has no settings asset
  log_.Clear();
  EXPECT_EQ(TGSettings::Instance(), nullptr);
  EXPECT_TRUE(TGSettings::GetNetworkPriority().empty());
  EXPECT_EQ(TGSettings::GetMediationKey(), std::nullopt);
  TGSettings::SetLogs(true);  // goes nowhere, without a crash
  // One report for each of the four calls above. A failed load is not remembered, so a getter that
  // asked for the instance twice would raise this count.
  EXPECT_EQ(Count("[Error] <b><color=#65BF89FF>Tollgate:</color></b> Tollgate: TGSettings asset "
                  "file does not exist. Please setup TGSettings properly !"),
            4);
}

// A damaged asset is reported by file, and field where there is one; a file that cannot be read
// as the settings reads as missing, a field of the wrong type keeps its default. The file's text
// (here the publisher's signature) is not written out.
struct DamagedAsset {
  // Also becomes part of the test's name, so it may hold letters, digits and underscores but no
  // spaces.
  const char* name;
  const char* text;
  // True when the file as a whole is accepted and just one field is damaged.
  bool loads;
  // Makes GoogleTest print the case's name in its messages instead of the struct's raw bytes.
  friend void PrintTo(const DamagedAsset& c, std::ostream* os) { *os << c.name; }
};

class DamagedAssetTest : public TGSettingsTest,
                         public ::testing::WithParamInterface<DamagedAsset> {};

TEST_P(DamagedAssetTest, IsReportedWithoutItsText) {
  const auto folder = engine().assetsFolder() / "Resources/MirelGames/Tollgate";
  // A file stream does not create folders; without this step the write would fail silently and the
  // test would see a missing asset.
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // settings are read.
  std::ofstream(folder / "TGSettings.json") << GetParam().text;
  // Drops the fixture's settings, so that the next access has to read the file.
  TGSettings::SetInstance(nullptr);
  log_.Clear();
  const TGSettings* loaded = TGSettings::Instance();
  EXPECT_EQ(loaded != nullptr, GetParam().loads);
  if (loaded) {
    // Reached by the wrong-type case: the bad field keeps its empty default, and the field after
    // it is still read.
    EXPECT_EQ(loaded->UserSignature, "");
    EXPECT_EQ(loaded->NetworkPriority, std::vector<Networks>{Networks::MEDIATION});
  }
  bool reported = false;
  // Looks through the whole log, because an error message that quotes its input would reveal the
  // signature.
  for (const std::string& line : Lines()) {
    reported = reported || line.find("TGSettings") != std::string::npos;
    EXPECT_EQ(line.find("SIGNATURE-9f8e7d"), std::string::npos) << line;
  }
  EXPECT_TRUE(reported);
}

// The cases fail at three depths: text that is not valid JSON, a valid record of another type, and
// the right record with an array where a text belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedAssetTest,
    ::testing::Values(
        DamagedAsset{"Truncated",
                     R"({"$type": "TGSettings", "UserSignature": "SIGNATURE-9f8e7d", )", false},
        DamagedAsset{"AnotherRecord",
                     R"({"$type": "BriskSettings", "UserSignature": "SIGNATURE-9f8e7d"})", false},
        DamagedAsset{"FieldOfTheWrongType",
                     R"({"$type": "TGSettings", "UserSignature": ["SIGNATURE-9f8e7d"],
                         "NetworkPriority": ["MEDIATION"]})",
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TGSettingsTest, TheShippedAssetLoads) {
  // Must come before the load below, or the fixture's settings would be returned in place of the
  // shipped ones.
  TGSettings::SetInstance(nullptr);
  Platform::EngineSettings settings;
  settings.assetsFolder = THIEF_ASSETS_DIR;
  Platform::Engine shipped(std::move(settings));
  const TGSettings* loaded = TGSettings::Instance();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Platform, Platforms::Google);
  ASSERT_TRUE(loaded->AdmobIDs_Google);
  EXPECT_EQ(loaded->AdmobIDs_Google->AppID, "ca-app-pub-3940256099942544~3347511713");
  EXPECT_FALSE(loaded->AdmobIDs_Google->AdUnits.AppOpenId.empty());
  EXPECT_FALSE(loaded->NetworkPriority.empty());
  EXPECT_EQ(loaded->MRECPosition, MRECPositions::BOTTOMLEFT);
  // Searching backwards from position 0 can match only at the start, so this asks whether the line
  // begins with the error tag.
  for (const std::string& line : Lines()) EXPECT_NE(line.rfind("[Error]", 0), 0u) << line;
  // Keeps the shipped values from staying behind as the shared instance.
  TGSettings::SetInstance(nullptr);
}

TEST_F(TGSettingsTest, RemoteConfigStartsWithItsDefault) {
  TG_RemoteConfig& config = engine().CreateObject("Remote").AddComponent<TG_RemoteConfig>();
  // The data does not exist until Data() is first called, which supplies the default of 3. Later
  // calls return the same object, so the 5 written below is kept.
  EXPECT_FALSE(config.data);
  EXPECT_EQ(config.Data().premiumPackShowCounter, 3);
  config.Data().premiumPackShowCounter = 5;
  EXPECT_EQ(config.Data().premiumPackShowCounter, 5);
  EXPECT_EQ(TG_RemoteConfig::Instance().Get(), &config);
}

}  // namespace
}  // namespace TollgateTesting
