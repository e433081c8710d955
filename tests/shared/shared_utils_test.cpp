// The tagged logger, the error-word check, bundle identifier rules and store links.

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/services/url_opener.h"
#include "shared/shared_constants.h"
#include "shared/shared_utils.h"
#include "shared_state.h"

namespace MirelGames::Shared::Testing {
namespace {

using ::Platform::LogLevel;
using Source = SharedUtils::MessageSource;
using Type = SharedUtils::MessageTypes;

// Captures log output and guards the shared state for a test. The sink scope is declared last, so
// it is built once log_ exists and ends before log_ is destroyed.
class SharedUtilsTest : public ::testing::Test {
 protected:
  SharedUtilsTest() : sinkScope_(log_) {}

  // The one line written, or nothing.
  std::optional<::Platform::LogLine> OnlyLine() const {
    // An empty log is a normal answer here, for cases that expect no output. The count uses EXPECT
    // because ASSERT returns without a value and cannot be used in a function that returns one.
    if (log_.Lines().empty()) return std::nullopt;
    EXPECT_EQ(log_.Lines().size(), 1u);
    return log_.Lines().front();
  }

  ScopedSharedState state_;
  ::Platform::MemorySink log_;

 private:
  ::Platform::ScopedLogSink sinkScope_;
};

TEST_F(SharedUtilsTest, LogPrefixesBySourceWritesByTypeAndKeepsOnlyErrorsWhenLogsAreOff) {
  struct Case {
    bool enableLogs;
    Source source;
    Type type;
    std::optional<LogLevel> level;  // nothing: no output
    std::string text;
  };
  const Source outOfRange = static_cast<Source>(3);
  // A source outside the known ones costs the line its prefix but not the line itself, whereas an
  // unknown type writes nothing even with logs on. With logs off the type decides: errors still
  // appear, with their usual prefix, and the rest is dropped.
  const std::vector<Case> cases = {
      {true, Source::BRISK, Type::Info, LogLevel::Info, "Briskwork: hello"},
      {true, Source::TG, Type::Warning, LogLevel::Warning, "Tollgate: hello"},
      {true, Source::MIRELADS, Type::Error, LogLevel::Error, "MirelAds: hello"},
      {true, outOfRange, Type::Info, LogLevel::Info, "hello"},
      {true, static_cast<Source>(-1), Type::Warning, LogLevel::Warning, "hello"},
      {true, Source::BRISK, static_cast<Type>(3), std::nullopt, ""},
      {false, Source::BRISK, Type::Info, std::nullopt, ""},
      {false, Source::TG, Type::Warning, std::nullopt, ""},
      {false, Source::TG, Type::Error, LogLevel::Error, "Tollgate: hello"},
      {false, outOfRange, Type::Error, LogLevel::Error, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "logs " << c.enableLogs << ", source " << static_cast<int>(c.source)
                 << ", type " << static_cast<int>(c.type));
    log_.Clear();
    SharedUtils::EnableLogs = c.enableLogs;
    SharedUtils::Log("hello", c.source, c.type);
    const auto line = OnlyLine();
    ASSERT_EQ(line.has_value(), c.level.has_value());
    if (!line) continue;
    EXPECT_EQ(line->level, *c.level);
    EXPECT_EQ(line->text, c.text);
  }
}

// These functions write at Info level whatever their names say, so switching logs off silences
// ShowError_Brisk and ShowError_TG too, unlike Log with Type::Error. The prefix of the _TG
// functions also differs from the one Log uses for Source::TG.
TEST_F(SharedUtilsTest, ShowOperationsWriteAtInfoLevelAndNothingWhenLogsAreOff) {
  struct Case {
    void (*show)(std::string_view);
    const char* prefix;
  };
  const std::vector<Case> cases = {
      {&SharedUtils::ShowMessage_Brisk, "Briskwork: "},
      {&SharedUtils::ShowWarning_Brisk, "Briskwork: "},
      {&SharedUtils::ShowError_Brisk, "Briskwork: "},
      {&SharedUtils::ShowMessage_TG, "Coffer: "},
      {&SharedUtils::ShowWarning_TG, "Coffer: "},
      {&SharedUtils::ShowError_TG, "Coffer: "},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    log_.Clear();
    SharedUtils::EnableLogs = true;
    cases[i].show("door opened");
    const auto line = OnlyLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->level, LogLevel::Info);
    EXPECT_EQ(line->text, std::string(cases[i].prefix) + "door opened");

    log_.Clear();
    SharedUtils::EnableLogs = false;
    cases[i].show("door opened");
    EXPECT_TRUE(log_.Lines().empty());
  }
}

TEST(SharedUtilsErrorWords, MatchInAnyLetterCaseAndIgnoreFailedOnlyWhenAsked) {
  struct Case {
    const char* query;
    bool tg;
    bool briskIgnoring;
    bool briskNotIgnoring;
  };
  // A word may sit inside a longer text but must be complete: "fail" is not enough for "failed".
  // HasError_Brisk disregards just that word when its second argument is true, so Request FAILED
  // is an error for HasError_TG and for HasError_Brisk with false, but not with true.
  const std::vector<Case> cases = {
      {"Request FAILED", true, false, true},
      {"InVaLiD signature", true, true, true},
      {"invalid", true, true, true},
      {"Sorry, try later", true, true, true},
      {"Version MisMatch", true, true, true},
      {"All good", false, false, false},
      {"", false, false, false},
      {"fail", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(SharedUtils::HasError_TG(c.query), c.tg);
    EXPECT_EQ(SharedUtils::HasError_Brisk(c.query, true), c.briskIgnoring);
    EXPECT_EQ(SharedUtils::HasError_Brisk(c.query, false), c.briskNotIgnoring);
  }
}

// Uses no fixture and builds its guard after the first checks, which hold just as long as every
// test that changes these settings restores them.
TEST(SharedUtilsIdentity, StartsUnassignedAndIsReadThroughItsAccessors) {
  // Every test puts the identity back, so these are the values the process started with.
  EXPECT_EQ(SharedUtils::ProjectID, -1);
  EXPECT_EQ(SharedUtils::Signature, "");
  EXPECT_TRUE(SharedUtils::EnableLogs);
  EXPECT_TRUE(SharedUtils::TestAds);
  EXPECT_EQ(SharedUtils::Brand, static_cast<Brands>(0));
  EXPECT_EQ(SharedUtils::Platform, Platforms::Google);
  EXPECT_EQ(SharedUtils::Category, ProjectCategory::Action);
  EXPECT_EQ(SharedUtils::GameOrientation, Orientation::Landscape);

  ScopedSharedState state;
  SharedUtils::ProjectID = 37;
  SharedUtils::Platform = Platforms::Amazon;
  EXPECT_EQ(SharedUtils::GetProjectId(), 37);
  EXPECT_EQ(SharedUtils::GetCurrentPlatform(), Platforms::Amazon);
  EXPECT_TRUE(SharedUtils::IsStringValid("x"));
  EXPECT_FALSE(SharedUtils::IsStringValid(""));
}

class BundleIdTest : public ::testing::Test {
 protected:
  ScopedSharedState state_;
};

TEST_F(BundleIdTest, EmptyIdIsRejectedForEveryBrand) {
  // The empty check comes before the brand is considered: brand 11 is rejected in the next test
  // with a different message, but here the answer is still about the empty id.
  for (int brand = 0; brand <= 12; ++brand) {
    SCOPED_TRACE(brand);
    const auto [valid, message] = SharedUtils::IsBundleIdValid("", static_cast<Brands>(brand));
    EXPECT_FALSE(valid);
    EXPECT_EQ(message, "Bundle Identifier is empty !");
  }
}

TEST_F(BundleIdTest, IdMustCarryTheBrandsLowerCasedName) {
  struct Case {
    const char* bundleId;
    Brands brand;
    bool valid;
  };
  // The word is searched for as a substring, not as a whole part between dots:
  // com.greyharborlabs.game passes for GreyharborLabs because it contains greyharbor, while
  // com.labs.game does not. A brand value of -1 matches nothing, even with mirel in the id.
  const std::vector<Case> cases = {
      {"com.nightowl.thiefsimulator", Brands::Nightowl, true},
      {"com.ravenfold.thiefsimulator", Brands::Nightowl, false},
      {"com.Nightowl.thiefsimulator", Brands::Nightowl, false},  // the id is not lower-cased
      {"com.mirel.game", Brands::Mirel, true},
      {"com.mrlgames.game", Brands::Mirel, true},       // Mirel's alternative word
      {"com.bplay.game", Brands::Briskplay, true},      // Briskplay's alternative word
      {"com.mrlgames.game", Brands::Briskplay, false},  // each brand has its own word
      {"com.bplay.game", Brands::Nightowl, false},      // other brands have none
      {"com.greyharbor.game", Brands::Greyharbor, true},
      {"com.greyharbor.game", Brands::GreyharborLabs, true},  // compared with Greyharbor
      {"com.greyharborlabs.game", Brands::GreyharborLabs, true},
      {"com.labs.game", Brands::GreyharborLabs, false},
      {"com.greyharborlabs.mirel.11", static_cast<Brands>(11), false},
      {"com.mirel.game", static_cast<Brands>(-1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.bundleId << " for " << static_cast<int>(c.brand));
    const auto [valid, message] = SharedUtils::IsBundleIdValid(c.bundleId, c.brand);
    EXPECT_EQ(valid, c.valid);
    // The message is the same for a valid id, so callers have to decide by the first value and not
    // by whether there is a message.
    EXPECT_EQ(message, "Please choose correct Brand for this project !");
  }
}

TEST_F(BundleIdTest, AlternativeWordsAreSettingsAndAnEmptyOneMatchesNothing) {
  // A new word replaces the default one, so the id with mrlgames no longer passes, while the
  // brand's own name still does.
  SharedUtils::MirelAlternativeId = "heistworks";
  EXPECT_TRUE(SharedUtils::IsBundleIdValid("com.heistworks.game", Brands::Mirel).first);
  EXPECT_FALSE(SharedUtils::IsBundleIdValid("com.mrlgames.game", Brands::Mirel).first);
  // An empty string is contained in any string, so without special treatment clearing the word
  // would let com.other.game, or any other id, pass as Mirel.
  SharedUtils::MirelAlternativeId.clear();
  EXPECT_FALSE(SharedUtils::IsBundleIdValid("com.other.game", Brands::Mirel).first);
  EXPECT_TRUE(SharedUtils::IsBundleIdValid("com.mirel.game", Brands::Mirel).first);
}

class StoreLinkTest : public SharedUtilsTest {};

TEST_F(StoreLinkTest, OpensTheStorePageOfThePlatformAndNothingOnUdp) {
  struct Case {
    Platforms platform;
    const char* appId;
    std::optional<std::string> address;
  };
  const std::vector<Case> cases = {
      {Platforms::Google, "com.nightowl.heist",
       "https://play.google.com/store/apps/details?id=com.nightowl.heist"},
      {Platforms::Apple, "1234567890", "itms-apps://itunes.apple.com/app/id1234567890"},
      {Platforms::Amazon, "com.nightowl.heist",
       "https://www.amazon.com/gp/mas/dl/android?p=com.nightowl.heist"},
      {Platforms::UDP, "com.nightowl.heist", std::nullopt},
      {static_cast<Platforms>(7), "com.nightowl.heist", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    log_.Clear();
    ::Platform::UrlOpener::ClearOpenedAddresses();
    // OpenAppURL takes the platform from this setting; for UDP and for the undefined value 7 it
    // neither opens nor logs anything.
    SharedUtils::Platform = c.platform;
    SharedUtils::OpenAppURL(c.appId);
    if (c.address) {
      EXPECT_THAT(::Platform::UrlOpener::OpenedAddresses(), ::testing::ElementsAre(*c.address));
      EXPECT_TRUE(log_.Contains("Opening URL: " + *c.address));
    } else {
      EXPECT_TRUE(::Platform::UrlOpener::OpenedAddresses().empty());
      EXPECT_TRUE(log_.Lines().empty());
    }
  }
}

TEST_F(StoreLinkTest, AppIdStaysOneQueryValueAndHostsAreSettings) {
  SharedUtils::Platform = Platforms::Google;
  // This replaces just the host, which may include a port; the scheme, path and query key stay as
  // they were.
  SharedConstants::GOOGLE_STORE_HOST = "store.local:9000";
  // Reserved characters in the id are percent-encoded, or the & would start a second query
  // parameter: & becomes %26, = becomes %3D, the space %20 and the line break %0A.
  SharedUtils::OpenAppURL("a&b=c d\n");
  EXPECT_THAT(
      ::Platform::UrlOpener::OpenedAddresses(),
      ::testing::ElementsAre("https://store.local:9000/store/apps/details?id=a%26b%3Dc%20d%0A"));

  ::Platform::UrlOpener::ClearOpenedAddresses();
  SharedUtils::Platform = Platforms::Apple;
  // On Apple the id is part of the path, so its slashes become %2F; otherwise 12/../34 would step
  // up a level and name another page. The dots stay as they are.
  SharedUtils::OpenAppURL("12/../34");
  EXPECT_THAT(::Platform::UrlOpener::OpenedAddresses(),
              ::testing::ElementsAre("itms-apps://itunes.apple.com/app/id12%2F..%2F34"));
}

}  // namespace
}  // namespace MirelGames::Shared::Testing
