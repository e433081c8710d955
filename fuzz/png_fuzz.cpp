// A PNG texture as Resources::LoadTexture reads it.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "platform/assets/resources.h"

// Writes the fuzzer's bytes over one fixed file in the assets folder, then makes an engine and
// loads that file by its resource name.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  Fuzz::WriteInput(folder.assets() / "Resources" / "Fuzz.png", data, size);
  const auto engine = folder.MakeEngine();
  (void)Platform::Resources::LoadTexture("Fuzz");
  return 0;
}
