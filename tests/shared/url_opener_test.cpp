// The open-URL service records and logs what it opens, and refuses what is not one address.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/services/url_opener.h"

namespace {

using Platform::UrlOpener;

// Open, OpenedAddresses and ClearOpenedAddresses are called on the class itself, so the record
// outlives a single test; the fixture empties it before and after each one.
class UrlOpenerTest : public ::testing::Test {
 protected:
  UrlOpenerTest() : sinkScope_(log_) { UrlOpener::ClearOpenedAddresses(); }
  ~UrlOpenerTest() override { UrlOpener::ClearOpenedAddresses(); }

  // Must stay declared above sinkScope_: members are built in declaration order and destroyed in
  // reverse, so the sink exists for as long as the scope that was given it.
  Platform::MemorySink log_;

 private:
  Platform::ScopedLogSink sinkScope_;
};

TEST_F(UrlOpenerTest, RecordsEachAddressInOrderAndLogsIt) {
  UrlOpener::Open("https://play.google.com/store/apps/details?id=a");
  UrlOpener::Open("itms-apps://itunes.apple.com/app/id1");
  EXPECT_THAT(UrlOpener::OpenedAddresses(),
              ::testing::ElementsAre("https://play.google.com/store/apps/details?id=a",
                                     "itms-apps://itunes.apple.com/app/id1"));
  // ASSERT rather than EXPECT, because the lines below index into the list and must not run if it
  // is empty.
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Lines()[0].level, Platform::LogLevel::Info);
  EXPECT_EQ(log_.Lines()[0].text, "Opening URL: https://play.google.com/store/apps/details?id=a");
}

TEST_F(UrlOpenerTest, RefusesEmptyAddressesAndOnesWithSpacesOrControlCharacters) {
  // The newline case carries text shaped like a genuine log entry, which would pass for a second
  // message if the address were logged as given.
  for (const char* address : {"", "https://a.test/x y", "https://a.test/x\nOpening URL: evil",
                              "https://a.test/\x7f", "https://a.test/\t"}) {
    SCOPED_TRACE(address);
    log_.Clear();
    UrlOpener::Open(address);
    // The record is not cleared between addresses, so one wrongly accepted address also fails
    // every later pass.
    EXPECT_TRUE(UrlOpener::OpenedAddresses().empty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, Platform::LogLevel::Warning);
    EXPECT_THAT(log_.Lines()[0].text, ::testing::Not(::testing::HasSubstr("evil")));
  }
}

TEST_F(UrlOpenerTest, OpensOnlyHttpsAddressesAndStoreLinks) {
  struct Case {
    const char* address;
    bool opened;
  };
  const Case cases[] = {
      {"https://play.google.com/store/apps/details?id=a", true},
      {"HTTPS://play.google.com/store/apps/details?id=a", true},
      {"market://details?id=com.nightowl.heist", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"itms-appss://apps.apple.com/app/id1", true},
      {"amzn://apps/android?p=com.nightowl.heist", true},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"data:text/html;base64,PHNjcmlwdD4=", false},
      {"http://play.google.com/store/apps/details?id=a", false},
      {"https:", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"market:", false},
      {"//play.google.com/store", false},
      {"play.google.com/store", false},
      {"vbscript:msgbox", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Without this, the second accepted case would find two addresses and fail ElementsAre, which
    // allows exactly one.
    UrlOpener::ClearOpenedAddresses();
    log_.Clear();
    UrlOpener::Open(c.address);
    ASSERT_EQ(log_.Lines().size(), 1u);
    if (c.opened) {
      EXPECT_THAT(UrlOpener::OpenedAddresses(), ::testing::ElementsAre(c.address));
      EXPECT_EQ(log_.Lines()[0].level, Platform::LogLevel::Info);
    } else {
      EXPECT_TRUE(UrlOpener::OpenedAddresses().empty());
      EXPECT_EQ(log_.Lines()[0].level, Platform::LogLevel::Warning);
      EXPECT_THAT(log_.Lines()[0].text, ::testing::HasSubstr("only https addresses and store"));
    }
  }
}

}  // namespace
