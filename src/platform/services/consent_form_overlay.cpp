/*
 * Builds the consent form once, in the constructor: backdrop, panel, texts and three buttons, each
 * wired to the caller's callback with its own answer. It keeps no state about the answer and does
 * not close itself; the owner does that by destroying it.
 */
#include "platform/services/consent_form_overlay.h"

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace Platform {

ConsentFormOverlay::ConsentFormOverlay(Engine& engine, std::function<void(ConsentAnswer)> onAnswer)
    : overlay_(engine, kRootName, kSortingOrder, "ConsentBackdrop", {0.0f, 0.0f, 0.0f, 0.6f}) {
  GameObject& panel = overlay_.AddImage(*overlay_.root(), "ConsentPanel",
                                        {{0.0f, 0.0f}, {760.0f, 460.0f}}, glm::vec4{1.0f});

  const glm::vec4 dark{0.15f, 0.15f, 0.15f, 1.0f};
  overlay_.AddLabel(panel, "ConsentTitle", "We value your privacy",
                    {{0.0f, 170.0f}, {700.0f, 60.0f}}, 30, dark);
  overlay_.AddLabel(panel, "ConsentMessage",
                    "We and our partners use data on this device to show personalised ads\n"
                    "and measure how the game is used. You can change your choice at any\n"
                    "time from the game's settings.",
                    {{0.0f, 50.0f}, {700.0f, 160.0f}}, 18, dark);

  struct Choice {
    std::string_view name;
    const char* label;
    OverlayRect rect;
    ConsentAnswer answer;
  };
  // Positions are offsets from the panel's centre. The X is 56 wide at 340, so its edge lies at
  // 340 + 28 = 368, 12 inside the panel's half width of 380; upwards, 190 + 28 = 218 leaves 12 of
  // 230.
  const Choice choices[] = {
      {ConsentPlatform::kAcceptButton,
       "Consent",
       {{170.0f, -140.0f}, {300.0f, 80.0f}},
       ConsentAnswer::Accept},
      {ConsentPlatform::kRejectButton,
       "Do not consent",
       {{-170.0f, -140.0f}, {300.0f, 80.0f}},
       ConsentAnswer::Reject},
      {ConsentPlatform::kDismissButton,
       "X",
       {{340.0f, 190.0f}, {56.0f, 56.0f}},
       ConsentAnswer::Dismiss},
  };
  for (const Choice& choice : choices) {
    const bool accept = choice.answer == ConsentAnswer::Accept;
    // Copied so that the button's callback holds its own answer and callback; the choices are gone
    // once the constructor returns.
    const ConsentAnswer answer = choice.answer;
    GameObject& button = overlay_
                             .AddButton(panel, std::string(choice.name), choice.rect,
                                        accept ? glm::vec4{0.16f, 0.45f, 0.85f, 1.0f}
                                               : glm::vec4{0.85f, 0.85f, 0.85f, 1.0f},
                                        [onAnswer, answer] { onAnswer(answer); })
                             .gameObject();
    // The label is a child of its button and as large as it, white on the blue accept button and
    // dark on the grey ones.
    overlay_.AddLabel(button, "Label", choice.label, {{0.0f, 0.0f}, choice.rect.size}, 22,
                      accept ? glm::vec4{1.0f} : dark);
  }
}

ConsentFormOverlay::~ConsentFormOverlay() = default;

}  // namespace Platform
