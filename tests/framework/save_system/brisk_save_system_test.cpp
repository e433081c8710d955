/*
 * Runs loading, saving and deleting of the game record against real files and compares
 * SaveData::Instance in memory, the bytes on disk and the log lines. Many tests put bytes at
 * SavePath() or LegacyPath(), call LoadProgress and check what was loaded, moved aside or written.
 * The scrambling key follows SharedUtils::ProjectID, so a test that sets the id does so before it
 * scrambles, saves or reads. A test that saves and then loads puts a fresh record in Instance in
 * between, so equality can only come from the file.
 */
#include "framework/save_system/brisk_save_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/save_system/save_data.h"
#include "platform/storage/atomic_file.h"
#include "save_system_fixture.h"

namespace MirelGames::Briskwork::Controllers {
namespace {

namespace fs = std::filesystem;
using Shared::SharedUtils;
using BriskSaveSystemTest = SaveSystemTest;

// Each field set here differs from its default in kFreshRecordJson (Level 7 against 1, RewardDay 4
// against 1), so a field lost on the way to the file or back shows up as a mismatch.
SaveData SampleRecord() {
  SaveData record;
  record.MusicVolume = 0.25f;
  record.GraphicsQuality = 1;
  record.RemoveAds = true;
  record.Level = 7;
  record.Coins = 1234;
  record.Gems = 9;
  record.PlayersData = {PlayerData(true), PlayerData(false), PlayerData(true)};
  record.MirelAdsCounter = 3;
  // Non-ASCII text, a character outside the BMP (a surrogate pair in UTF-16) included.
  record.DailyRewardClaimTime = "2024-05-01 \xE2\x9C\x93 \xF0\x9F\x98\x80";
  record.RewardDay = 4;
  return record;
}

TEST_F(BriskSaveSystemTest, FilesLiveInTheDataFolder) {
  EXPECT_EQ(Brisk_SaveSystem::GetSavePath(), SavePath());
  EXPECT_EQ(Brisk_SaveSystem::GetLegacySavePath(), LegacyPath());
}

// Expected keys computed independently (Python hashlib) for seed 0x5EED7A11 and mask 0xA5.
struct KeyCase {
  std::int32_t projectId;
  std::int32_t key;
};

class ScrambleKeyTest : public SaveSystemTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ScrambleKeyTest, DerivedFromTheProjectId) {
  SharedUtils::ProjectID = GetParam().projectId;
  EXPECT_EQ(Brisk_SaveSystem::GetIntegerValue(), GetParam().key);
}

// The mask is XORed into the id before its decimal text is hashed: -7 is 0xFFFFFFF9, XOR 0xA5
// gives 0xFFFFFF5C, which is -164. Every expected key is positive, also in the rows whose digest
// is negative.
INSTANTIATE_TEST_SUITE_P(Table, ScrambleKeyTest,
                         ::testing::Values(KeyCase{-1, 1769706385},   // the seed; digest negative
                                           KeyCase{0, 1675449020},    // hashes "165"
                                           KeyCase{1, 888694721},     // digest negative
                                           KeyCase{165, 1726737503},  // 165 ^ mask: hashes "0"
                                           KeyCase{1000, 49361981},
                                           KeyCase{-7, 1311310016},  // hashes "-164"
                                           KeyCase{INT32_MAX, 1733918957}));

TEST_F(BriskSaveSystemTest, ScrambleXorsEveryUnitWithTheKeysLow16Bits) {
  SharedUtils::ProjectID = 1000;  // key 49361981, low 16 bits 0x343D
  // 'A' is 0x41 and becomes 0x347C, the NUL becomes 0x343D itself and 0xFFFF becomes 0xCBC2. The
  // braces build the string unit by unit, because one made from a plain literal would end at the
  // NUL.
  const std::u16string scrambled =
      Brisk_SaveSystem::EncryptDecryptData(std::u16string{u'A', u'\0', u'\xFFFF'});
  EXPECT_EQ(scrambled,
            (std::u16string{char16_t{0x41 ^ 0x343D}, char16_t{0x343D}, char16_t{0xFFFF ^ 0x343D}}));
}

TEST_F(BriskSaveSystemTest, ScrambleTwiceGivesBackTheText) {
  // XOR works on single units and takes no notice of pairs, so lone surrogates, a NUL and 0xFFFF
  // must survive two passes just as plain text does.
  const std::vector<std::u16string> texts = {
      u"",
      u"plain",
      std::u16string(kFreshRecordJson.begin(), kFreshRecordJson.end()),
      u"lone \xD800 high and \xDC00 low",
      u"pair \U0001F600",
      std::u16string{u'\0', u'\xFFFF'}};
  for (std::int32_t projectId : {-1, 0, 1000, 110}) {
    SharedUtils::ProjectID = projectId;
    for (const std::u16string& text : texts) {
      const std::u16string scrambled = Brisk_SaveSystem::EncryptDecryptData(text);
      EXPECT_EQ(scrambled.size(), text.size());
      if (!text.empty()) {
        EXPECT_NE(scrambled, text) << "project " << projectId;
      }
      EXPECT_EQ(Brisk_SaveSystem::EncryptDecryptData(scrambled), text) << "project " << projectId;
    }
  }
}

TEST_F(BriskSaveSystemTest, FirstStartWritesTheDefaults) {
  Brisk_SaveSystem::LoadProgress();

  ASSERT_NE(SaveData::Instance, nullptr);
  EXPECT_EQ(*SaveData::Instance, SaveData{});
  EXPECT_EQ(ReadSaveText(), kFreshRecordJson);
  EXPECT_EQ(Lines(), std::vector<std::string>{SavedLine()});
}

TEST_F(BriskSaveSystemTest, SavedRecordLoadsBackInFull) {
  SaveData::Instance = std::make_unique<SaveData>(SampleRecord());
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());
  EXPECT_EQ(ReadSaveText(), ToJson(SampleRecord()));

