/*
 * Turns both kinds of dialog into one AlertDialog, which is recorded, logged and then handed with
 * its callbacks to the engine's DialogStack. Without an engine it stops after the log line, and
 * neither callback runs.
 */
#include "platform/services/native_dialog.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/dialog_stack.h"

namespace Platform {

namespace {
std::vector<AlertDialog>& Shown() {
  static std::vector<AlertDialog> alerts;
  return alerts;
}

void Open(AlertDialog dialog, std::function<void()> onConfirm, std::function<void()> onCancel) {
  // Recorded as a copy, since the dialog itself is moved into the stack below.
  Shown().push_back(dialog);
  LogInfo("Alert: " + dialog.title + ": " + dialog.message);
  // Without an engine there is no screen to draw on; the record is all there is.
  if (!Engine::HasCurrent()) return;
  Engine::Current().System<DialogStack>().Open(std::move(dialog), std::move(onConfirm),
                                               std::move(onCancel));
}
}  // namespace

void NativeDialog::ShowAlert(std::string_view title, std::string_view message,
                             std::string_view button, std::function<void()> onDismiss) {
  // The empty confirm text marks a one-button alert, and its dismissal travels in the cancel slot.
  Open({std::string(title), std::string(message), std::string(button), {}}, {},
       std::move(onDismiss));
}

void NativeDialog::ShowConfirm(std::string_view title, std::string_view message,
                               std::string_view confirmButton, std::string_view cancelButton,
                               std::function<void()> onConfirm, std::function<void()> onCancel) {
  // The cancel text goes first because it fills the button field; confirm comes second.
  Open({std::string(title), std::string(message), std::string(cancelButton),
        std::string(confirmButton)},
       std::move(onConfirm), std::move(onCancel));
}

const std::vector<AlertDialog>& NativeDialog::ShownAlerts() {
  // A reference to the live record: later dialogs and ClearShownAlerts change what the caller
  // sees.
  return Shown();
}

void NativeDialog::ClearShownAlerts() {
  Shown().clear();
}

}  // namespace Platform
