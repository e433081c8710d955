// The legacy unscrambled save file "SavedGame.json" as the game migrates it at start. A file
// that is taken must leave the same record in the current file; one that is refused must be
// kept aside byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "fuzz_folder.h"
#include "save_file_checks.h"

namespace {

using Fuzz::LoadedRecordJson;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::SaveData;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  folder.ClearData();
  const auto engine = folder.MakeEngine();

  const std::filesystem::path legacy = Brisk_SaveSystem::GetLegacySavePath();
  Fuzz::WriteInput(legacy, data, size);

  const std::string first = LoadedRecordJson();
  if (std::filesystem::exists(legacy)) std::abort();  // taken and removed, or kept aside
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!Fuzz::AnyDamagedCopyIsExact(legacy, input)) std::abort();
  if (LoadedRecordJson() != first) std::abort();
  SaveData::Instance.reset();
  return 0;
}
