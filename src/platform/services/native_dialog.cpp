#include "platform/services/native_dialog.h"

#include "platform/log/log.h"

namespace Platform {

namespace {
std::vector<AlertDialog>& Shown() {
  static std::vector<AlertDialog> alerts;
  return alerts;
}
}  // namespace

void NativeDialog::ShowAlert(std::string_view title, std::string_view message,
                             std::string_view button) {
  Shown().push_back({std::string(title), std::string(message), std::string(button)});
  LogInfo("Alert: " + std::string(title) + ": " + std::string(message));
}

const std::vector<AlertDialog>& NativeDialog::ShownAlerts() {
  return Shown();
}

void NativeDialog::ClearShownAlerts() {
  Shown().clear();
}

}  // namespace Platform