  // Without a fresh record here the comparison below would pass even if nothing were read.
  // Clearing the log drops the line from SaveProgress, so the single loaded line shows that
  // loading does not save again.
  SaveData::Instance = std::make_unique<SaveData>();
  sink_.Clear();
  Brisk_SaveSystem::LoadProgress();

  EXPECT_EQ(*SaveData::Instance, SampleRecord());
  EXPECT_EQ(Lines(), std::vector<std::string>{LoadedLine()});
}

// Loading merges into the record already in memory: Level is missing from the file and stays 3,
// while Coins goes from 1 to 5. A list is replaced as a whole, so two players become one. Unknown
// keys are skipped, nested values included.
TEST_F(BriskSaveSystemTest, ReadingOverwritesPresentFieldsOnly) {
  const std::string bytes =
      Scrambled(R"({"Coins":5,"Unknown":{"x":[1,2]},"PlayersData":[{"isUnlocked":true}],)"
                R"("MusicVolume":0.25,"NotAField":"text"})");
  WriteBytes(SavePath(), bytes);
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Level = 3;
  SaveData::Instance->Coins = 1;
  SaveData::Instance->PlayersData = {PlayerData(false), PlayerData(false)};

  Brisk_SaveSystem::LoadProgress();

  SaveData expected;
  expected.Level = 3;
  expected.Coins = 5;
  expected.PlayersData = {PlayerData(true)};
  expected.MusicVolume = 0.25f;
  EXPECT_EQ(*SaveData::Instance, expected);
  EXPECT_EQ(ReadBytes(SavePath()), bytes) << "a good file is not rewritten on load";
  EXPECT_EQ(Lines(), std::vector<std::string>{LoadedLine()});
}

TEST_F(BriskSaveSystemTest, LoadRemovesTemporariesOfDeadWriters) {
  const fs::path stale = folder_ / "SaveData.sav.tmp.4242.0123456789abcdef";
  WriteBytes(stale, "{\"Coins\":");
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(FileNames(), std::vector<std::string>{"SaveData.sav"});
}

