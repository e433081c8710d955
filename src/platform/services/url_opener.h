#pragma once
// The platform's open-URL service: hands an address to the system (store app, browser).
//
// On the desktop and in headless runs nothing is launched: the address is logged as
// "Opening URL: <address>" and kept in a process-wide record, so tests and demos can see what
// the game opened. An address is never given to a shell.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class UrlOpener {
 public:
  // Opens `address`. One with spaces or control characters is refused with a warning, so an
  // address can never smuggle a second line into the log or a second argument anywhere. Only
  // https addresses with a host and the store schemes (market:, itms-apps:, itms-appss:,
  // itms-appstore:, amzn:) are opened; any other scheme (javascript:, file:, intent:, data:,
  // http:) is refused with a warning.
  static void Open(std::string_view address);

  // Every address opened in this process, oldest first.
  static const std::vector<std::string>& OpenedAddresses();
  static void ClearOpenedAddresses();
};

}  // namespace Platform
