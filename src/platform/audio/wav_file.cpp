#include "platform/audio/wav_file.h"

#include <cstdint>
#include <string_view>

#include "platform/storage/atomic_file.h"

namespace Platform {
namespace {

constexpr std::size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderBytes = 8;  // id, size

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::uint32_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  }
  return value;
}

// The chunk id as text; a damaged one may hold any bytes.
std::string ChunkName(std::string_view id) {
  std::string name;
  for (const char c : id) name += (c >= 0x20 && c < 0x7F) ? c : '?';
  return "'" + name + "'";
}

}  // namespace

Result<std::string> ReadWavFile(const std::filesystem::path& file) {
  Result<std::string> bytes = ReadFile(file, kMaxWavFileBytes);
  if (!bytes.ok()) return bytes;
  const std::string_view data = *bytes;
  if (data.size() < kRiffHeaderBytes || data.substr(0, 4) != "RIFF" ||
      data.substr(8, 4) != "WAVE") {
    return Error{"not a RIFF WAVE file"};
  }
  // Chunks follow one another to the end; a few stray bytes after the last one are ignored.
  std::size_t at = kRiffHeaderBytes;
  while (data.size() - at >= kChunkHeaderBytes) {
    const std::string_view id = data.substr(at, 4);
    const std::uint32_t length = LittleEndian32(data, at + 4);
    const std::size_t left = data.size() - at - kChunkHeaderBytes;
    if (length > left) {
      return Error{"the " + ChunkName(id) + " chunk declares " + std::to_string(length) +
                   " bytes but only " + std::to_string(left) + " follow"};
    }
    // Chunks start at even offsets; the last one may lack its pad byte.
    at += kChunkHeaderBytes + length + (length % 2);
    if (at > data.size()) break;
  }
  return bytes;
}

}  // namespace Platform
