// The settings asset: the shipped one, none at all, one of another type, and faulty ones.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/settings/brisk_settings.h"
#include "platform/assets/texture.h"
#include "platform/reflect/codec.h"
#include "settings_fixture.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Settings::Stage;
using Shared::Brands;
using Shared::Networks;
using Shared::PlacementNames;
using Shared::Platforms;
using ::testing::HasSubstr;

// Loads the settings record from an asset folder and checks what the game then reads. Each test
// starts the engine on the shipped assets or on a temporary tree it has written, and reads the
// record through its singleton and static accessors. The record is loaded once and kept, so a
// second tree in the same test needs a reset first. Whole records are compared as their serialized
// text, which lets a single check show that nothing from a rejected asset got through. Faults are
// looked for in the captured log.
std::string Serialized(const BriskSettings& settings) {
  return ::Platform::Codec<BriskSettings>::Write(settings).dump();
}

class BriskSettingsAssetTest : public SettingsTest {};

TEST_F(BriskSettingsAssetTest, ShippedAssetGivesTheDesignersValues) {
  StartEngine(THIEF_ASSETS_DIR);
  const BriskSettings& s = BriskSettings::Instance();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log_.Lines().empty()) << log_.Lines().front().text;

  EXPECT_EQ(BriskSettings::GetProjectID(), 37);
  std::string message;
  EXPECT_TRUE(BriskSettings::ValidateSignature(BriskSettings::GetSignature(), message));
  // Compares the length only, so a failure does not print the signature. Forty lies within the
  // accepted 35 to 55.
  EXPECT_EQ(BriskSettings::GetSignature().size(), 40u);
  EXPECT_EQ(BriskSettings::GetPlatform(), Platforms::Google);
  EXPECT_EQ(s.ProjectOrientation, Shared::Orientation::Landscape);
  const auto info = BriskSettings::GetProjectInfo();
  EXPECT_EQ(info.ProjectName, "Thief Simulator: Heist Nights");
  EXPECT_EQ(info.Brand, Brands::Nightowl);
  EXPECT_TRUE(Shared::SharedUtils::IsBundleIdValid(info.BundleIdentifier, info.Brand).first)
      << info.BundleIdentifier;
  // The version "1.0.2" and the build code 7, joined by an underscore.
  EXPECT_EQ(BriskSettings::GetProjectVersionAndBundle(Platforms::Google), "1.0.2_7");
  EXPECT_EQ(BriskSettings::GetPlayableLevels(), 10);
  EXPECT_EQ(BriskSettings::GetTotalPlayers(), 3);
  EXPECT_TRUE(s.EnableLogs);
  EXPECT_TRUE(s.EnableTestAds);
  EXPECT_TRUE(BriskSettings::IsAdvertisementsEnabled());
  EXPECT_FLOAT_EQ(BriskSettings::GetPauseTimeScale(), 0.01f);
  EXPECT_EQ(BriskSettings::GetProjectStage(), Stage::TESTING);
  EXPECT_TRUE(s.BuildPrechecks().first) << s.BuildPrechecks().second;

  for (PlacementNames moment :
       {PlacementNames::MainMenu, PlacementNames::LevelSelection, PlacementNames::PlayerSelection,
        PlacementNames::LoadingScreen, PlacementNames::PauseScreen, PlacementNames::LevelComplete,
        PlacementNames::LevelFailed, PlacementNames::AppOpen, PlacementNames::Banner,
        PlacementNames::FreeCoins, PlacementNames::RevivePlayer}) {
    const auto placement = BriskSettings::GetPlacementByName(moment);
    // Stops the test here if the placement is missing, because the next line dereferences the
    // optional.
    ASSERT_TRUE(placement.has_value()) << ::Platform::EnumName(moment);
    EXPECT_TRUE(placement->Use) << ::Platform::EnumName(moment);
  }
  EXPECT_EQ(BriskSettings::GetPlacementByName(PlacementNames::Banner)->PlacementNetwork,
            Networks::ADMOB);
  EXPECT_EQ(BriskSettings::GetPlacementByName(PlacementNames::RevivePlayer)->PlacementNetwork,
            Networks::MEDIATION);

  // Loaded once and kept: a change in memory is what later readers see.
  BriskSettings::SetTotalPlayers(4);
  // The reference taken at the start still names the live record after the setter has run.
  EXPECT_EQ(&BriskSettings::Instance(), &s);
  EXPECT_EQ(BriskSettings::GetTotalPlayers(), 4);
}

