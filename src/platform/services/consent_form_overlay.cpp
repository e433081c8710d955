#include "platform/services/consent_form_overlay.h"

#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {

namespace {

GameObject& MakeChild(Engine& engine, GameObject& parent, std::string name) {
  GameObject& child = engine.CreateObject(std::move(name));
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

// A rect centred on the parent's centre, offset by `position`, of the given size.
RectTransform& Place(GameObject& object, glm::vec2 position, glm::vec2 size) {
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = glm::vec2(0.5f);
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

Text& AddLabel(Engine& engine, GameObject& parent, std::string name, std::string text,
               glm::vec2 size, int fontSize, glm::vec4 color) {
  GameObject& object = MakeChild(engine, parent, std::move(name));
  Place(object, glm::vec2(0.0f), size);
  Text& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

}  // namespace

ConsentFormOverlay::ConsentFormOverlay(Engine& engine,
                                       std::function<void(ConsentAnswer)> onAnswer) {
  GameObject& root = engine.CreateObject(std::string(kRootName));
  engine.DontDestroyOnLoad(root);
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<RectTransform>();
  root_ = Ref<GameObject>(&root);

  // The backdrop covers the screen, so nothing under the form can be tapped.
  GameObject& backdrop = MakeChild(engine, root, "ConsentBackdrop");
  RectTransform& full = backdrop.AddComponent<RectTransform>();
  full.anchorMin = glm::vec2(0.0f);
  full.anchorMax = glm::vec2(1.0f);
  full.sizeDelta = glm::vec2(0.0f);
  backdrop.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};

  GameObject& panel = MakeChild(engine, root, "ConsentPanel");
  Place(panel, glm::vec2(0.0f), {760.0f, 460.0f});
  panel.AddComponent<Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};

  const glm::vec4 dark{0.15f, 0.15f, 0.15f, 1.0f};
  Text& title =
      AddLabel(engine, panel, "ConsentTitle", "We value your privacy", {700.0f, 60.0f}, 30, dark);
  title.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0.0f, 170.0f};
  Text& body = AddLabel(engine, panel, "ConsentMessage",
                        "We and our partners use data on this device to show personalised ads\n"
                        "and measure how the game is used. You can change your choice at any\n"
                        "time from the game's settings.",
                        {700.0f, 160.0f}, 18, dark);
  body.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0.0f, 50.0f};

  struct Choice {
    std::string_view name;
    const char* label;
    glm::vec2 position;
    glm::vec2 size;
    ConsentAnswer answer;
  };
  const Choice choices[] = {
      {ConsentPlatform::kAcceptButton,
       "Consent",
       {170.0f, -140.0f},
       {300.0f, 80.0f},
       ConsentAnswer::Accept},
      {ConsentPlatform::kRejectButton,
       "Do not consent",
       {-170.0f, -140.0f},
       {300.0f, 80.0f},
       ConsentAnswer::Reject},
      {ConsentPlatform::kDismissButton,
       "X",
       {340.0f, 190.0f},
       {56.0f, 56.0f},
       ConsentAnswer::Dismiss},
  };
  for (const Choice& choice : choices) {
    GameObject& object = MakeChild(engine, panel, std::string(choice.name));
    Place(object, choice.position, choice.size);
    object.AddComponent<Image>().color = choice.answer == ConsentAnswer::Accept
                                             ? glm::vec4{0.16f, 0.45f, 0.85f, 1.0f}
                                             : glm::vec4{0.85f, 0.85f, 0.85f, 1.0f};
    Button& button = object.AddComponent<Button>();
    const ConsentAnswer answer = choice.answer;
    button.onClick.AddListener([onAnswer, answer] { onAnswer(answer); });
    AddLabel(engine, object, "Label", choice.label, choice.size, 22,
             choice.answer == ConsentAnswer::Accept ? glm::vec4{1.0f} : dark);
  }
}

ConsentFormOverlay::~ConsentFormOverlay() {
  // While the engine tears down it destroys the objects itself.
  if (GameObject* root = root_.Get(); root && Engine::HasCurrent()) root->engine().Destroy(*root);
}

}  // namespace Platform
