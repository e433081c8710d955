// The engine's preference store lives in its data folder and outlives the engine.

#include <filesystem>

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace Platform::Testing {
namespace {

TEST(EnginePreferencesTest, StoreIsAFileInTheDataFolderThatOutlivesTheEngine) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("thief-prefs-" + std::to_string(::getpid()));
  // A folder left over from an earlier run with the same process id could already hold a
  // prefs.json and satisfy the checks, so it is cleared first.
  std::filesystem::remove_all(folder);
  {
    EngineSettings settings;
    settings.dataFolder = folder;
    Engine engine(std::move(settings));
    engine.preferences().SetString("ConsentState", "Accepted");
  }
  // The block's end has destroyed the first engine, so the second can only get the value from
  // disk.
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json"));
  {
    EngineSettings settings;
    settings.dataFolder = folder;
    Engine engine(std::move(settings));
    EXPECT_EQ(engine.preferences().GetString("ConsentState"), "Accepted");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Platform::Testing
