#include "platform/services/admob_ad_overlay.h"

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
               glm::vec2 position, glm::vec2 size, int fontSize, glm::vec4 color) {
  GameObject& object = MakeChild(engine, parent, std::move(name));
  Place(object, position, size);
  Text& label = object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = TextAnchor::MiddleCenter;
  label.color = color;
  label.raycastTarget = false;
  return label;
}

}  // namespace

AdMobAdOverlay::AdMobAdOverlay(Engine& engine, AdMobFormat format, std::string_view adUnitId,
                               std::function<void()> onClose, std::function<void()> onClick) {
  GameObject& root = engine.CreateObject(std::string(kRootName));
  engine.DontDestroyOnLoad(root);
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<RectTransform>();
  root_ = Ref<GameObject>(&root);

  // The backdrop covers the whole screen, so nothing under the ad can be tapped.
  GameObject& backdrop = MakeChild(engine, root, "AdMobBackdrop");
  RectTransform& full = backdrop.AddComponent<RectTransform>();
  full.anchorMin = glm::vec2(0.0f);
  full.anchorMax = glm::vec2(1.0f);
  full.sizeDelta = glm::vec2(0.0f);
  backdrop.AddComponent<Image>().color = {0.08f, 0.09f, 0.12f, 1.0f};

  const glm::vec4 white{1.0f};
  const glm::vec4 grey{0.7f, 0.72f, 0.76f, 1.0f};
  AddLabel(engine, root, "AdMobNetwork", "AdMob", {0.0f, 220.0f}, {800.0f, 70.0f}, 48, white);
  AddLabel(engine, root, "AdMobFormat", std::string(AdMobFormatTitle(format)) + " (test ad)",
           {0.0f, 150.0f}, {800.0f, 50.0f}, 30, white);
  AddLabel(engine, root, "AdMobUnitId", std::string(adUnitId), {0.0f, 100.0f}, {900.0f, 40.0f}, 20,
           grey);

  // The advertiser's area: a tap on it is a click on the ad.
  GameObject& area = MakeChild(engine, root, std::string(kAdAreaButton));
  Place(area, {0.0f, -20.0f}, {560.0f, 160.0f});
  area.AddComponent<Image>().color = {0.2f, 0.5f, 0.3f, 1.0f};
  area.AddComponent<Button>().onClick.AddListener(std::move(onClick));
  AddLabel(engine, area, "Label", "Visit the advertiser", {0.0f, 0.0f}, {560.0f, 160.0f}, 26,
           white);

  status_ = Ref<Text>(
      &AddLabel(engine, root, "AdMobStatus", "", {0.0f, -140.0f}, {800.0f, 50.0f}, 28, white));

  GameObject& close = MakeChild(engine, root, std::string(kCloseButton));
  RectTransform& corner = close.AddComponent<RectTransform>();
  corner.anchorMin = corner.anchorMax = glm::vec2(1.0f, 1.0f);
  corner.anchoredPosition = {-110.0f, -50.0f};
  corner.sizeDelta = {180.0f, 64.0f};
  close.AddComponent<Image>().color = {0.85f, 0.85f, 0.85f, 1.0f};
  close.AddComponent<Button>().onClick.AddListener(std::move(onClose));
  AddLabel(engine, close, "Label", "Close", {0.0f, 0.0f}, {180.0f, 64.0f}, 26,
           {0.1f, 0.1f, 0.1f, 1.0f});
}

AdMobAdOverlay::~AdMobAdOverlay() {
  // While the engine tears down it destroys the objects itself.
  if (GameObject* root = root_.Get(); root && Engine::HasCurrent()) root->engine().Destroy(*root);
}

void AdMobAdOverlay::SetStatus(std::string text) {
  if (Text* status = status_.Get(); status && status->text != text) status->text = std::move(text);
}

}  // namespace Platform
