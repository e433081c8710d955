// The scrambled save file "SaveData.sav" as the game reads it at start. An input that is
// generalized UTF-8 is scrambled first, so that the fuzzer works on the JSON inside; any other
// input is written as it is and exercises the decoding. After the load the record must survive
// a second start unchanged, and a refused file must be kept aside byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "fuzz_folder.h"
#include "platform/text/utf16.h"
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

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string bytes(input);
  if (const auto units = Platform::DecodeGeneralizedUtf8(input); units.ok()) {
    bytes = Platform::EncodeGeneralizedUtf8(Brisk_SaveSystem::EncryptDecryptData(*units));
  }
  const std::filesystem::path path = Brisk_SaveSystem::GetSavePath();
  Fuzz::WriteInput(path, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());

  const std::string first = LoadedRecordJson();
  if (!Fuzz::AnyDamagedCopyIsExact(path, bytes)) std::abort();
  if (LoadedRecordJson() != first) std::abort();
  SaveData::Instance.reset();
  return 0;
}