TEST_F(BriskSaveSystemTest, LegacyFileIsConvertedAndDeleted) {
  WriteBytes(LegacyPath(), R"({"Coins":300,"Level":4,"PlayersData":[{"isUnlocked":true}]})");
  Brisk_SaveSystem::LoadProgress();

  SaveData expected;
  expected.Coins = 300;
  expected.Level = 4;
  expected.PlayersData = {PlayerData(true)};
  EXPECT_EQ(*SaveData::Instance, expected);
  EXPECT_EQ(FileNames(), std::vector<std::string>{"SaveData.sav"});
  EXPECT_EQ(ReadSaveText(), ToJson(expected));
  // The saved line comes first: the conversion is reported only once the new file has been
  // written.
  EXPECT_EQ(
      Lines(),
      (std::vector<std::string>{
          SavedLine(), "[Info] Briskwork: Legacy save file loaded and converted to new format."}));
}

TEST_F(BriskSaveSystemTest, LegacyFileWinsOverTheCurrentFile) {
  WriteBytes(LegacyPath(), R"({"Coins":300})");
  WriteBytes(SavePath(), Scrambled(R"({"Coins":50,"Gems":7,"Level":9})"));
  Brisk_SaveSystem::LoadProgress();

  // The current file is not merged in: its Gems 7 and Level 9 are dropped and both fields end at
  // their defaults, 0 and 1.
  SaveData expected;
  expected.Coins = 300;
  EXPECT_EQ(*SaveData::Instance, expected);
  EXPECT_FALSE(fs::exists(LegacyPath()));
  EXPECT_EQ(ReadSaveText(), ToJson(expected));
  EXPECT_EQ(Lines().size(), 2u);
}

// The legacy file may be deleted only after its content is in the new file, since until then it is
// the only copy on disk. The failed save does not undo the load, so Coins is still 300 in memory.
TEST_F(BriskSaveSystemTest, LegacyFileStaysWhenItsContentCannotBeSaved) {
  const std::string legacy = R"({"Coins":300})";
  WriteBytes(LegacyPath(), legacy);
  fs::create_directories(SavePath() / "in-the-way");  // the save cannot replace a folder

  Brisk_SaveSystem::LoadProgress();

  EXPECT_EQ(SaveData::Instance->Coins, 300);
  EXPECT_EQ(ReadBytes(LegacyPath()), legacy);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[Error] Briskwork: Game save file could not be saved: "))
      << lines[0];
}

class DamagedLegacyTest : public SaveSystemTest,
                          public ::testing::WithParamInterface<std::string> {};

// A damaged legacy file does not stop the load: it is moved aside with one error logged, and then
// the current file is read as if there had been no legacy file.
TEST_P(DamagedLegacyTest, IsKeptAsideAndTheCurrentFileLoads) {
  const std::string damaged = GetParam();
  WriteBytes(LegacyPath(), damaged);
  WriteBytes(SavePath(), Scrambled(R"({"Coins":50})"));

  Brisk_SaveSystem::LoadProgress();

  EXPECT_EQ(SaveData::Instance->Coins, 50);
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"SaveData.sav", "SavedGame.json.damaged"}));
  EXPECT_EQ(ReadBytes(folder_ / "SavedGame.json.damaged"), damaged);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("[Error] Briskwork: Legacy save file is invalid ("));
  EXPECT_TRUE(
      lines[0].ends_with(") and was kept as: " + (folder_ / "SavedGame.json.damaged").string()))
      << lines[0];
  EXPECT_EQ(lines[1], LoadedLine());
}

