#pragma once
// The platform's native alert: a title, a message and one button that closes it.
//
// On the desktop and in headless runs no system dialog exists: each alert is logged as
// "Alert: <title>: <message>" and kept in a process-wide record, so tests and demos can see what
// the game showed. The window will draw the latest one over the game later.

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct AlertDialog {
  std::string title;
  std::string message;
  std::string button;  // the one (cancel-style) button's label

  bool operator==(const AlertDialog&) const = default;
};

class NativeDialog {
 public:
  static void ShowAlert(std::string_view title, std::string_view message, std::string_view button);

  // Every alert shown in this process, oldest first.
  static const std::vector<AlertDialog>& ShownAlerts();
  static void ClearShownAlerts();
};

}  // namespace Platform
