#include "framework/save_system/brisk_save_system.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/save_system/save_data.h"
#include "platform/base/result.h"
#include "platform/core/engine.h"
#include "platform/crypto/crypto.h"
#include "platform/json/json_locator.h"
#include "platform/reflect/codec.h"
#include "platform/text/utf16.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Controllers {
namespace {

namespace fs = std::filesystem;
using Shared::SharedUtils;

// The fixed inputs of the key derivation: the seed stands in for an unassigned project id (-1);
// any other id is XORed with the mask.
constexpr std::int32_t kUnassignedProjectSeed = 0x5EED7A11;
constexpr std::uint8_t kProjectIdMask = 0xA5;

constexpr std::string_view kSaveFileName = "SaveData.sav";
constexpr std::string_view kLegacySaveFileName = "SavedGame.json";
// A file that cannot be read is renamed to "<name>.damaged", or ".damaged.1", ".damaged.2" when
// that is taken, so that no progress is lost to a parse failure. Past that many copies the
// oldest one gives way, so that repeated damage cannot fill the disk.
constexpr std::string_view kDamagedSuffix = ".damaged";
constexpr int kMaxDamagedCopies = 3;
// Far above any real record (well under a kilobyte plus the players list): a larger file is
// damage, and is kept aside unread rather than taking the memory and the start-up time.
constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

void LogInfo(const std::string& message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Info);
}

void LogError(const std::string& message) {
  SharedUtils::Log(message, SharedUtils::MessageSource::BRISK, SharedUtils::MessageTypes::Error);
}

// `base` with the fields the JSON text gives replaced; `base` itself is left alone so that a
// failed read changes nothing in memory.
Platform::Result<SaveData> ReadRecord(std::string_view json, std::string_view fileName,
                                      const SaveData& base) {
  Platform::Result<Platform::Json> value = Platform::ParseJsonWithLocation(json, fileName);
  if (!value.ok()) return Platform::Error{value.error()};
  if (!value->is_object()) {
    return Platform::Error{"expected a JSON object, found " + Platform::JsonTypeName(*value)};
  }
  SaveData record = base;
  Platform::ReadContext context;
  Platform::Codec<SaveData>::Read(*value, record, context);
  if (!context.ok()) return Platform::Error{context.Describe()};
  return record;
}

Platform::Result<SaveData> ReadLegacyFile(const fs::path& path, const SaveData& base) {
  Platform::Result<std::string> bytes = Platform::ReadFile(path, kMaxSaveFileBytes);
  if (!bytes.ok()) return Platform::Error{bytes.error()};
  return ReadRecord(*bytes, kLegacySaveFileName, base);
}

Platform::Result<SaveData> ReadSaveFile(const fs::path& path, const SaveData& base) {
  Platform::Result<std::string> bytes = Platform::ReadFile(path, kMaxSaveFileBytes);
  if (!bytes.ok()) return Platform::Error{bytes.error()};
  Platform::Result<std::u16string> units = Platform::DecodeGeneralizedUtf8(*bytes);
  if (!units.ok()) return Platform::Error{units.error()};
  // Unscrambled units that are not text (a lone surrogate) fail as invalid JSON.
  const std::string json =
      Platform::EncodeGeneralizedUtf8(Brisk_SaveSystem::EncryptDecryptData(*units));
  return ReadRecord(json, kSaveFileName, base);
}

struct KeptAside {
  fs::path path;
  bool replacedOldest = false;  // every damaged-copy name was taken
};

// Renames a damaged file to the first free damaged-copy name next to it, or over the copy
// written longest ago when all are taken.
Platform::Result<KeptAside> KeepAside(const fs::path& path) {
  const std::string base = path.string() + std::string(kDamagedSuffix);
  std::optional<KeptAside> target;
  fs::path replaced;
  std::optional<fs::file_time_type> oldest;
  std::error_code error;
  for (int number = 0; number < kMaxDamagedCopies; ++number) {
    const fs::path aside =
        number == 0 ? fs::path(base) : fs::path(base + "." + std::to_string(number));
    const fs::file_status status = fs::symlink_status(aside, error);
    if (error && error != std::errc::no_such_file_or_directory) {
      return Platform::Error{"Cannot check '" + aside.string() + "': " + error.message()};
    }
    if (!fs::exists(status)) {
      target = KeptAside{aside, false};
      break;
    }
    // Only a plain file is ever replaced; anything else there is left alone.
    if (!fs::is_regular_file(status)) continue;
    const fs::file_time_type written = fs::last_write_time(aside, error);
    if (error) continue;  // it may have gone meanwhile; the next start tries again
    if (!oldest || written < *oldest) {
      oldest = written;
      replaced = aside;
    }
  }
  if (!target) {
    if (replaced.empty()) {
      return Platform::Error{"every damaged-copy name next to '" + path.string() + "' is taken"};
    }
    target = KeptAside{replaced, true};
  }
  fs::rename(path, target->path, error);
  if (error) {
    return Platform::Error{"Cannot rename '" + path.string() + "' to '" + target->path.string() +
                           "': " + error.message()};
  }
  return *target;
}

// "<path>", and whether an older copy gave way for it.
std::string KeptAsideText(const KeptAside& aside) {
  if (!aside.replacedOldest) return aside.path.string();
  return aside.path.string() + ", in place of the oldest of the " +
         std::to_string(kMaxDamagedCopies) + " damaged copies kept";
}

}  // namespace

