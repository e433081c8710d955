/*
 * Keeps a chosen index in step with a caption, and builds the option list from scratch each time
 * it opens. Show creates a separate root canvas holding a blocker and a panel with one button per
 * option; the buttons call back into SetValue and Hide, and Hide destroys the whole list. Value
 * changes made through the setters pass through Set, which clamps, refreshes the caption and then
 * notifies. The reference to the list's root object is what marks the drop-down as open.
 */
#include "platform/ui/dropdown.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Platform {

namespace {

const glm::vec4 kListColor{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kChosenItemColor{0.8f, 0.88f, 1.0f, 1.0f};
const glm::vec4 kItemTextColor{0.1f, 0.1f, 0.1f, 1.0f};

// The child joins its parent's scene, so the parent must belong to one: scene() is dereferenced
// unchecked.
GameObject& MakeChild(GameObject& parent, std::string name) {
  GameObject& child = parent.engine().CreateObject(std::move(name), *parent.scene());
  child.transform().SetParent(&parent.transform(), false);
  return child;
}

// Anchoring to opposite corners makes the rect follow its parent's size; an inset of (10, 0)
// leaves 10 units free at the left and right.
RectTransform& Stretch(GameObject& object, glm::vec2 inset = glm::vec2(0.0f)) {
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.sizeDelta = glm::vec2(0.0f);
  rect.SetOffsetMin(inset);
  rect.SetOffsetMax(-inset);
  return rect;
}

}  // namespace

void Dropdown::Reflect(TypeBuilder<Dropdown>& type) {
  type.Field("options", &Dropdown::options, "option texts")
      .Field("value", &Dropdown::value_, "index of the chosen option, default 0")
      .Field("captionText", &Dropdown::captionText)
      .Field("itemHeight", &Dropdown::itemHeight, "canvas units, default 40")
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Operation("SetValue", &Dropdown::SetValue)
      .Operation("Show", &Dropdown::Show)
      .Operation("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int value) {
  Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
  Set(value, false);
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText.Get();
  if (!caption) return;
  // Code can shorten the public options without touching the index, so an index out of range shows
  // an empty caption.
  const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
  caption->text = valid ? options[static_cast<std::size_t>(value_)] : std::string();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  // Assigned directly rather than through Set, so clearing does not run onValueChanged.
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  value_ = Constrain(value_);
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list is a root object of its own, not a child, so it has to be closed explicitly.
  Hide();
}

void Dropdown::OnPointerClick() {
  if (IsInteractable()) Show();
}

int Dropdown::Constrain(int value) const {
  // Without options the upper bound below would be -1, which std::clamp does not allow with a
  // lower bound of 0.
  if (options.empty()) return 0;
  return std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int value, bool notify) {
  const int constrained = Constrain(value);
  // Compared after clamping: with three options and index 2 chosen, setting 7 gives 2 again and
  // notifies nobody.
  const bool changed = constrained != value_;
  value_ = constrained;
  RefreshShownValue();
  // Runs last, so listeners find the new value and caption in place and no member is touched after
  // them.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::Show() {
  if (IsExpanded() || !isActiveAndEnabled()) return;
  const RectTransform* own = gameObject().GetComponent<RectTransform>();
  if (!own) return;
  const Rect at = own->GetWorldRect();
  // The list's buttons hold this checked reference instead of a bare pointer, since a listener can
  // destroy the drop-down.
  const Ref<Dropdown> self(this);

  GameObject& root =
      gameObject().engine().CreateObject(gameObject().name + " List", *gameObject().scene());
  list_ = Ref<GameObject>(&root);
  Canvas& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = kListSortingOrder;
  // Sharing the host's scaling keeps itemHeight and the caption's font size at the same size on
  // screen in the list.
  if (const Canvas* host = own->canvas()) {
    canvas.referenceResolution = host->referenceResolution;
    canvas.matchWidthOrHeight = host->matchWidthOrHeight;
  }
  // Must follow the copy above, because the factor depends on both copied fields.
  const float scale = canvas.scaleFactor();

  // Behind the list: a tap anywhere else closes it.
  GameObject& blocker = MakeChild(root, "Blocker");
  Stretch(blocker);
  // Fully transparent, yet still a tap target; being created before the panel, it lies behind it.
  blocker.AddComponent<Image>().color = glm::vec4(0.0f);
  Button& close = blocker.AddComponent<Button>();
  close.transition = Transition::None;
  close.onClick.AddListener([self] {
    if (self) self->Hide();
  });

  // The list hangs below the drop-down, or sits above it when the screen ends first.
  const float height = itemHeight * static_cast<float>(options.size());
  GameObject& panel = MakeChild(root, "Panel");
  RectTransform& panelRect = panel.AddComponent<RectTransform>();
  panelRect.anchorMin = panelRect.anchorMax = glm::vec2(0.0f);
  // World rects are in screen pixels and the height is in canvas units. Five options of 40 units
  // at scale 2 need 400 pixels, so a drop-down whose bottom edge is at 300 opens its list upwards.
  const bool below = at.min.y - height * scale >= 0.0f;
  // The pivot is the corner that touches the drop-down: top left when hanging below, bottom left
  // when sitting above.
  panelRect.pivot = below ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, 0.0f);
  panelRect.anchoredPosition = glm::vec2(at.min.x, below ? at.min.y : at.max.y) / scale;
  panelRect.sizeDelta = glm::vec2(at.width() / scale, height);
  panel.AddComponent<Image>().color = kListColor;

  const int fontSize = captionText ? captionText->fontSize : 14;
  for (std::size_t i = 0; i < options.size(); ++i) {
    const int index = static_cast<int>(i);
    GameObject& item = MakeChild(panel, "Item " + std::to_string(i) + ": " + options[i]);
    RectTransform& itemRect = item.AddComponent<RectTransform>();
    itemRect.anchorMin = glm::vec2(0.0f, 1.0f);
    itemRect.anchorMax = glm::vec2(1.0f, 1.0f);
    itemRect.pivot = glm::vec2(0.5f, 1.0f);
    // Items are placed down from the panel's top edge: with a height of 40, item 2 sits at -80.
    itemRect.anchoredPosition = glm::vec2(0.0f, -itemHeight * static_cast<float>(i));
    itemRect.sizeDelta = glm::vec2(0.0f, itemHeight);
    item.AddComponent<Image>().color = index == value_ ? kChosenItemColor : kListColor;
    Button& choose = item.AddComponent<Button>();
    choose.onClick.AddListener([self, index] {
      if (self) self->SetValue(index);
      if (self) self->Hide();  // the change listeners may have destroyed the drop-down
    });

    GameObject& label = MakeChild(item, "Item Label");
    Stretch(label, glm::vec2(10.0f, 0.0f));
    Text& text = label.AddComponent<Text>();
    text.text = options[i];
    text.fontSize = fontSize;
    text.alignment = TextAnchor::MiddleLeft;
    text.color = kItemTextColor;
    // Leaves taps to the item's image behind the label.
    text.raycastTarget = false;
  }
}

bool Dropdown::IsExpanded() const {
  return static_cast<bool>(list_);
}

GameObject* Dropdown::listObject() const {
  return list_.Get();
}

void Dropdown::Hide() {
  // Does nothing when the list is closed, so OnDisable and OnDestroy can both call it.
  if (GameObject* root = list_.Get()) root->engine().Destroy(*root);
  list_.Reset();
}

}  // namespace Platform
