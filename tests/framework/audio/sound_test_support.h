#pragma once
// Sound for framework tests: SDL's dummy audio driver (no sound card needed) and small WAV clips
// written into the test's own assets folder, each holding one level so the mix shows which
// clips sound and how loud.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace MirelGames::Briskwork::Testing {

// Call before the first audio source wakes.
inline void UseDummyAudioDriver() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A 16-bit mono WAV at <assets>/Resources/<path>.wav holding `level` (0..1) for `seconds`.
inline void WriteLevelWav(const std::filesystem::path& assetsFolder, const std::string& path,
                          double seconds, float level) {
  constexpr std::uint32_t kRate = 22050;
  const std::filesystem::path file = assetsFolder / "Resources" / (path + ".wav");
  std::filesystem::create_directories(file.parent_path());
  const std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate),
                                          static_cast<std::int16_t>(level * 32767.0f));
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace MirelGames::Briskwork::Testing
