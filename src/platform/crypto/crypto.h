#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace Platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::span<const std::uint8_t> bytes);
Sha256Digest Sha256(std::string_view bytes);

// Lower-case hexadecimal, two digits per byte.
std::string ToHex(std::span<const std::uint8_t> bytes);

// `count` bytes from OpenSSL's cryptographically secure generator.
Result<std::vector<std::uint8_t>> SecureRandomBytes(std::size_t count);

}  // namespace Platform
