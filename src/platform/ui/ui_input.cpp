/*
 * Queues pointer, wheel and keyboard events and delivers them in OnInput, where a press is
 * hit-tested, remembered per pointer id, and settled by the release as a click or by movement as a
 * scroll. Hit tests run at delivery, so an event early in a batch can change what a later one
 * hits. Widgets are held through Ref handles across callbacks, because a callback may destroy
 * them. Presses, text and keys share one focused widget, which decides where typing goes and
 * whether Return and Escape end an edit or tap a shortcut.
 */
#include "platform/ui/ui_input.h"

#include <algorithm>

#include "platform/input/input_state.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace Platform {

namespace {

// The nearest enabled T on the object or above it.
template <class T>
T* NearestAbove(const GameObject& object) {
  // A disabled T does not end the search: for a disabled button inside an enabled one, the outer
  // button is returned.
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    for (T* found : t->gameObject().GetComponents<T>()) {
      if (found->isActiveAndEnabled()) return found;
    }
  }
  return nullptr;
}

}  // namespace

UiInput::UiInput(Engine& engine) : engine_(engine) {
  // Click handlers often start tweens. Made here, the tween system exists before the engine
  // walks its systems, rather than being added to that list while it is being walked.
  engine_.System<TweenSystem>();
}

// ---- Feeding events ----

void UiInput::PointerDown(glm::vec2 screenPoint, int pointerId) {
  queue_.push_back({EventKind::Down, pointerId, screenPoint});
}

void UiInput::PointerMove(glm::vec2 screenPoint, int pointerId) {
  queue_.push_back({EventKind::Move, pointerId, screenPoint});
}

void UiInput::PointerUp(glm::vec2 screenPoint, int pointerId) {
  queue_.push_back({EventKind::Up, pointerId, screenPoint});
}

void UiInput::Wheel(glm::vec2 screenPoint, glm::vec2 steps) {
  QueuedEvent event{EventKind::Wheel, kMousePointer, screenPoint};
  event.steps = steps;
  queue_.push_back(std::move(event));
}

void UiInput::TextInput(std::string utf8) {
  QueuedEvent event{EventKind::Text};
  event.text = std::move(utf8);
  queue_.push_back(std::move(event));
}

void UiInput::KeyDown(UiKey key) {
  QueuedEvent event{EventKind::Key};
  event.key = key;
  queue_.push_back(std::move(event));
}

void UiInput::FeedFrom(const InputState& input) {
  const glm::vec2 mouse = input.mousePosition();
  const bool locked = input.cursorLocked();
  // lastMouse_ is updated even while the cursor is locked, so unlocking it at the same position
  // queues no move.
  if (mouse != lastMouse_ && !locked) PointerMove(mouse);
  lastMouse_ = mouse;
  // The lock holds back presses but not releases, so a widget pressed before the lock is still let
  // go.
  const bool pressed = input.IsMouseButtonPressed(MouseButton::Left) && !locked;
  const bool released = input.IsMouseButtonReleased(MouseButton::Left);
  const bool down = input.IsMouseButtonDown(MouseButton::Left);
  // Both edges in one frame: a quick click if the button is up now, else a release and press.
  if (pressed && released && !down) {
    // The press has to go first: HandleUp returns early for a pointer that is not down, and no
    // click would follow.
    PointerDown(mouse);
    PointerUp(mouse);
  } else {
    // The release goes first because it ends the earlier press; queued second, it would end the
    // new one.
    if (released) PointerUp(mouse);
    if (pressed) PointerDown(mouse);
  }
  if (input.mouseScrollDelta() != glm::vec2(0.0f) && !locked) {
    Wheel(mouse, input.mouseScrollDelta());
  }
  if (!input.inputString().empty()) TextInput(input.inputString());
  if (input.IsKeyPressed(KeyCode::Backspace)) KeyDown(UiKey::Backspace);
  if (input.IsKeyPressed(KeyCode::Return)) KeyDown(UiKey::Return);
  if (input.IsKeyPressed(KeyCode::Escape) && !locked) KeyDown(UiKey::Escape);
}

