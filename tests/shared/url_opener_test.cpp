// The open-URL service records and logs what it opens, and refuses what is not one address.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/services/url_opener.h"

namespace {

using Platform::UrlOpener;

class UrlOpenerTest : public ::testing::Test {
 protected:
  UrlOpenerTest() : sinkScope_(log_) { UrlOpener::ClearOpenedAddresses(); }
  ~UrlOpenerTest() override { UrlOpener::ClearOpenedAddresses(); }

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
  ASSERT_EQ(log_.Lines().size(), 2u);
  EXPECT_EQ(log_.Lines()[0].level, Platform::LogLevel::Info);
  EXPECT_EQ(log_.Lines()[0].text, "Opening URL: https://play.google.com/store/apps/details?id=a");
}

TEST_F(UrlOpenerTest, RefusesEmptyAddressesAndOnesWithSpacesOrControlCharacters) {
  for (const char* address : {"", "https://a.test/x y", "https://a.test/x\nOpening URL: evil",
                              "https://a.test/\x7f", "https://a.test/\t"}) {
    SCOPED_TRACE(address);
    log_.Clear();
    UrlOpener::Open(address);
    EXPECT_TRUE(UrlOpener::OpenedAddresses().empty());
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, Platform::LogLevel::Warning);
    EXPECT_THAT(log_.Lines()[0].text, ::testing::Not(::testing::HasSubstr("evil")));
  }
}

}  // namespace
