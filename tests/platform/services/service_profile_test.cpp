// The services script as a file, and the call record's redaction of secrets.

#include "platform/services/service_profile.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/service_call_log.h"
#include "simulated_services_fixture.h"

namespace Platform::Testing {
namespace {

// Adds access to the script and temporary files to the shared services fixture. The files are
// listed in written_ and removed by the destructor, which runs before the base class stops the
// engine.
class ServiceProfileTest : public SimulatedServicesTest {
 protected:
  ServiceProfile& profile() { return engine().System<ServiceProfile>(); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("services_profile_test." + std::to_string(::getpid()) + "." + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a test hands the path to LoadFile. Binary mode writes the bytes untranslated, which keeps
    // file sizes exact.
    std::ofstream(file, std::ios::binary) << text;
    written_.push_back(file);
    return file;
  }
  ~ServiceProfileTest() override {
    std::error_code ignored;
    for (const auto& file : written_) std::filesystem::remove(file, ignored);
  }

 private:
  std::vector<std::filesystem::path> written_;
};

// One file that LoadFile must refuse. The name also becomes the test's name, and the reason is a
// part of the expected error text.
struct BadFile {
  const char* name;
  const char* text;  // null: the file does not exist
  const char* reason;
};

class BadProfileFileTest : public ServiceProfileTest,
                           public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadProfileFileTest, IsRefusedWithItsNameAndTheScriptStaysAsItWas) {
  // A known script is set first, so the last check can tell a refused load from one that cleared
  // or half replaced it.
  profile().Set({{"admob", {{"initLatency", 2.0}}}});
  const std::filesystem::path file =
      GetParam().text ? Write(GetParam().name, GetParam().text)
                      : std::filesystem::temp_directory_path() / "no-such-services-profile.json";
  const Status loaded = profile().LoadFile(file);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find(file.string()), std::string::npos) << loaded.error();
  EXPECT_NE(loaded.error().find(GetParam().reason), std::string::npos) << loaded.error();
  // The fallback is 0.0, so a lost section or key reads as 0.0 and fails against 2.0.
  EXPECT_EQ(profile().Section("admob").value("initLatency", 0.0), 2.0);
}

// "damaged" ends in the middle of an object, "list" is valid JSON but not an object, and
// "hugeNumber" is well formed but 1e400 is beyond the range of a double, about 1.8e308.
INSTANTIATE_TEST_SUITE_P(
    Files, BadProfileFileTest,
    ::testing::Values(BadFile{"missing", nullptr, "could not be opened"},
                      BadFile{"damaged", "{\"admob\": {\"initLatency\": ", "is not valid JSON"},
                      BadFile{"list", "[{\"admob\": {}}]", "must hold a JSON object"},
                      BadFile{"hugeNumber", "{\"admob\": {\"initLatency\": 1e400}}",
                              "is not valid JSON"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return ParamName(info.param.name); });

TEST_F(ServiceProfileTest, AFileAboveOneMebibyteIsNotRead) {
  profile().Set({{"admob", {{"initLatency", 2.0}}}});
  // Two braces and 1048576 spaces make 1048578 bytes, two above the limit. Trailing spaces are
  // valid JSON, so nothing but the size can get this file refused.
  const std::filesystem::path file = Write("large", "{}" + std::string(1 << 20, ' '));
  const Status loaded = profile().LoadFile(file);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("is larger than 1048576 bytes"), std::string::npos)
      << loaded.error();
  EXPECT_EQ(profile().Section("admob").value("initLatency", 0.0), 2.0);
}

TEST_F(ServiceProfileTest, AGoodFileReplacesTheWholeScript) {
  // The old script has a section that the file lacks; merging the two would leave it behind and
  // fail the check below.
  profile().Set({{"consent", {{"required", true}}}});
  const Status loaded =
      profile().LoadFile(Write("good", R"({"admob": {"interstitial": {"load": "noFill"}}})"));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(profile().Section("admob")["interstitial"]["load"], "noFill");
  EXPECT_TRUE(profile().Section("consent").empty()) << "nothing of the old script is left";
  EXPECT_TRUE(profile().Section("tracking").empty());
}

TEST_F(ServiceProfileTest, TheCallRecordKeepsArgumentsButNeverASecretsValue) {
  // The third value in the secretKey entry marks it as secret. The gameKey entry leaves it out and
  // must be kept as it is.
  calls().Record("analytics", "Initialize",
                 {{"gameKey", "game-key-1"}, {"secretKey", "very-secret-2", true}});
  ASSERT_EQ(calls().Calls().size(), 1u);
  const ServiceCall& call = calls().Calls()[0];
  EXPECT_EQ(call.Arg("gameKey"), "game-key-1");
  EXPECT_EQ(call.Arg("secretKey"), ServiceCallLog::kRedacted);
  // Looks through all recorded values, so the secret must not turn up under another key either.
  for (const auto& [key, value] : call.args) {
    EXPECT_EQ(value.find("very-secret-2"), std::string::npos) << key;
  }
}

}  // namespace
}  // namespace Platform::Testing