// ---- Helpers ----

void UiInput::Tap(glm::vec2 screenPoint) {
  // Both events sit in the same batch, and HandleUp removes the kTapPointer entry once the tap is
  // over.
  PointerDown(screenPoint, kTapPointer);
  PointerUp(screenPoint, kTapPointer);
}

Button* UiInput::FindButtonByName(const Engine& engine, std::string_view name) {
  for (Button* button : engine.FindObjectsOfType<Button>()) {
    if (button->gameObject().name == name && button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

Button* UiInput::ShortcutButton(KeyCode key) const {
  if (key == KeyCode::None) return nullptr;
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder(engine_);
  // Topmost first, so the first button to pass all the tests is the one in front. A button with
  // several graphics can come up more than once, which only repeats the tests.
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    const std::vector<Graphic*> graphics = (*canvas)->GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Button* button = NearestAbove<Button>((*it)->gameObject());
      if (!button || button->shortcutKey != key || !button->IsInteractable()) continue;
      const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
      // The hit test must lead back to this very button. A panel over its centre, or another
      // selectable nested there, gives a different result and the search goes on.
      if (rect && SelectableAt(rect->GetWorldRect().center()) == button) return button;
    }
  }
  return nullptr;
}

bool UiInput::TapButton(std::string_view name) {
  const Button* button = FindButtonByName(engine_, name);
  return button && TapCentreOf(*button);
}

bool UiInput::TapCentreOf(const Component& element) {
  const RectTransform* rect = element.gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  Tap(rect->GetWorldRect().center());
  return true;
}

bool UiInput::IsUncovered(const Component& element) const {
  const RectTransform* rect = element.gameObject().GetComponent<RectTransform>();
  if (!rect) return false;
  // Raycast passes over graphics that are not raycast targets, so a decoration drawn over the
  // centre does not count as cover.
  const Graphic* top = Raycast(rect->GetWorldRect().center());
  if (!top) return false;
  const Transform& hit = top->transform();
  return &hit == &element.transform() || hit.IsChildOf(element.transform());
}

// ---- Queries ----

Graphic* UiInput::Raycast(glm::vec2 screenPoint) const {
  const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder(engine_);
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    const std::vector<Graphic*> graphics = (*canvas)->GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Graphic* graphic = *it;
      // Failing one of these tests does not end the search: the point falls through to whatever is
      // drawn beneath.
      if (!graphic->raycastTarget) continue;
      const RectTransform* rect = graphic->rectTransform();
      // The whole rect counts, not the drawn pixels, so transparent parts of an image take the
      // press too.
      if (!rect || !rect->GetWorldRect().Contains(screenPoint)) continue;
      const GameObject& object = graphic->gameObject();
      if (!CanvasGroup::BlocksRaycastsAt(object)) continue;
      if (!RectMask::IsVisibleAt(object, screenPoint)) continue;
      return graphic;
    }
  }
  return nullptr;
}

void UiInput::Focus(Selectable* selectable) {
  // Focusing the current holder again changes nothing, so its OnBlur and OnFocus do not run.
  if (focused_.Get() == selectable) return;
  // Taken as a handle before ClearFocus, whose listeners may destroy the widget about to gain the
  // focus; it is tested again afterwards.
  const Ref<Selectable> next(selectable);
  ClearFocus();  // the old field's end-edit listeners run here
  // Null, or a widget that takes no focus, leaves nothing focused: the old edit has already ended.
  if (!next || !next->AcceptsFocus()) return;
  focused_ = next;
  next->OnFocus();
}

void UiInput::ClearFocus() {
  Ref<Selectable> old = focused_;
  // Emptied before OnBlur, so a listener that asks finds no focus and a nested ClearFocus does
  // nothing.
  focused_.Reset();
  if (Selectable* s = old.Get()) s->OnBlur();
}

