#include "platform/services/url_opener.h"

#include <algorithm>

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
}  // namespace

void UrlOpener::Open(std::string_view address) {
  if (!IsPlainAddress(address)) {
    LogWarning("UrlOpener: refused an address that is empty or has spaces or control characters");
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
