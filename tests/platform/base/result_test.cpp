/*
 * Checks that a result holds either a value or an error message: a success reads back its value
 * with an empty message, and a failure keeps its text.
 */
#include "platform/base/result.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Platform {
namespace {

TEST(ResultTest, HoldsEitherAValueOrAMessage) {
  Result<std::string> good = std::string("bytes");
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, "bytes");
  EXPECT_EQ(good->size(), 5u);
  EXPECT_EQ(good.error(), "");

  Result<std::string> bad = Error{"Cannot open 'x': No such file or directory"};
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "Cannot open 'x': No such file or directory");
}

// Reading the value of a failure must throw std::logic_error. The message is searched for as a
// substring, so the exception text may add words around it.
TEST(ResultTest, ValueOfAFailureThrowsWithTheMessage) {
  Result<int> bad = Error{"broken"};
  try {
    (void)bad.value();
    FAIL() << "value() of a failure returned";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos) << e.what();
  }
}

TEST(ResultTest, StatusIsOkByDefaultAndKeepsTheMessageOfAFailure) {
  Status good;
  EXPECT_TRUE(good.ok());
  EXPECT_EQ(good.error(), "");

  Status bad = Error{"disk full"};
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.error(), "disk full");
}

}  // namespace
}  // namespace Platform
