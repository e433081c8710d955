#pragma once
// The script of the simulated outside services. One JSON object with a section per service
// ("admob", "consent", "tracking", "analytics", "notifications", "dialogs", "clock"; "web" says
// when real web answers are delivered); each simulated service reads its own section when it is
// asked to do something, so a test can change the script between calls. It comes from the file
// given to `thief --services`, or a test sets it; without one every service behaves like a
// well-connected real one (fills, succeeds, the user watches to the end).

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/result.h"
#include "platform/core/engine.h"

namespace Platform {

class ServiceProfile final : public EngineSystem {
 public:
  explicit ServiceProfile(Engine&) {}

  // Replaces the script by the file's; a file that cannot be read or is not a JSON object fails
  // with a message naming the file and leaves the script as it was.
  Status LoadFile(const std::filesystem::path& file);
  void Set(nlohmann::json profile);

  // The service's section; an empty object when the script has none.
  const nlohmann::json& Section(std::string_view service) const;

 private:
  nlohmann::json profile_ = nlohmann::json::object();
};

}  // namespace Platform
