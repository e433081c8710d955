#pragma once
// Reads and writes the save file "SaveData.sav": the JSON of SaveData::Instance, scrambled with a
// key derived from the project id. Also migrates the legacy unscrambled "SavedGame.json" and
// recovers from a damaged file. Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/atomic_file.h"

namespace MirelGames::Briskwork::Controllers {

class Brisk_SaveSystem {
 public:
  // Both in the engine's persistent data folder.
  static std::filesystem::path GetSavePath();
  static std::filesystem::path GetLegacySavePath();

  // Writes SaveData::Instance (which must exist) so that the file holds either the old or the
  // new record in full, whenever the process dies. NoFlush skips the fsync: still safe against
  // a crash of the process, not against power loss. Returns false, after logging the reason,
  // when the file could not be written; the record in memory stays the truth either way.
  static bool SaveProgress(Platform::Durability durability = Platform::Durability::Flush);
  // Fills SaveData::Instance (creating it if empty) from the legacy file, else the current file,
  // else keeps it as it is; then writes the current file where needed. Damaged files (not
  // JSON of the record, or larger than 1 MiB) are kept aside under a new name; of each file's
  // damaged copies the last three are kept.
  static void LoadProgress();
  // Deletes the current save file if there is one.
  static void DeleteProgress();

  // XORs every UTF-16 unit with the low 16 bits of GetIntegerValue(); its own inverse.
  static std::u16string EncryptDecryptData(std::u16string_view gameData);
  // The scramble key, derived from SharedUtils::ProjectID; never stored.
  static std::int32_t GetIntegerValue();
};

}  // namespace MirelGames::Briskwork::Controllers
