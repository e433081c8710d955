#pragma once
// The bytes of a WAV file, checked before SDL reads them: SDL allocates what a chunk header
// declares, so a damaged header could ask for gigabytes.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/base/result.h"

namespace Platform {

// Far above any game sound (the shipped ones are well under a megabyte).
inline constexpr std::size_t kMaxWavFileBytes = 64u * 1024u * 1024u;

// The whole file, when it is at most kMaxWavFileBytes, starts as a RIFF WAVE file and every
// chunk it holds fits in the bytes that follow its header.
Result<std::string> ReadWavFile(const std::filesystem::path& file);

}  // namespace Platform
