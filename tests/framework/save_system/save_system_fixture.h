/*
 * Gives save-system tests a clean start and the helpers to look at the result. The statics are
 * reset around each test, while the members set up the folder, the engine that uses it and the log
 * capture. Scrambled and ReadSaveText use the key of the current ProjectID, so the id must stay
 * the same between writing a file and reading it back.
 */
#pragma once
// Each save-system test gets its own data folder and engine, a log to read, and an empty
// SaveData::Instance with no project id.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/reflect/codec.h"
#include "platform/text/utf16.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {

// The engine serializer's text of a fresh record.
inline constexpr std::string_view kFreshRecordJson =
    R"({"MusicVolume":1.0,"SFXVolume":1.0,"GraphicsQuality":2,"RemoveAds":false,)"
    R"("UnlockLevels":false,"UnlockPlayers":false,"Level":1,"Coins":0,"Gems":0,)"
    R"("PlayersData":[],"MirelAdsCounter":0,"MirelAdsConditionalCounter":0,)"
    R"("DailyRewardClaimTime":"","RewardDay":1,"PurchasedTransactions":[]})";

inline std::filesystem::path MakeTemporaryFolder() {
  // mkdtemp writes the unique name over the XXXXXX in place, so it needs a string it may change,
  // and that string then holds the path of the new folder.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "save_system_test_XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// A file that is missing or cannot be opened gives an empty string, not an error.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Tests compare the saved file with this text, so they would not notice a change in the codec
// itself; the literal JSON texts guard against that.
inline std::string ToJson(const SaveData& record) {
  return Platform::Codec<SaveData>::Write(record).dump();
}

class SaveSystemTest : public ::testing::Test {
 protected:
  // Statics outlive a test, so they are set here as well as put back in the destructor. The
  // members are already built when this body runs.
  SaveSystemTest() {
    SaveData::Instance.reset();
    Shared::SharedUtils::ProjectID = -1;
    Shared::SharedUtils::EnableLogs = true;
  }
  ~SaveSystemTest() override {
    SaveData::Instance.reset();
    Shared::SharedUtils::ProjectID = -1;
    // With an error code remove_all does not throw on a file system error; an exception leaving a
    // destructor would end the whole test run.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  std::filesystem::path SavePath() const { return folder_ / "SaveData.sav"; }
  std::filesystem::path LegacyPath() const { return folder_ / "SavedGame.json"; }

  // The log so far, one "[Info] text" or "[Error] text" per line.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const Platform::LogLine& line : sink_.Lines()) {
      const char* level = line.level == Platform::LogLevel::Info    ? "[Info] "
                          : line.level == Platform::LogLevel::Error ? "[Error] "
                                                                    : "[Warning] ";
      lines.push_back(level + line.text);
    }
    return lines;
  }
  std::string SavedLine() const {
    return "[Info] Briskwork: Game save file successfully saved at: " + SavePath().string();
  }
  std::string LoadedLine() const {
    return "[Info] Briskwork: Game save file successfully loaded from: " + SavePath().string();
  }

  // The current file's JSON text, unscrambled.
  std::string ReadSaveText() const {
    const Platform::Result<std::u16string> units =
        Platform::DecodeGeneralizedUtf8(ReadBytes(SavePath()));
    // The reason is returned as text, so a failed comparison prints it.
    if (!units.ok()) return "(not generalized UTF-8: " + units.error() + ")";
    return Platform::EncodeGeneralizedUtf8(Brisk_SaveSystem::EncryptDecryptData(*units));
  }
  // The bytes of a current file holding `json`, scrambled with the current project id's key.
  static std::string Scrambled(std::string_view json) {
    return Platform::EncodeGeneralizedUtf8(
        Brisk_SaveSystem::EncryptDecryptData(Platform::Utf8ToUtf16(json).value()));
  }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // The order of a directory listing is unspecified, so tests could not compare it unsorted.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these members matters. They are built from top to bottom, so the folder exists
  // before the engine gets its path, and destroyed in reverse, so sinkScope_ ends before the sink_
  // it refers to.
  std::filesystem::path folder_ = MakeTemporaryFolder();
  Platform::Engine engine_{Platform::EngineSettings{.dataFolder = folder_}};
  Platform::MemorySink sink_;
  Platform::ScopedLogSink sinkScope_{sink_};
};

}  // namespace MirelGames::Briskwork::Controllers