// Several of these are valid JSON that does not fit the record: a wrong type, a top level that is
// no object, or a number beyond the field's range, as -1e39 is for a float. The last is 1048576
// spaces and two braces, 1048578 bytes, and fails on its size alone.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedLegacyTest,
                         ::testing::Values("{not json", R"({"Level":"three"})", "", "null", "[1]",
                                           R"({"Coins":5,"PlayersData":[{"isUnlocked":"yes"}]})",
                                           "\xFF\xFE{}", R"({"Coins":5,"Gems":1e400})",
                                           R"({"SFXVolume":-1e39})",
                                           "{" + std::string(1 << 20, ' ') + "}"));

TEST_F(BriskSaveSystemTest, DamagedLegacyMessageSaysWhy) {
  struct Case {
    std::string content;
    std::string reason;
  };
  // The position is line and column, counted from 1: in the first text 1e400 starts at character
  // 19. It is too large even for a double and fails while parsing, whereas 1e39 parses and is
  // refused for a float field, so that message names the field's path instead.
  const std::vector<Case> cases = {
      {R"({"Coins":5,"Gems":1e400})", "SavedGame.json:1:19: number overflow parsing '1e400'"},
      {R"({"MusicVolume":1e39})", "/MusicVolume: number 1e+39 is out of range"},
      {std::string(2 << 20, ' '), "is larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    WriteBytes(LegacyPath(), c.content);
    sink_.Clear();
    Brisk_SaveSystem::LoadProgress();
    ASSERT_FALSE(Lines().empty());
    EXPECT_TRUE(Lines()[0].starts_with("[Error] Briskwork: Legacy save file is invalid ("));
    EXPECT_NE(Lines()[0].find(c.reason), std::string::npos) << Lines()[0];
  }
  EXPECT_EQ(FileNames(),
            (std::vector<std::string>{"SaveData.sav", "SavedGame.json.damaged",
                                      "SavedGame.json.damaged.1", "SavedGame.json.damaged.2"}));
}

TEST_F(BriskSaveSystemTest, DamagedLegacyNeverOverwritesAnEarlierCopy) {
  WriteBytes(folder_ / "SavedGame.json.damaged", "first");
  WriteBytes(folder_ / "SavedGame.json.damaged.1", "second");
  WriteBytes(LegacyPath(), "third");

  Brisk_SaveSystem::LoadProgress();  // no current file: a first start after the legacy one

  // Numbers are tried in order until a name is free, so the third file ends up as .2 and both
  // earlier copies keep their bytes.
  EXPECT_EQ(ReadBytes(folder_ / "SavedGame.json.damaged"), "first");
  EXPECT_EQ(ReadBytes(folder_ / "SavedGame.json.damaged.1"), "second");
  EXPECT_EQ(ReadBytes(folder_ / "SavedGame.json.damaged.2"), "third");
  EXPECT_FALSE(fs::exists(LegacyPath()));
  EXPECT_EQ(ReadSaveText(), kFreshRecordJson);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[1], SavedLine());
}

struct DamagedFileCase {
  std::string name;
  std::optional<std::string> scrambledJson;  // else `bytes` as they are
  std::string bytes;
  std::string reason = "";  // part of the logged reason
};

class DamagedSaveTest : public SaveSystemTest,
                        public ::testing::WithParamInterface<DamagedFileCase> {};

// A damaged save is moved aside byte for byte, and the record already in memory is written as the
// new save. That record has values other than the defaults (Level 4, Coins 9), so falling back to
// a fresh record would fail the test.
TEST_P(DamagedSaveTest, IsKeptAsideAndTheRecordInMemoryIsWritten) {
  const DamagedFileCase& c = GetParam();
  const std::string damaged = c.scrambledJson ? Scrambled(*c.scrambledJson) : c.bytes;
  WriteBytes(SavePath(), damaged);
  SaveData::Instance = std::make_unique<SaveData>();
  SaveData::Instance->Level = 4;
  SaveData::Instance->Coins = 9;
  const SaveData before = *SaveData::Instance;

  Brisk_SaveSystem::LoadProgress();

  EXPECT_EQ(*SaveData::Instance, before) << "a failed read changes nothing in memory";
  EXPECT_EQ(ReadSaveText(), ToJson(before));
  const fs::path aside = folder_ / "SaveData.sav.damaged";
  EXPECT_EQ(ReadBytes(aside), damaged);
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  // The second line speaks of deleting, yet the bytes stay under the .damaged name, which the
  // third line gives together with the reason in parentheses.
  EXPECT_EQ(lines[0], "[Error] Briskwork: Game save file is invalid or has been modified !");
  EXPECT_EQ(lines[1], "[Error] Briskwork: Deleting current save file and resetting !");
  EXPECT_TRUE(lines[2].starts_with(
      "[Error] Briskwork: The damaged save file was kept as: " + aside.string() + " ("))
      << lines[2];
  EXPECT_NE(lines[2].find(c.reason), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3], SavedLine());
}

