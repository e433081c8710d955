/*
 * Keeps a stack of modal dialogs and carries each from opening to a single answer. Open logs the
 * call, fixes the scripted answer and its time, draws the overlay and puts the dialog on top. A
 * tapped button, Press and the per-frame OnAfterRoutines all end in Answer, which finds the dialog
 * by id, removes it and runs the callback for that answer, if there is one. Scripted delays are
 * measured in the engine's unscaled time.
 */
#include "platform/services/dialog_stack.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/services/script_section.h"
#include "platform/services/service_call_log.h"
#include "platform/services/service_profile.h"
#include "platform/ui/button.h"

namespace Platform {

namespace {
constexpr std::string_view kService = "dialogs";
}  // namespace

DialogStack::~DialogStack() = default;

std::string DialogStack::ButtonName(std::string_view label) {
  std::string name = "Dialog";
  for (char c : label) {
    // isalnum needs a value in the unsigned char range, hence the cast. Punctuation goes as well
    // as spaces: "Watch ad!" becomes "DialogWatchad".
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

void DialogStack::Open(AlertDialog dialog, std::function<void()> onConfirm,
                       std::function<void()> onCancel) {
  // The log arguments copy the texts, so they must be built before dialog is moved into shown.
  std::vector<ServiceArg> args = {
      {"title", dialog.title}, {"message", dialog.message}, {"button", dialog.button}};
  if (!dialog.confirm.empty()) args.push_back({"confirm", dialog.confirm});
  engine_.System<ServiceCallLog>().Record(
      kService, dialog.confirm.empty() ? "ShowAlert" : "ShowConfirm", std::move(args));

  auto shown = std::make_unique<Shown>();
  shown->dialog = std::move(dialog);
  shown->onConfirm = std::move(onConfirm);
  shown->onCancel = std::move(onCancel);
  shown->id = nextId_++;

  const ScriptSection script(kService, engine_.System<ServiceProfile>().Section(kService));
  if (script.Choice("user", "script", {"script", "wait"}) == "script") {
    // A dialog without a confirm label has one button, so the scripted answer is not consulted for
    // it. With "user" set to "wait", scriptedAnswerAt stays -1 and the dialog stays open until a
    // tap or Press.
    const bool confirm = !shown->dialog.confirm.empty() &&
                         script.Choice("answer", "confirm", {"confirm", "cancel"}) == "confirm";
    shown->scriptedLabel = confirm ? shown->dialog.confirm : shown->dialog.button;
    shown->scriptedAnswerAt = engine_.time().unscaledTime + script.Seconds("answerDelay", 1.0);
  }
  Draw(*shown);
  open_.push_back(std::move(shown));
}

void DialogStack::Draw(Shown& shown) {
  shown.overlay = std::make_unique<ServiceOverlay>(
      engine_, kRootName, kSortingOrder, "DialogBackdrop", glm::vec4{0.0f, 0.0f, 0.0f, 0.45f});
  ServiceOverlay& overlay = *shown.overlay;
  GameObject& panel =
      overlay.AddImage(*overlay.root(), "DialogPanel", {{0.0f, 0.0f}, {640.0f, 300.0f}},
                       glm::vec4{0.96f, 0.96f, 0.97f, 1.0f});
  const glm::vec4 dark{0.12f, 0.12f, 0.14f, 1.0f};
  overlay.AddLabel(panel, "DialogTitle", shown.dialog.title, {{0.0f, 100.0f}, {600.0f, 50.0f}}, 28,
                   dark);
  overlay.AddLabel(panel, "DialogMessage", shown.dialog.message, {{0.0f, 20.0f}, {600.0f, 100.0f}},
                   20, dark);

  struct Choice {
    std::string label;
    float x;
    bool confirm;
  };
  std::vector<Choice> choices;
  if (shown.dialog.confirm.empty()) {
    choices.push_back({shown.dialog.button, 0.0f, false});
  } else {
    choices.push_back({shown.dialog.button, -150.0f, false});
    choices.push_back({shown.dialog.confirm, 150.0f, true});
  }
  for (const Choice& choice : choices) {
    // The callback holds the id and not a reference, because the dialog may be gone when it runs;
    // Answer then finds nothing and returns.
    const int id = shown.id;
    const bool confirm = choice.confirm;
    GameObject& button =
        overlay
            .AddButton(panel, ButtonName(choice.label), {{choice.x, -95.0f}, {260.0f, 64.0f}},
                       confirm ? glm::vec4{0.16f, 0.45f, 0.85f, 1.0f}
                               : glm::vec4{0.82f, 0.83f, 0.86f, 1.0f},
                       [this, id, confirm] { Answer(id, confirm); })
            .gameObject();
    overlay.AddLabel(button, "Label", choice.label, {{0.0f, 0.0f}, {260.0f, 64.0f}}, 22,
                     confirm ? glm::vec4{1.0f} : dark);
  }
}

bool DialogStack::Press(std::string_view label) {
  if (open_.empty()) return false;
  const Shown& top = *open_.back();
  // The comparison is with the label itself, not the overlay's button name: "Ok" can match where
  // "DialogOk" does not.
  if (label == top.dialog.button) {
    Answer(top.id, false);
    return true;
  }
  if (!top.dialog.confirm.empty() && label == top.dialog.confirm) {
    Answer(top.id, true);
    return true;
  }
  return false;
}

void DialogStack::Answer(int id, bool confirmed) {
  const auto found =
      std::find_if(open_.begin(), open_.end(), [id](const auto& shown) { return shown->id == id; });
  if (found == open_.end()) return;  // already answered this frame
  // Taken out of open_ before the callback runs, since the callback may call Open and change the
  // vector. The local pointer keeps the texts and callbacks alive until the end.
  std::unique_ptr<Shown> shown = std::move(*found);
  open_.erase(found);
  engine_.System<ServiceCallLog>().Record(
      kService, "Answer",
      {{"title", shown->dialog.title},
       {"button", confirmed ? shown->dialog.confirm : shown->dialog.button}});
  shown->overlay.reset();  // the dialog leaves the screen before its answer is handled
  const std::function<void()> callback = confirmed ? shown->onConfirm : shown->onCancel;
  if (callback) callback();
}

std::vector<AlertDialog> DialogStack::OpenDialogs() const {
  std::vector<AlertDialog> dialogs;
  for (const auto& shown : open_) dialogs.push_back(shown->dialog);
  return dialogs;
}

void DialogStack::OnAfterRoutines() {
  const double now = engine_.time().unscaledTime;
  // Only the topmost dialog can be answered, as on a phone.
  while (!open_.empty()) {
    const Shown& top = *open_.back();
    // A dialog's delay also runs while another covers it: opened at 10 s with a 1 s delay and
    // uncovered by this loop at 14 s, it is answered in the same pass. A top dialog with no
    // scripted answer stops the loop and holds back those below.
    if (top.scriptedAnswerAt < 0.0 || top.scriptedAnswerAt > now) break;
    const bool confirmed = !top.dialog.confirm.empty() && top.scriptedLabel == top.dialog.confirm;
    Answer(top.id, confirmed);
  }
}

}  // namespace Platform
