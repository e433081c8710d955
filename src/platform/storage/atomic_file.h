#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace Platform {

enum class Durability {
  Flush,    // Data and rename are on disk when the call returns (survives power loss).
  NoFlush,  // Skips fsync: still atomic against a crash of the process, not of the machine.
};

// Replaces `path` with `bytes` so that readers, and the file after a crash at any moment, see
// either the old or the new content in full. Writes a temporary file next to the target
// ("<name>.tmp.<pid>.<random>") and renames it over the target. Creates missing parent folders.
// On failure the temporary is removed and the old target is left as it was.
Status WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                       Durability durability = Durability::Flush);

// The whole file, byte for byte; an error, without reading it, when it holds more than
// `maxBytes`, so that a damaged or hostile file cannot take the memory.
Result<std::string> ReadFile(const std::filesystem::path& path,
                             std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Deletes temporaries of `path` left behind by writers that died mid-write; returns how many
// were removed. Call it when no other writer of that file is running, e.g. at start-up.
Result<std::size_t> RemoveStaleTemporaries(const std::filesystem::path& path);

}  // namespace Platform