// WrongTypeAfterAGoodField shows that a read is all or nothing: Level 5 is fine but Coins fails,
// so Level must stay 4. OutOfRange exceeds INT32_MAX, 2147483647, and 3.5e38 exceeds the largest
// float, about 3.4e38. The names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedSaveTest,
    ::testing::Values(
        DamagedFileCase{"EditedByHand", std::nullopt, R"({"Coins":999999,"Level":50})"},
        DamagedFileCase{"WrongType", R"({"Level":"five"})", ""},
        DamagedFileCase{"WrongTypeAfterAGoodField", R"({"Level":5,"Coins":"lots"})", ""},
        DamagedFileCase{"WrongTypeInAPlayer", R"({"PlayersData":[{"isUnlocked":1}]})", ""},
        DamagedFileCase{"OutOfRange", R"({"Coins":3000000000})", ""},
        DamagedFileCase{"NotAnObject", "[1,2]", ""},
        DamagedFileCase{"Truncated", R"({"Level":5,"Co)", ""},
        DamagedFileCase{"NotUtf8", std::nullopt, "\xFF\xFE\x01"},
        DamagedFileCase{"Empty", std::nullopt, ""},
        DamagedFileCase{"NumberTooLargeForADouble", R"({"Coins":5,"MusicVolume":1e400})", "",
                        "SaveData.sav:1:26: number overflow parsing '1e400'"},
        DamagedFileCase{"FloatOutOfRange", R"({"MusicVolume":3.5e38})", "",
                        "/MusicVolume: number 3.5e+38 is out of range"},
        DamagedFileCase{"VolumeInAList", R"({"PlayersData":[],"SFXVolume":[1e39]})", "",
                        "/SFXVolume: expected a number"},
        DamagedFileCase{"TooLarge", "{" + std::string(1 << 20, ' ') + "}", "",
                        "is larger than 1048576 bytes"}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& info) { return info.param.name; });

TEST_F(BriskSaveSystemTest, DamagedSaveNeverOverwritesAnEarlierCopy) {
  WriteBytes(folder_ / "SaveData.sav.damaged", "earlier");
  WriteBytes(SavePath(), "garbage");

  Brisk_SaveSystem::LoadProgress();

  EXPECT_EQ(ReadBytes(folder_ / "SaveData.sav.damaged"), "earlier");
  EXPECT_EQ(ReadBytes(folder_ / "SaveData.sav.damaged.1"), "garbage");
  EXPECT_EQ(ReadSaveText(), kFreshRecordJson);
}

