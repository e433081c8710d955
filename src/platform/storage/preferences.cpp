/*
 * Keeps settings in memory as one JSON object, loaded on construction and written back by Save or,
 * if changes remain, by the destructor. Setters turn away what the file could not hold, and
 * getters return the default for a missing key or a value of another type. The dirty flag links
 * the two sides: changes raise it and a successful Save lowers it.
 */
#include "platform/storage/preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/text/utf16.h"

namespace Platform {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

bool IsStoredInt(const nlohmann::json& value) {
  // Tested first because is_number_integer is true for unsigned values as well, and reading
  // 18446744073709551615 as int64 would give -1 and pass the range check.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()};
  }
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The file holds one object whose values are ints, floats or strings; anything else is damage.
bool IsWellFormed(const nlohmann::json& document) {
  if (!document.is_object()) return false;
  for (const auto& [key, value] : document.items()) {
    if (!IsStoredInt(value) && !value.is_number_float() && !value.is_string()) return false;
  }
  return true;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  Load();
}

Preferences::~Preferences() {
  if (!dirty_) return;
  // A destructor cannot return the failure, so it is logged. Callers that need to know must call
  // Save themselves.
  if (Status saved = Save(); !saved.ok()) LogError("Cannot save preferences: " + saved.error());
}

void Preferences::Load() {
  // Temporaries of an earlier run that died while saving are never the file itself.
  if (auto removed = RemoveStaleTemporaries(file_); !removed.ok()) LogWarning(removed.error());

  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;  // First run: nothing stored yet.

  // A few keys of settings; a file far larger is damage, set aside unread.
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  // On failure file_size returns the largest value, so without the error test an unknown size
  // would pass for an oversized file. ReadFile applies the limit again in any case.
  if (error || size <= kMaxFileBytes) {
    Result<std::string> text = ReadFile(file_, kMaxFileBytes);
    // A file that cannot be read is not known to be damaged, so it stays where it is.
    if (!text.ok()) {
      LogWarning("Cannot read preferences, starting empty: " + text.error());
      return;
    }
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // Text that failed to parse gives a discarded value, which is not an object and so is rejected
    // here too.
    if (IsWellFormed(document)) {
      values_ = std::move(document);
      return;
    }
  }

  LogWarning("Preferences file is damaged, starting empty: " + file_.string());
  std::filesystem::path aside = file_;
  aside += ".damaged";
  // Moved, not deleted, so the content can still be inspected and the next Save does not overwrite
  // it.
  std::filesystem::rename(file_, aside, error);
  if (error) {
    LogError("Cannot move damaged preferences to '" + aside.string() + "': " + error.message());
  }
}

const nlohmann::json* Preferences::Find(std::string_view key) const {
  auto found = values_.find(std::string(key));
  // Points into values_, so it must not be kept across a change to the preferences.
  return found == values_.end() ? nullptr : &*found;
}

bool Preferences::AcceptKey(std::string_view key) const {
  // The JSON library throws when it dumps invalid UTF-8, so one bad key would break Save for all
  // the settings.
  if (IsValidUtf8(key)) return true;
  LogWarning("Preference key is not valid UTF-8, value not stored");
  return false;
}

bool Preferences::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
  values_.erase(std::string(key));
  dirty_ = true;
}

void Preferences::DeleteAll() {
  values_ = nlohmann::json::object();
  dirty_ = true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const nlohmann::json* value = Find(key);
  return value != nullptr && IsStoredInt(*value) ? value->get<int>() : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
  if (!AcceptKey(key)) return;
  values_[std::string(key)] = value;
  dirty_ = true;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const nlohmann::json* value = Find(key);
  // Only floats are stored; a number beyond their range (an edited file) would be infinity.
  if (value == nullptr || !value->is_number_float() ||
      !(std::abs(value->get<double>()) <= std::numeric_limits<float>::max())) {
    return defaultValue;
  }
  return value->get<float>();
}

void Preferences::SetFloat(std::string_view key, float value) {
  if (!AcceptKey(key)) return;
  // JSON has no infinity or NaN. The library would write null, and IsWellFormed would then condemn
  // the whole file at the next load.
  if (!std::isfinite(value)) {
    LogWarning("Preference '" + std::string(key) + "' is not a finite number, value not stored");
    return;
  }
  // Widened to double without loss, so it reads back exactly. A whole number such as 2.0f is
  // written as 2.0 and is still a float after loading.
  values_[std::string(key)] = value;
  dirty_ = true;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const nlohmann::json* value = Find(key);
  return value != nullptr && value->is_string() ? value->get<std::string>()
                                                : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  if (!AcceptKey(key)) return;
  if (!IsValidUtf8(value)) {
    LogWarning("Preference '" + std::string(key) + "' is not valid UTF-8, value not stored");
    return;
  }
  values_[std::string(key)] = value;
  dirty_ = true;
}

Status Preferences::Save() {
  Status written = WriteFileAtomic(file_, values_.dump(2) + "\n");
  // A failed save leaves the flag up, so the destructor tries once more.
  if (written.ok()) dirty_ = false;
  return written;
}

}  // namespace Platform
