// A prefab file as Resources::LoadPrefab reads it, instantiated when it is taken.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "game_types.h"
#include "platform/assets/prefab.h"
#include "platform/assets/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::RegisterGameTypes();
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  Fuzz::WriteInput(folder.assets() / "Resources" / "Fuzz.json", data, size);
  const auto engine = folder.MakeEngine();
  if (const auto prefab = Platform::Resources::LoadPrefab("Fuzz")) Platform::Instantiate(*prefab);
  return 0;
}