TEST_F(BriskSaveSystemTest, AtMostThreeDamagedCopiesAreKeptTheOldestGivingWay) {
  // Five starts in a row, each finding a damaged file: copies of the last three remain.
  const std::vector<std::string> keptAs = {
      "SaveData.sav.damaged (", "SaveData.sav.damaged.1 (", "SaveData.sav.damaged.2 (",
      "SaveData.sav.damaged, in place of the oldest of the 3 damaged copies kept (",
      "SaveData.sav.damaged.1, in place of the oldest of the 3 damaged copies kept ("};
  // Which copy is the oldest depends on the modification time. Times an hour back and a minute
  // apart make the order certain, even though the files are written almost at once.
  const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Starts 0 to 2 fill the three names. Start 3 replaces damage 0 under the plain name and start 4
  // replaces damage 1 under .1, which leaves 3, 4 and 2 in name order.
  for (int start = 0; start < 5; ++start) {
    WriteBytes(SavePath(), "damage " + std::to_string(start));
    fs::last_write_time(SavePath(), base + std::chrono::minutes(start));
    sink_.Clear();
    Brisk_SaveSystem::LoadProgress();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "[Error] Briskwork: Deleting current save file and resetting !");
    EXPECT_TRUE(lines[2].starts_with("[Error] Briskwork: The damaged save file was kept as: " +
                                     (folder_ / keptAs[start]).string()))
        << lines[2];
  }
  fs::remove(SavePath());
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"SaveData.sav.damaged", "SaveData.sav.damaged.1",
                                                   "SaveData.sav.damaged.2"}));
  EXPECT_EQ(ReadBytes(folder_ / "SaveData.sav.damaged"), "damage 3");
  EXPECT_EQ(ReadBytes(folder_ / "SaveData.sav.damaged.1"), "damage 4");
  EXPECT_EQ(ReadBytes(folder_ / "SaveData.sav.damaged.2"), "damage 2");
}

TEST_F(BriskSaveSystemTest, OnlyPlainFilesGiveWayToANewDamagedCopy) {
  fs::create_directory(folder_ / "SaveData.sav.damaged");
  // The target does not exist, so a check that follows links would take this name for free. All
  // three names are in use, and only .2 is a plain file that may be replaced.
  fs::create_symlink(folder_ / "elsewhere", folder_ / "SaveData.sav.damaged.1");
  WriteBytes(folder_ / "SaveData.sav.damaged.2", "old copy");
  WriteBytes(SavePath(), "new damage");

  Brisk_SaveSystem::LoadProgress();

  EXPECT_TRUE(fs::is_directory(folder_ / "SaveData.sav.damaged"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "SaveData.sav.damaged.1"));
  EXPECT_EQ(ReadBytes(folder_ / "SaveData.sav.damaged.2"), "new damage");
  EXPECT_EQ(ReadSaveText(), kFreshRecordJson);
}

TEST_F(BriskSaveSystemTest, KeyWithSurrogateLow16BitsKeepsEveryUnit) {
  // Such a key turns every unit of the text into a lone surrogate (or a pair).
  std::int32_t projectId = 0;
  // The key comes from a hash, so a fitting id has to be searched for. The range holds 2048 of
  // 65536 values, about one in 32, and the limit keeps the search from running forever.
  for (;; ++projectId) {
    ASSERT_LT(projectId, 100000) << "no project id gives a surrogate-range key";
    SharedUtils::ProjectID = projectId;
    const std::uint32_t low =
        static_cast<std::uint32_t>(Brisk_SaveSystem::GetIntegerValue()) & 0xFFFF;
    // An ASCII unit changes only the low 7 bits and so stays in the surrogate range: 'A' with
    // 0xD83D gives 0xD87C.
    if (low >= 0xD800 && low <= 0xDFFF) break;
  }
  SaveData::Instance = std::make_unique<SaveData>(SampleRecord());
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());

  const std::string bytes = ReadBytes(SavePath());
  // Strict UTF-8 does not allow surrogates, so a loader that insisted on it would refuse this good
  // save.
  EXPECT_FALSE(Platform::IsValidUtf8(bytes)) << "the file should hold lone surrogates";
  const Platform::Result<std::u16string> units = Platform::DecodeGeneralizedUtf8(bytes);
  ASSERT_TRUE(units.ok()) << units.error();
  EXPECT_EQ(Brisk_SaveSystem::EncryptDecryptData(*units),
            Platform::Utf8ToUtf16(ToJson(SampleRecord())).value());

  SaveData::Instance = std::make_unique<SaveData>();
  sink_.Clear();
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(*SaveData::Instance, SampleRecord()) << "project id " << projectId;
  EXPECT_EQ(Lines(), std::vector<std::string>{LoadedLine()});
}

