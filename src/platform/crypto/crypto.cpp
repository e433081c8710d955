/*
 * Hashes bytes with SHA-256, writes bytes as hexadecimal and draws random bytes through OpenSSL. A
 * failed hash throws, while a failed random draw comes back as an Error that the caller has to
 * check. Both take their detail from the same helper.
 */
#include "platform/crypto/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Platform {
namespace {

std::string OpenSslErrorText() {
  // Takes the oldest entry off the calling thread's OpenSSL error queue; zero means that the queue
  // is empty.
  const unsigned long code = ERR_get_error();
  if (code == 0) return "unknown OpenSSL error";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

}  // namespace

Sha256Digest Sha256(std::span<const std::uint8_t> bytes) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // Fails only when OpenSSL cannot allocate or load its default provider: nothing to recover.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("SHA-256 failed: " + OpenSslErrorText());
  }
  return digest;
}

Sha256Digest Sha256(std::string_view bytes) {
  return Sha256(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // The high half comes first, so 0x3F becomes "3f".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

Result<std::vector<std::uint8_t>> SecureRandomBytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // RAND_bytes takes an int count, so fill large requests in pieces.
  for (std::size_t done = 0; done < count;) {
    const std::size_t piece = std::min<std::size_t>(count - done, INT_MAX);
    // One failed piece drops the whole request, so a caller never gets a partly filled buffer.
    if (RAND_bytes(bytes.data() + done, static_cast<int>(piece)) != 1) {
      return Error{"Cannot get secure random bytes: " + OpenSslErrorText()};
    }
    done += piece;
  }
  return bytes;
}

}  // namespace Platform