TEST_F(BriskSettingsAssetTest, ShippedBrandHasItsLogoUnderItsLowerCasedName) {
  StartEngine(THIEF_ASSETS_DIR);
  const auto logo = BriskSettings::GetBrandLogo();
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->width, 256);
  EXPECT_EQ(logo->height, 256);
  // Four bytes for each pixel, 262144 in all.
  EXPECT_EQ(logo->rgba.size(), 256u * 256u * 4u);

  // The brand changes after a logo was already found, so the lookup has to follow the current
  // brand and not repeat its first result.
  BriskSettings::Instance().ProjectData_Google.Brand = Brands::Ravenfold;  // no logo shipped
  EXPECT_FALSE(BriskSettings::GetBrandLogo());
}

TEST_F(BriskSettingsAssetTest, NoAssetOrAnAssetOfAnotherTypeGivesAFreshRecord) {
  TempAssets empty;
  StartEngine(empty.root());
  EXPECT_EQ(Serialized(BriskSettings::Instance()), Serialized(BriskSettings{}));
  EXPECT_EQ(BriskSettings::GetProjectID(), 0);
  EXPECT_FALSE(BriskSettings::IsAdvertisementsEnabled());
  EXPECT_FALSE(BriskSettings::GetBrandLogo());

  // Without this the record kept from the empty tree would be returned, and the second asset would
  // not be tested at all.
  BriskSettings::ResetInstance();
  TempAssets other;
  // The ProjectID of 5 is there to be ignored: a fresh record has 0, so the comparison below would
  // fail if it were read.
  other.Write("MirelGames/Briskwork/BriskSettings", R"({"$type": "TGSettings", "ProjectID": 5})");
  StartEngine(other.root());
  EXPECT_EQ(Serialized(BriskSettings::Instance()), Serialized(BriskSettings{}));
}

TEST_F(BriskSettingsAssetTest, WrongTypedFieldIsReportedWhereItIsAndTheRestLoads) {
  TempAssets assets;
  assets.Write("MirelGames/Briskwork/BriskSettings",
               "{\n"
               "  \"$type\": \"BriskSettings\",\n"
               "  \"ProjectID\": 37,\n"
               "  \"PlayableLevels\": \"ten\",\n"
               "  \"TotalPlayers\": 2\n"
               "}\n");
  StartEngine(assets.root());
  const BriskSettings& s = BriskSettings::Instance();
  EXPECT_EQ(s.ProjectID, 37);
  // This field comes after the faulty one, so reading must go on past the error.
  EXPECT_EQ(s.TotalPlayers, 2);
  EXPECT_EQ(s.PlayableLevels, 10);  // left at its fresh value
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_EQ(log_.Lines()[0].level, ::Platform::LogLevel::Error);
  EXPECT_THAT(log_.Lines()[0].text,
              HasSubstr("Resources/MirelGames/Briskwork/BriskSettings.json:4:"));
  EXPECT_THAT(log_.Lines()[0].text, HasSubstr("PlayableLevels"));
}

TEST_F(BriskSettingsAssetTest, AssetThatIsNotJsonIsReportedAndAFreshRecordIsUsed) {
  TempAssets assets;
  assets.Write("MirelGames/Briskwork/BriskSettings",
               "{\n  \"$type\": \"BriskSettings\",\n  \"ProjectID\": 37,,\n}\n");
  StartEngine(assets.root());
  EXPECT_EQ(Serialized(BriskSettings::Instance()), Serialized(BriskSettings{}));
  // Guards the index below. Further lines are allowed, but the first must be the error with its
  // position.
  ASSERT_FALSE(log_.Lines().empty());
  EXPECT_EQ(log_.Lines()[0].level, ::Platform::LogLevel::Error);
  EXPECT_THAT(log_.Lines()[0].text,
              HasSubstr("Resources/MirelGames/Briskwork/BriskSettings.json:3:"));
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
