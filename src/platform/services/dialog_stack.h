#pragma once
// The native dialogs open on screen, newest on top: each one a UI overlay over everything (a
// dimmed backdrop that takes every tap, a panel with the title and the message, one button per
// answer), kept across scene loads. A button is found by its name, "Dialog" followed by its
// label without spaces ("DialogOk", "DialogPurchase", "DialogCancel"). Pressing it closes the
// dialog at once and then runs the callback of that answer; the callback may open another one.
//
// Script: the "dialogs" section of the ServiceProfile says whether the simulated user answers
// by itself, which button and after how long (docs/services-profile.md).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/native_dialog.h"
#include "platform/services/service_overlay.h"

namespace Platform {

class DialogStack final : public EngineSystem {
 public:
  static constexpr int kSortingOrder = 32500;  // above the consent form
  static constexpr std::string_view kRootName = "NativeDialog";

  explicit DialogStack(Engine& engine) : engine_(engine) {}
  ~DialogStack() override;

  void Open(AlertDialog dialog, std::function<void()> onConfirm, std::function<void()> onCancel);

  // Presses the button with this label on the topmost dialog, as a person would; false when no
  // dialog is open or the topmost has no such button.
  bool Press(std::string_view label);

  // The open dialogs, oldest first.
  std::vector<AlertDialog> OpenDialogs() const;

  static std::string ButtonName(std::string_view label);

  void OnAfterRoutines() override;

 private:
  struct Shown {
    AlertDialog dialog;
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    std::unique_ptr<ServiceOverlay> overlay;
    double scriptedAnswerAt = -1.0;  // real time of the simulated user's answer; -1: none
    std::string scriptedLabel;
    int id = 0;
  };
  void Answer(int id, bool confirmed);
  void Draw(Shown& shown);

  Engine& engine_;
  std::vector<std::unique_ptr<Shown>> open_;
  int nextId_ = 1;
};

}  // namespace Platform