float UiInput::DragThreshold() const {
  // Never below 10 pixels: 192 dpi gives 10 * 2 = 20, while 72 dpi still gives 10.
  return 10.0f * std::max(1.0f, engine_.display().dpi / 96.0f);
}

// ---- Delivery ----

void UiInput::OnInput() {
  // Events fed while these are handled (a click handler tapping again) wait for the next frame.
  std::vector<QueuedEvent> events;
  // The swap leaves queue_ empty, so handlers can add to it without moving the elements this loop
  // walks.
  events.swap(queue_);
  for (const QueuedEvent& event : events) {
    switch (event.kind) {
      case EventKind::Down:
        HandleDown(event.pointerId, event.point);
        break;
      case EventKind::Move:
        HandleMove(event.pointerId, event.point);
        break;
      case EventKind::Up:
        HandleUp(event.pointerId, event.point);
        break;
      case EventKind::Wheel:
        HandleWheel(event.point, event.steps);
        break;
      case EventKind::Text:
        // Text typed while nothing has the focus is dropped.
        if (Selectable* s = focused_.Get()) s->OnTextInput(event.text);
        break;
      case EventKind::Key:
        // The focus is read per event: of two Returns in one batch, the first ends the edit and
        // the second may tap a shortcut.
        if (event.key == UiKey::Backspace) {
          if (Selectable* s = focused_.Get()) s->OnKey(event.key);
        } else if (focused_) {
          ClearFocus();
        } else {
          PressShortcut(event.key);
        }
        break;
    }
  }
}

UiInput::Pointer& UiInput::PointerFor(int pointerId) {
  for (Pointer& p : pointers_) {
    if (p.id == pointerId) return p;
  }
  // Adding an entry can move the others, so a Pointer& from an earlier call must not be used after
  // this.
  pointers_.push_back(Pointer{pointerId});
  return pointers_.back();
}

// Null has two meanings here: no graphic at the point, or one with no enabled Selectable on it or
// above it.
Selectable* UiInput::SelectableAt(glm::vec2 point) const {
  const Graphic* hit = Raycast(point);
  return hit ? NearestAbove<Selectable>(hit->gameObject()) : nullptr;
}

void UiInput::HandleDown(int pointerId, glm::vec2 point) {
  Pointer& pointer = PointerFor(pointerId);
  pointer = Pointer{pointerId, true, point};
  const Graphic* hit = Raycast(point);
  const Ref<Selectable> target(hit ? NearestAbove<Selectable>(hit->gameObject()) : nullptr);
  if (hit && (!target || !target->HandlesDrag())) {
    pointer.scrollCandidate = Ref<ScrollRect>(NearestAbove<ScrollRect>(hit->gameObject()));
  }
  // A press elsewhere ends the edit (whose listeners may change the scene: hold handles only).
  if (focused_ && focused_ != target) ClearFocus();
  // A plain graphic with no selectable above it still keeps the press from the scene. From here
  // hit is only tested for null, since the listeners of ClearFocus may have destroyed what it
  // points to.
  const bool reachesScene = !hit || (target && target->LetsPressThrough());
  // A target that is not interactable is not recorded, so its release gives no click, though a
  // scroll can still start from it.
  if (target && target->IsInteractable()) {
    pointer.pressed = target;
    target->SetPointerState(target->hovered_, true);
    target->OnPointerDown(point);
  }
  if (reachesScene) onScenePress.Invoke(pointerId, point);
}

