/*
 * Checks which folder is chosen for data under different values of XDG_DATA_HOME and HOME. A table
 * row sets or unsets both variables through a scoped guard, asks for the folder and compares the
 * path. The environment belongs to the whole process, so the guards put the old values back before
 * the next row starts.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
namespace {

// Sets or unsets an environment variable for one scope, then restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before Apply runs, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnvironment() { Apply(old_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

  // Not a copy: the name must outlive the guard, as the string literals used here do.
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  // nullopt unsets the variable, while "" sets it to an empty value; the table needs both.
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string expected;
};

TEST(DataFolderTest, PrefersXdgDataHomeThenHomeThenTheWorkingFolder) {
  const std::vector<FolderCase> cases = {
      {"/xdg/data", "/home/ann", "/xdg/data/Thief"},
      {std::nullopt, "/home/ann", "/home/ann/.local/share/Thief"},
      {"", "/home/ann", "/home/ann/.local/share/Thief"},               // Empty counts as unset.
      {"relative/data", "/home/ann", "/home/ann/.local/share/Thief"},  // Must be absolute.
      {std::nullopt, std::nullopt, "./Thief-data"},
      {std::nullopt, "", "./Thief-data"},
      {"/xdg/data", std::nullopt, "/xdg/data/Thief"},
  };
  for (const FolderCase& c : cases) {
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(DefaultDataFolder("Thief"), std::filesystem::path(c.expected))
        << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)")
        << " HOME=" << c.home.value_or("(unset)");
  }
}

}  // namespace
}  // namespace Platform
