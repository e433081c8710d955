#pragma once
// The folder a fuzz target writes its input into before the game reads it: one per process,
// under the temporary folder (scripts/fuzz points TMPDIR at memory), removed at exit. It holds
// assets/ and data/, the two folders an engine reads.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/engine.h"

namespace Fuzz {

class FuzzFolder {
 public:
  // The process's folder, made on first use.
  static FuzzFolder& Get() {
    static FuzzFolder folder;
    return folder;
  }

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path assets() const { return root_ / "assets"; }
  std::filesystem::path data() const { return root_ / "data"; }

  // Empties data/ so that each input starts from a first start.
  void ClearData() const {
    std::error_code ignored;
    std::filesystem::remove_all(data(), ignored);
    std::filesystem::create_directories(data());
  }

  // An engine reading this folder's assets/ and keeping its data in data/.
  std::unique_ptr<Platform::Engine> MakeEngine() const {
    Platform::EngineSettings settings;
    settings.assetsFolder = assets();
    settings.dataFolder = data();
    return std::make_unique<Platform::Engine>(std::move(settings));
  }

 private:
  FuzzFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("thief_fuzz." + std::to_string(::getpid()))) {
    std::filesystem::create_directories(assets());
    std::filesystem::create_directories(data());
  }
  ~FuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path root_;
};

// Writes the input as the file at `path`, making its folder.
inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data,
                       std::size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();  // the folder must take it; a silent failure would fuzz nothing
}

}  // namespace Fuzz