void UiInput::HandleMove(int pointerId, glm::vec2 point) {
  Pointer& pointer = PointerFor(pointerId);
  // Hover belongs to the mouse alone and stays as it was while the button is held.
  if (pointerId == kMousePointer && !pointer.down) UpdateHover(point);
  if (!pointer.down) return;
  if (ScrollRect* scroll = pointer.scrolling.Get()) {
    scroll->Drag(point);
    return;
  }
  Selectable* pressed = pointer.pressed.Get();
  // A widget that handles drags keeps the pointer even when it is not interactable: it then gets
  // no drag, and nothing scrolls either.
  if (pressed && pressed->HandlesDrag()) {
    if (pressed->IsInteractable()) pressed->OnPointerDrag(point);
    return;
  }
  ScrollRect* candidate = pointer.scrollCandidate.Get();
  // Measured from the press point, so small moves add up. With a threshold of 10, going from (100,
  // 100) to (106, 108) covers exactly 10 pixels and starts the scroll.
  if (!candidate || glm::distance(point, pointer.pressPoint) < DragThreshold()) return;
  // The press becomes a scroll: the pressed widget lets go without a click.
  pointer.pressed.Reset();
  if (pressed) {
    pressed->SetPointerState(pressed->hovered_, false);
    pressed->OnPointerUp(point);
  }
  pointer.scrolling = Ref<ScrollRect>(candidate);
  // Beginning at the press point hands the scroll rect the travel made before the threshold was
  // reached.
  candidate->BeginDrag(pointer.pressPoint);
  candidate->Drag(point);
}

void UiInput::HandleUp(int pointerId, glm::vec2 point) {
  // The world hears every release: its press may have come while the cursor was locked.
  onPointerRelease.Invoke(pointerId, point);
  Pointer& pointer = PointerFor(pointerId);
  if (!pointer.down) return;
  // Copied out because the entry is reset before the callbacks run, and the erase that follows may
  // leave the pointer reference dangling.
  const Ref<Selectable> pressed = pointer.pressed;
  const Ref<ScrollRect> scrolling = pointer.scrolling;
  pointer = Pointer{pointerId};
  std::erase_if(pointers_, [](const Pointer& p) { return p.id == kTapPointer; });

  if (ScrollRect* scroll = scrolling.Get()) {
    // A release may come without a move to its point, so this last step is applied before the drag
    // ends.
    scroll->Drag(point);
    scroll->EndDrag();
  }
  Selectable* target = pressed.Get();
  if (!target) return;
  target->SetPointerState(target->hovered_, false);
  target->OnPointerUp(point);
  // The handle is empty if OnPointerUp destroyed the widget. Sliding off it before letting go
  // fails the second test and cancels the click.
  if (!pressed || SelectableAt(point) != target || !target->IsInteractable()) return;
  if (target->AcceptsFocus()) Focus(target);
  // Focus may have run another field's end-edit listeners, so the handle is tested once more.
  if (pressed) target->OnPointerClick();
}

void UiInput::HandleWheel(glm::vec2 point, glm::vec2 steps) {
  const Graphic* hit = Raycast(point);
  if (!hit) return;
  // No press is needed, and with nested scroll rects only the nearest enabled one moves.
  if (ScrollRect* scroll = NearestAbove<ScrollRect>(hit->gameObject())) scroll->Scroll(steps);
}

void UiInput::PressShortcut(UiKey key) {
  // OnInput sends Backspace elsewhere, so a key other than Return is taken as Escape.
  const Button* button = ShortcutButton(key == UiKey::Return ? KeyCode::Return : KeyCode::Escape);
  // ShortcutButton returns only buttons that have a RectTransform, which the unchecked lookup
  // below relies on.
  if (!button) return;
  // A tap on its centre, so it looks pressed and clicks exactly as under a finger.
  const glm::vec2 centre =
      button->gameObject().GetComponent<RectTransform>()->GetWorldRect().center();
  // Handled at once instead of queued, so the press meets the same scene that ShortcutButton has
  // just tested.
  HandleDown(kTapPointer, centre);
  HandleUp(kTapPointer, centre);
}

void UiInput::UpdateHover(glm::vec2 point) {
  Selectable* now = SelectableAt(point);
  Selectable* before = hovered_.Get();
  if (now == before) return;
  // Only the hover flag changes; the pressed flag is passed back as it stands, so a widget held by
  // a touch still looks pressed.
  if (before) before->SetPointerState(false, before->pressed_);
  hovered_ = Ref<Selectable>(now);
  if (now) now->SetPointerState(true, now->pressed_);
}

}  // namespace Platform
