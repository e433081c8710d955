#pragma once
// What both save file targets require of a load: a refused file is kept aside byte for byte,
// and the record it gives survives a second start unchanged.

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "platform/reflect/codec.h"
#include "platform/storage/atomic_file.h"

namespace Fuzz {

// Starts the game's save system afresh and returns the record it loaded, as JSON text.
inline std::string LoadedRecordJson() {
  using MirelGames::Briskwork::Controllers::SaveData;
  SaveData::Instance.reset();
  MirelGames::Briskwork::Controllers::Brisk_SaveSystem::LoadProgress();
  return Platform::Codec<SaveData>::Write(*SaveData::Instance).dump();
}

// False when a copy was kept aside at `path` + ".damaged" that differs from `bytes`.
inline bool AnyDamagedCopyIsExact(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path aside = path.string() + ".damaged";
  if (!std::filesystem::exists(aside)) return true;
  const auto kept = Platform::ReadFile(aside);
  return kept.ok() && *kept == bytes;
}

}  // namespace Fuzz
