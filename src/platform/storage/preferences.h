#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/result.h"

namespace Platform {

// A typed key-value store kept in one JSON file, for settings such as volume or the last
// profile. A value is read back only as the type it was stored as: GetString on an int key
// gives the default. The file is loaded by the constructor; a damaged file is moved aside to
// "<file>.damaged" with a warning and the store starts empty. Changes are written by Save(),
// atomically, and by the destructor if there are unsaved changes.
class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // JSON has no infinity or NaN: such values are refused with a warning.
  void SetFloat(std::string_view key, float value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // Keys and strings must be valid UTF-8 (JSON text is); others are refused with a warning.
  void SetString(std::string_view key, std::string_view value);

  Status Save();

  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  // Null when the key is absent.
  const nlohmann::json* Find(std::string_view key) const;
  bool AcceptKey(std::string_view key) const;

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
  bool dirty_ = false;
};

}  // namespace Platform
