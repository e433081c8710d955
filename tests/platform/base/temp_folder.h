/*
 * Creates a folder under the system's temporary directory and deletes it recursively on
 * destruction.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

// A fresh empty folder for one test, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    // The process id keeps test processes running side by side apart.
    path_ = std::filesystem::temp_directory_path() /
            ("platform_base_tests." + std::to_string(::getpid()) + "." + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
