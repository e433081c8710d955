/*
 * Works out the data folder from environment variables, falling through to the next base when one
 * is unusable.
 */
#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <string>

namespace Platform {
namespace {

// The variable's value, or empty when it is unset.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  // A string_view must not be built from a null pointer, hence the separate case for an unset
  // variable.
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::filesystem::path DefaultDataFolder(std::string_view appName) {
  const std::filesystem::path xdgDataHome(Environment("XDG_DATA_HOME"));
  // One test rejects both unusable kinds, since an empty path is not absolute either.
  if (xdgDataHome.is_absolute()) return xdgDataHome / appName;

  const std::string_view home = Environment("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / appName;

  return std::filesystem::path(".") / (std::string(appName) + "-data");
}

}  // namespace Platform
