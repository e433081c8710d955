#include "platform/services/service_profile.h"

#include <string>

#include "platform/log/log.h"
#include "platform/storage/atomic_file.h"

namespace Platform {
namespace {

// A script is a page of settings written by hand; a larger file is not one.
constexpr std::size_t kMaxProfileBytes = 1024 * 1024;

}  // namespace

Status ServiceProfile::LoadFile(const std::filesystem::path& file) {
  const Result<std::string> text = ReadFile(file, kMaxProfileBytes);
  if (!text.ok()) {
    return Error{"Services profile " + file.string() + " could not be opened: " + text.error()};
  }
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    return Error{"Services profile " + file.string() + " is not valid JSON."};
  }
  if (!parsed.is_object()) {
    return Error{"Services profile " + file.string() + " must hold a JSON object."};
  }
  Set(std::move(parsed));
  return {};
}

void ServiceProfile::Set(nlohmann::json profile) {
  profile_ = profile.is_object() ? std::move(profile) : nlohmann::json::object();
  // Said once here rather than at every call that reads the section.
  for (const auto& [service, section] : profile_.items()) {
    if (!section.is_object()) {
      LogWarning("Services profile: \"" + service + "\" must be an object; it is not used.");
    }
  }
}

const nlohmann::json& ServiceProfile::Section(std::string_view service) const {
  static const nlohmann::json kEmpty = nlohmann::json::object();
  const auto found = profile_.find(service);
  if (found == profile_.end() || !found->is_object()) return kEmpty;
  return *found;
}

}  // namespace Platform
