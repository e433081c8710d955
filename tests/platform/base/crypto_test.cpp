/*
 * Tests SHA-256, hex output and random bytes through fixed answers and through properties. Digests
 * are compared as hex text, so the known-vector test also depends on ToHex, which a separate test
 * checks against bytes written by hand. Random bytes have no expected value, so their test looks
 * at the count, at two draws being different and at the spread of values.
 */
#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Platform {
namespace {

struct DigestCase {
  std::string input;
  std::string hex;
};

TEST(CryptoTest, Sha256MatchesTheKnownVectors) {
  // The sizes matter as well as the text. The 56-byte input needs a second 64-byte block, since 56
  // + 1 + 8 bytes of padding make 65; the million bytes fill exactly 15625 blocks, which leaves
  // the padding a block of its own.
  const std::vector<DigestCase> cases = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const DigestCase& c : cases) {
    EXPECT_EQ(ToHex(Sha256(c.input)), c.hex) << "input of " << c.input.size() << " bytes";
    const std::vector<std::uint8_t> bytes(c.input.begin(), c.input.end());
    EXPECT_EQ(Sha256(bytes), Sha256(c.input));
  }
}

TEST(CryptoTest, Sha256HashesBytesNotCharactersUpToANul) {
  // The length 3 keeps the bytes after the NUL; without it the string would end at "a".
  const std::string withNul("a\0b", 3);
  EXPECT_NE(Sha256(withNul), Sha256("a"));
  EXPECT_NE(Sha256(withNul), Sha256(std::string("a\0c", 3)));
}

TEST(CryptoTest, ToHexWritesTwoLowerCaseDigitsPerByte) {
  // 0x00 and 0x0f show a dropped leading zero, which would shorten the text.
  const std::vector<std::uint8_t> bytes = {0x00, 0x0f, 0xa0, 0xff, 0x5c};
  EXPECT_EQ(ToHex(bytes), "000fa0ff5c");
  EXPECT_EQ(ToHex(std::vector<std::uint8_t>{}), "");
}

TEST(CryptoTest, SecureRandomBytesGivesTheRequestedCountOfFreshBytes) {
  Result<std::vector<std::uint8_t>> none = SecureRandomBytes(0);
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_TRUE(none->empty());

  Result<std::vector<std::uint8_t>> first = SecureRandomBytes(16384);
  Result<std::vector<std::uint8_t>> second = SecureRandomBytes(16384);
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_TRUE(second.ok()) << second.error();
  ASSERT_EQ(first->size(), 16384u);
  EXPECT_NE(*first, *second);
  // Each byte value is missing from 16384 random bytes with probability below 1e-25; a buffer
  // left zeroed, or filled only in part, fails here.
  std::vector<bool> seen(256, false);
  for (std::uint8_t byte : *first) seen[byte] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 256);
}

}  // namespace
}  // namespace Platform
