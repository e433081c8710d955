#include "platform/services/url_opener.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/log/log.h"

namespace Platform {

namespace {
std::vector<std::string>& Opened() {
  static std::vector<std::string> addresses;
  return addresses;
}

bool IsPlainAddress(std::string_view address) {
  return !address.empty() && std::none_of(address.begin(), address.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
}
// The scheme in lower case, or empty when the address does not start with one.
std::string SchemeOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (const char c : address.substr(0, colon)) {
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return {};
    scheme += static_cast<char>(std::tolower(byte));
  }
  return std::isalpha(static_cast<unsigned char>(scheme.front())) ? scheme : std::string();
}

// https pages with a host, and the store apps' own links. Everything else (javascript:, file:,
// intent:, data:, plain http, ...) could run code or read local files in the browser.
bool IsAllowedAddress(std::string_view address) {
  static constexpr std::array<std::string_view, 5> kStoreSchemes = {
      "market", "itms-apps", "itms-appss", "itms-appstore", "amzn"};
  const std::string scheme = SchemeOf(address);
  if (scheme == "https") {
    const std::string_view rest = address.substr(scheme.size() + 1);
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
  }
  return std::find(kStoreSchemes.begin(), kStoreSchemes.end(), scheme) != kStoreSchemes.end() &&
         address.size() > scheme.size() + 1;
}
}  // namespace

void UrlOpener::Open(std::string_view address) {
  if (!IsPlainAddress(address)) {
    LogWarning("UrlOpener: refused an address that is empty or has spaces or control characters");
    return;
  }
  if (!IsAllowedAddress(address)) {
    // Only the scheme is named: the rest of a refused address is not worth a log line.
    const std::string scheme = SchemeOf(address);
    LogWarning("UrlOpener: refused an address with the scheme \"" +
               (scheme.empty() ? std::string("(none)") : scheme.substr(0, 32)) +
               "\": only https addresses and store links are opened");
    return;
  }
  Opened().emplace_back(address);
  LogInfo("Opening URL: " + std::string(address));
}

const std::vector<std::string>& UrlOpener::OpenedAddresses() {
  return Opened();
}

void UrlOpener::ClearOpenedAddresses() {
  Opened().clear();
}

}  // namespace Platform
