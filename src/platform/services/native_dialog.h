#pragma once
// The platform's native dialogs: one-button alerts and two-button confirmations, each with a
// callback for the button pressed.
//
// On the desktop and in headless runs no system dialog exists: the dialog is drawn over the game
// (see DialogStack) and answered by a click, by the bot tapping its button by name, or by the
// "dialogs" section of the services script. Each dialog is logged as "Alert: <title>: <message>"
// and kept in a process-wide record, so tests and demos can see what the game showed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct AlertDialog {
  std::string title;
  std::string message;
  std::string button;   // the (cancel-style) button that dismisses it
  std::string confirm;  // the second button of a confirmation; empty for an alert

  bool operator==(const AlertDialog&) const = default;
};

class NativeDialog {
 public:
  static void ShowAlert(std::string_view title, std::string_view message, std::string_view button,
                        std::function<void()> onDismiss = {});
  // A dialog with a confirming button and a cancel button; one callback runs, by the answer.
  static void ShowConfirm(std::string_view title, std::string_view message,
                          std::string_view confirmButton, std::string_view cancelButton,
                          std::function<void()> onConfirm, std::function<void()> onCancel = {});

  // Every dialog shown in this process, oldest first.
  static const std::vector<AlertDialog>& ShownAlerts();
  static void ClearShownAlerts();
};

}  // namespace Platform
