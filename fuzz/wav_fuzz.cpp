// A WAV file as the audio system loads a clip.

#include <cstddef>
#include <cstdint>

#include "fuzz_folder.h"
#include "platform/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Fuzz::FuzzFolder& folder = Fuzz::FuzzFolder::Get();
  Fuzz::WriteInput(folder.assets() / "Resources" / "Fuzz.wav", data, size);
  const auto engine = folder.MakeEngine();
  (void)Platform::AudioClip::Load("Fuzz");
  return 0;
}