TEST_F(BriskSaveSystemTest, OtherKeysWritePlainUtf8) {
  SharedUtils::ProjectID = 1000;  // low 16 bits 0x343D
  const std::u16string json = Platform::Utf8ToUtf16(ToJson(SampleRecord())).value();
  std::u16string scrambled = json;
  // The expected bytes are built without EncryptDecryptData. A change made to both saving and
  // loading would still pass a round trip, but it fails here, and it would make existing files
  // unreadable.
  for (char16_t& unit : scrambled) unit = static_cast<char16_t>(unit ^ 0x343D);
  const std::string oldFormat = Platform::EncodeGeneralizedUtf8(scrambled);
  // No unit of this text becomes a surrogate under 0x343D; even the emoji's pair 0xD83D 0xDE00
  // turns into 0xEC00 and 0xEA3D.
  ASSERT_TRUE(Platform::IsValidUtf8(oldFormat));

  SaveData::Instance = std::make_unique<SaveData>(SampleRecord());
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());
  EXPECT_EQ(ReadBytes(SavePath()), oldFormat);

  SaveData::Instance = std::make_unique<SaveData>();
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(*SaveData::Instance, SampleRecord());
}

TEST_F(BriskSaveSystemTest, FailedWriteIsReportedAndLeavesNoTemporary) {
  // Makes SaveData.sav a folder that is not empty, which a file cannot replace. The name listed at
  // the end is that folder, and a leftover temporary would appear beside it.
  fs::create_directories(SavePath() / "in-the-way");
  SaveData::Instance = std::make_unique<SaveData>();

  EXPECT_FALSE(Brisk_SaveSystem::SaveProgress());

  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("[Error] Briskwork: Game save file could not be saved: "))
      << lines[0];
  EXPECT_EQ(FileNames(), std::vector<std::string>{"SaveData.sav"});
}

TEST_F(BriskSaveSystemTest, TextThatIsNotUtf8IsNotSavedAndTheOldFileStays) {
  SaveData::Instance = std::make_unique<SaveData>();
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());
  const std::string before = ReadBytes(SavePath());
  // The byte 0xFF never occurs in UTF-8, so this text cannot be saved. The failure has to come
  // before the old file is touched.
  SaveData::Instance->DailyRewardClaimTime = "\xFF";
  sink_.Clear();

  EXPECT_FALSE(Brisk_SaveSystem::SaveProgress());

  EXPECT_EQ(ReadBytes(SavePath()), before);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(Lines()[0].starts_with("[Error] Briskwork: Game save file could not be saved: "));
}

TEST_F(BriskSaveSystemTest, DeleteProgressRemovesOnlyTheCurrentFile) {
  WriteBytes(LegacyPath(), "{}");
  SaveData::Instance = std::make_unique<SaveData>();
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());

  Brisk_SaveSystem::DeleteProgress();
  EXPECT_EQ(FileNames(), std::vector<std::string>{"SavedGame.json"});
  Brisk_SaveSystem::DeleteProgress();  // nothing left to delete: no error
  EXPECT_EQ(Lines(), std::vector<std::string>{SavedLine()});
}

TEST_F(BriskSaveSystemTest, ResetWritesAFreshRecord) {
  SaveData::Instance = std::make_unique<SaveData>(SampleRecord());
  ASSERT_TRUE(Brisk_SaveSystem::SaveProgress());

  // What the main menu's reset does.
  SaveData::Instance.reset();
  // The file has to be gone before LoadProgress runs, or the old values would be read back over
  // the fresh record.
  Brisk_SaveSystem::DeleteProgress();
  SaveData::Instance = std::make_unique<SaveData>();
  Brisk_SaveSystem::LoadProgress();

  EXPECT_EQ(*SaveData::Instance, SaveData{});
  EXPECT_EQ(ReadSaveText(), kFreshRecordJson);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Controllers