fs::path Brisk_SaveSystem::GetSavePath() {
  return Platform::Engine::Current().dataFolder() / kSaveFileName;
}

fs::path Brisk_SaveSystem::GetLegacySavePath() {
  return Platform::Engine::Current().dataFolder() / kLegacySaveFileName;
}

bool Brisk_SaveSystem::SaveProgress(Platform::Durability durability) {
  if (!SaveData::Instance) throw std::logic_error("SaveData::Instance is empty: nothing to save");

  std::string json;
  try {
    json = Platform::Codec<SaveData>::Write(*SaveData::Instance).dump();
  } catch (const Platform::Json::type_error& error) {  // a text field that is not UTF-8
    LogError("Game save file could not be saved: " + std::string(error.what()));
    return false;
  }
  // The serializer checked the text, so the conversion cannot fail.
  const std::u16string units = Platform::Utf8ToUtf16(json).value();
  // Generalized UTF-8 keeps every scrambled unit, lone surrogates included.
  const std::string bytes = Platform::EncodeGeneralizedUtf8(EncryptDecryptData(units));

  const fs::path path = GetSavePath();
  const Platform::Status written = Platform::WriteFileAtomic(path, bytes, durability);
  if (!written.ok()) {
    LogError("Game save file could not be saved: " + written.error());
    return false;
  }
  LogInfo("Game save file successfully saved at: " + path.string());
  return true;
}

void Brisk_SaveSystem::LoadProgress() {
  if (!SaveData::Instance) SaveData::Instance = std::make_unique<SaveData>();
  SaveData& record = *SaveData::Instance;

  // Left by writers that died mid-write; nothing else writes the file while the game starts.
  const Platform::Result<std::size_t> stale = Platform::RemoveStaleTemporaries(GetSavePath());
  if (!stale.ok()) LogError("Leftover temporary save files could not be removed: " + stale.error());

  std::error_code error;
  const fs::path legacyPath = GetLegacySavePath();
  if (fs::exists(legacyPath, error)) {
    Platform::Result<SaveData> legacy = ReadLegacyFile(legacyPath, record);
    if (legacy.ok()) {
      record = std::move(*legacy);
      // The legacy file goes only once its content is safe in the current file.
      if (SaveProgress()) {
        fs::remove(legacyPath, error);
        if (error) LogError("Legacy save file could not be deleted: " + error.message());
        LogInfo("Legacy save file loaded and converted to new format.");
      }
      return;
    }
    // Never deleted: the player may still get that progress back by hand.
    const Platform::Result<KeptAside> aside = KeepAside(legacyPath);
    if (aside.ok()) {
      LogError("Legacy save file is invalid (" + legacy.error() +
               ") and was kept as: " + KeptAsideText(*aside));
    } else {
      LogError("Legacy save file is invalid (" + legacy.error() +
               ") and could not be kept aside: " + aside.error());
    }
  }

  const fs::path path = GetSavePath();
  if (fs::exists(path, error)) {
    Platform::Result<SaveData> loaded = ReadSaveFile(path, record);
    if (loaded.ok()) {
      record = std::move(*loaded);
      LogInfo("Game save file successfully loaded from: " + path.string());
      return;
    }
    LogError("Game save file is invalid or has been modified !");
    // Kept aside rather than deleted, so a damaged file loses nothing.
    const Platform::Result<KeptAside> aside = KeepAside(path);
    LogError("Deleting current save file and resetting !");
    if (aside.ok()) {
      LogError("The damaged save file was kept as: " + KeptAsideText(*aside) + " (" +
               loaded.error() + ")");
    } else {
      LogError("The damaged save file could not be kept aside: " + aside.error() + " (" +
               loaded.error() + ")");
    }
  }
  SaveProgress();  // the record in memory, unchanged: the defaults on a first start
}

void Brisk_SaveSystem::DeleteProgress() {
  std::error_code error;
  fs::remove(GetSavePath(), error);
  if (error) LogError("Game save file could not be deleted: " + error.message());
}

std::u16string Brisk_SaveSystem::EncryptDecryptData(std::u16string_view gameData) {
  const auto key = static_cast<char16_t>(static_cast<std::uint32_t>(GetIntegerValue()) & 0xFFFFu);
  std::u16string result(gameData);
  for (char16_t& unit : result) unit = static_cast<char16_t>(unit ^ key);
  return result;
}

std::int32_t Brisk_SaveSystem::GetIntegerValue() {
  const std::int32_t projectId = SharedUtils::ProjectID;
  const std::int32_t source =
      projectId == -1 ? kUnassignedProjectSeed : (projectId ^ std::int32_t{kProjectIdMask});
  const Platform::Sha256Digest digest = Platform::Sha256(std::to_string(source));
  const std::uint32_t bits = std::uint32_t{digest[0]} | std::uint32_t{digest[1]} << 8 |
                             std::uint32_t{digest[2]} << 16 | std::uint32_t{digest[3]} << 24;
  const auto key = static_cast<std::int32_t>(bits);
  // The most negative value has no positive counterpart and stays as it is.
  if (key < 0 && key != std::numeric_limits<std::int32_t>::min()) return -key;
  return key;
}

}  // namespace MirelGames::Briskwork::Controllers
