/*
 * Takes a preferences store through its whole life on real files: setting typed values, saving,
 * loading them in a second object, and recovering from a file it cannot use. A test usually closes
 * one store in a block and opens another on the same path, so what it reads back has come from
 * disk. Changes are written by Save or, if still unsaved, by the destructor. The fixture gives the
 * tests a temporary folder and records the engine log, because refused values and damaged files
 * show up there as warnings.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "temp_folder.h"

namespace Platform {
namespace {

class PreferencesTest : public testing::Test {
 protected:
  std::filesystem::path File() const { return folder_ / "prefs.json"; }

  // Puts exact text on disk without going through Preferences. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void WriteRaw(std::string_view text) {
    Status written = WriteFileAtomic(File(), text);
    ASSERT_TRUE(written.ok()) << written.error();
  }

  TempFolder folder_;
  // Must stay above scopedLog_: members are built in order and destroyed in reverse, so the sink
  // exists for as long as it is installed.
  MemorySink log_;
  ScopedLogSink scopedLog_{log_};
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReloadWithTheirTypes) {
  const float tenth = 0.1f;
  {
    Preferences prefs(File());
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    prefs.SetFloat("tenth", tenth);
    prefs.SetFloat("whole", 2.0f);
    // Below the smallest normal float, about 1.18e-38, so this is a subnormal value that must
    // survive as well.
    prefs.SetFloat("tiny", -1e-38f);
    // Quotes and a newline need escaping in JSON; the bytes after them are a two-byte and a
    // four-byte UTF-8 character.
    prefs.SetString("name", "Garrett \"the\" thief\n\xc3\xa9\xf0\x9f\x97\x9d");
    prefs.SetString("empty", "");
    Status saved = prefs.Save();
    ASSERT_TRUE(saved.ok()) << saved.error();
  }
  Preferences reloaded(File());
  EXPECT_EQ(reloaded.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(reloaded.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(reloaded.GetFloat("tenth"), tenth);  // Bit for bit, not approximately.
  EXPECT_EQ(reloaded.GetFloat("whole"), 2.0f);   // Stays a float although it is whole.
  EXPECT_EQ(reloaded.GetFloat("tiny"), -1e-38f);
  EXPECT_EQ(reloaded.GetString("name"), "Garrett \"the\" thief\n\xc3\xa9\xf0\x9f\x97\x9d");
  EXPECT_TRUE(reloaded.HasKey("empty"));
  // The default differs from the stored text, so an empty value cannot be mistaken for a missing
  // one.
  EXPECT_EQ(reloaded.GetString("empty", "default"), "");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferencesTest, AValueReadAsAnotherTypeGivesTheDefault) {
  Preferences prefs(File());
  prefs.SetInt("int", 7);
  prefs.SetFloat("float", 7.5f);
  prefs.SetString("string", "7");

  EXPECT_EQ(prefs.GetInt("int", -1), 7);
  // Not even an int is widened to a float: the stored 7 gives the default, not 7.0.
  EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("int", "none"), "none");
  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetFloat("float", -1.0f), 7.5f);
  EXPECT_EQ(prefs.GetString("float", "none"), "none");
  EXPECT_EQ(prefs.GetInt("string", -1), -1);
  EXPECT_EQ(prefs.GetFloat("string", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetString("string", "none"), "7");

  EXPECT_EQ(prefs.GetInt("missing"), 0);
  EXPECT_EQ(prefs.GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_EQ(prefs.GetInt("missing", 42), 42);

  prefs.SetString("int", "now text");  // Setting replaces the value and its type.
  EXPECT_EQ(prefs.GetInt("int", -1), -1);
  EXPECT_EQ(prefs.GetString("int"), "now text");
}

TEST_F(PreferencesTest, ReadsAFileWrittenByHand) {
  // In a hand-written file the spelling decides the type: 0.5 is read as a float and 3 as an int.
  // The value of big is the largest int.
  WriteRaw(R"({ "volume": 0.5, "level": 3, "name": "Garrett", "big": 2147483647 })");
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_EQ(prefs.GetInt("level"), 3);
  EXPECT_EQ(prefs.GetString("name"), "Garrett");
  EXPECT_EQ(prefs.GetInt("big"), 2147483647);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PreferencesTest, AFloatBeyondTheFloatRangeGivesTheDefault) {
  // All four fit a double, so the file itself loads; the range is a matter for GetFloat. The first
  // is exactly the largest float. 3.5e38 and -1e300 lie outside and give the default, while 1e-50
  // is merely too small and rounds to 0.
  WriteRaw(R"({"largest": 3.4028234663852886e38, "over": 3.5e38, "under": -1e300, "tiny": 1e-50})");
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_EQ(prefs.GetFloat("over", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetFloat("under", -1.0f), -1.0f);
  EXPECT_EQ(prefs.GetFloat("tiny", -1.0f), 0.0f);
}

TEST_F(PreferencesTest, DeletionsArePersisted) {
  {
    Preferences prefs(File());
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    ASSERT_TRUE(prefs.Save().ok());
    // Comes after Save, so it is the destructor that has to write this deletion.
    prefs.DeleteKey("b");
    prefs.DeleteKey("never set");
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_TRUE(prefs.HasKey("a"));
  }
  {
    Preferences prefs(File());
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("c"), 3);
    // Also left to the destructor. The store opened next must find neither of the remaining keys.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
  }
  Preferences prefs(File());
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesTest, DestructorSavesOnlyUnsavedChanges) {
  { Preferences untouched(File()); }
  EXPECT_FALSE(std::filesystem::exists(File())) << "saved without changes";

  {
    Preferences prefs(File());
    prefs.SetInt("level", 4);
  }
  // Nothing called Save in the block above, so the 4 can only have been written by the destructor.
  EXPECT_EQ(Preferences(File()).GetInt("level"), 4);

  // Saved and then changed by someone else: a clean store must not overwrite the file.
  {
    Preferences prefs(File());
    prefs.SetInt("level", 5);
    ASSERT_TRUE(prefs.Save().ok());
    WriteRaw(R"({"level": 9})");
  }
  EXPECT_EQ(Preferences(File()).GetInt("level"), 9);
}

TEST_F(PreferencesTest, SaveReportsAFailure) {
  std::filesystem::create_directory(File());  // A folder where the file should be.
  Preferences prefs(File());
  prefs.SetInt("level", 1);
  Status saved = prefs.Save();
  EXPECT_FALSE(saved.ok());
  // The error has to name the file, so that the message is of use by itself.
  EXPECT_NE(saved.error().find(File().string()), std::string::npos) << saved.error();
  std::filesystem::remove(File());  // Let the destructor's retry succeed quietly.
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideWithOneWarning) {
  // One bad entry condemns the whole file, as the cases with valid JSON show: a boolean, a list,
  // an object, a null, or 5000000000, which is above 2147483647. The last case is a valid empty
  // object followed by 1048576 spaces, refused for its size.
  const std::vector<std::string> damaged = {
      "",
      "not json",
      R"({"level": 3)",
      "[1, 2]",
      "\"just a string\"",
      R"({"flag": true})",
      R"({"list": [1]})",
      R"({"nested": {"a": 1}})",
      R"({"nothing": null})",
      R"({"huge": 5000000000})",         // Does not fit an int.
      R"({"double": 1e400})",            // Not even a double.
      "{}" + std::string(1 << 20, ' '),  // Far larger than a few settings.
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE("file content: " + content);
    std::filesystem::path aside = File();
    // Appends to the full name, giving prefs.json.damaged, where replace_extension would drop the
    // .json.
    aside += ".damaged";
    // Clears the copy from the previous round, so the one read below must come from this load.
    std::filesystem::remove(aside);
    WriteRaw(content);
    // Cleared before the store is opened, since loading is what logs the warning.
    log_.Clear();

    Preferences prefs(File());
    // Holds for the truncated text too, although it contains a level: nothing is salvaged from a
    // damaged file.
    EXPECT_FALSE(prefs.HasKey("level"));
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log_.Lines()[0].text,
              "Preferences file is damaged, starting empty: " + File().string());
    EXPECT_FALSE(std::filesystem::exists(File()));
    Result<std::string> kept = ReadFile(aside);
    ASSERT_TRUE(kept.ok()) << kept.error();
    EXPECT_EQ(*kept, content);

    prefs.SetInt("level", 1);
    ASSERT_TRUE(prefs.Save().ok());
    EXPECT_EQ(Preferences(File()).GetInt("level"), 1);
    EXPECT_EQ(*ReadFile(aside), content);  // Saving the fresh store keeps the damaged copy.
    // Lets the next round start without a file. The store is clean after Save, so its destructor
    // does not write the file back.
    std::filesystem::remove(File());
  }
}

TEST_F(PreferencesTest, ValuesJsonCannotHoldAreRefusedWithAWarning) {
  Preferences prefs(File());
  prefs.SetFloat("volume", 0.5f);
  // A refused value leaves the earlier one in place, so volume stays 0.5. The same goes for name
  // below, while gamma, never set before, stays missing.
  prefs.SetFloat("volume", std::numeric_limits<float>::infinity());
  prefs.SetFloat("gamma", std::nanf(""));
  prefs.SetString("name", "Garrett");
  // The byte 0xff cannot occur in UTF-8, and JSON text must be valid UTF-8. Keys are held to the
  // same rule, as the next SetInt shows.
  prefs.SetString("name", "bad \xff byte");
  prefs.SetInt("bad \xc0 key", 1);

  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_FALSE(prefs.HasKey("gamma"));
  EXPECT_EQ(prefs.GetString("name"), "Garrett");
  EXPECT_FALSE(prefs.HasKey("bad \xc0 key"));
  // One warning per refusal: the infinity, the NaN, the bad text and the bad key.
  EXPECT_EQ(log_.Lines().size(), 4u);
  for (const LogLine& line : log_.Lines()) EXPECT_EQ(line.level, LogLevel::Warning);

  Status saved = prefs.Save();  // The store stays writable.
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(Preferences(File()).GetString("name"), "Garrett");
}

TEST_F(PreferencesTest, LoadingRemovesTemporariesOfAnInterruptedSave) {
  WriteRaw(R"({"level": 2})");
  const std::filesystem::path stale = folder_ / "prefs.json.tmp.999.00000000000000aa";
  // Stands in for a save cut off halfway: incomplete JSON beside an intact preferences file.
  ASSERT_TRUE(WriteFileAtomic(stale, "{\"level\": ").ok());

  Preferences prefs(File());
  // The value comes from the real file; the unfinished one is neither read nor kept.
  EXPECT_EQ(prefs.GetInt("level"), 2);
  EXPECT_FALSE(std::filesystem::exists(stale));
}

}  // namespace
}  // namespace Platform
