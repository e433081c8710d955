#pragma once
// Pointer, wheel and keyboard input for the UI, and the hit test. The window (or a test, or
// the player bot) feeds events in screen pixels (origin bottom left, y up); they are queued
// and delivered in the engine's input phase, in the order given:
//
//   auto& ui = engine.System<UiInput>();
//   ui.PointerDown({640, 360});  ui.PointerUp({640, 360});   // a click, next frame
//   ui.Tap({640, 360});                                        // the same in one call
//   ui.TapButton("PlayButton");  // taps the centre of that button; what covers it gets the tap
//
// A press goes to the topmost raycast target under the pointer: root canvases by sortingOrder,
// then later siblings and deeper children on top; only enabled graphics on active objects,
// inside their RectMasks, and not under a canvas group that lets raycasts through. The nearest
// Selectable above that graphic gets the press (and clicks if the release is over it too) when
// it is interactable; a non-interactable one swallows it. Sliders follow the drag; elsewhere a
// press that moves past the drag threshold scrolls the nearest ScrollRect instead.
//
// Return and Escape end the edit of a focused text field; otherwise they tap the button whose
// shortcutKey they are, the one drawn topmost among those a tap on their centre would reach
// (so the panel in front answers, and a covered button does not). While the cursor is locked
// for looking, the mouse does not reach the UI (a release still does) and Escape is the look's.

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/input/input_state.h"
#include "platform/ui/selectable.h"

namespace Platform {

class Button;
class Graphic;
class ScrollRect;

class UiInput final : public EngineSystem {
 public:
  // The mouse, and the pointer Tap uses (so a tap never disturbs a held mouse button).
  static constexpr int kMousePointer = 0;
  static constexpr int kTapPointer = -1;

  explicit UiInput(Engine& engine);

  // ---- Feeding events (queued for the next input phase) ----
  // Touches pass their finger's id; the mouse is kMousePointer.
  void PointerDown(glm::vec2 screenPoint, int pointerId = kMousePointer);
  void PointerMove(glm::vec2 screenPoint, int pointerId = kMousePointer);
  void PointerUp(glm::vec2 screenPoint, int pointerId = kMousePointer);
  // Wheel steps at a point; y > 0 scrolls away from the user.
  void Wheel(glm::vec2 screenPoint, glm::vec2 steps);
  // Typed text (UTF-8) and editing keys, for the focused text field.
  void TextInput(std::string utf8);
  void KeyDown(UiKey key);
  // Turns one frame of the window's mouse and keyboard state into the events above.
  void FeedFrom(const InputState& input);

  // ---- Helpers for tests and the player bot ----
  // A press and release at one point, delivered together in the next input phase.
  void Tap(glm::vec2 screenPoint);
  // The button that `key` taps now (see above); null when none.
  Button* ShortcutButton(KeyCode key) const;
  // The first active, enabled Button on an object of that name; null when none.
  static Button* FindButtonByName(const Engine& engine, std::string_view name);
  // Taps the centre of that button. False (and no tap) when there is no such button; true
  // says only that the tap was queued: whatever covers the button decides what it hits.
  bool TapButton(std::string_view name);
  // Taps the centre of a UI element's rect; false (and no tap) when it has no RectTransform.
  bool TapCentreOf(const Component& element);
  // True when a finger on the centre of the element would land on it or on one of its
  // children: it is shown and nothing covers it.
  bool IsUncovered(const Component& element) const;

  // ---- Queries ----
  // The topmost raycast target at the point now; null when the point is over no UI.
  Graphic* Raycast(glm::vec2 screenPoint) const;
  bool IsPointerOverUi(glm::vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
  // The widget with the keyboard (a text field), and whether the on-screen keyboard is wanted.
  Selectable* focused() const { return focused_.Get(); }
  bool WantsTextInput() const { return focused_.Get() != nullptr; }
  void Focus(Selectable* selectable);
  void ClearFocus();
  // Screen pixels a press must move to become a scroll: 10 at 96 dpi, more on dense screens.
  float DragThreshold() const;

  void OnInput() override;

  // ---- For the scene pointer ----
  // A press no UI element took, or one on a control that lets presses through (pointer id,
  // screen point); and every pointer's release, taken or not.
  Event<int, glm::vec2> onScenePress;
  Event<int, glm::vec2> onPointerRelease;

 private:
  enum class EventKind { Down, Move, Up, Wheel, Text, Key };
  struct QueuedEvent {
    EventKind kind;
    int pointerId = kMousePointer;
    glm::vec2 point{0.0f};
    glm::vec2 steps{0.0f};
    std::string text;
    UiKey key = UiKey::Return;
  };
  struct Pointer {
    int id = kMousePointer;
    bool down = false;
    glm::vec2 pressPoint{0.0f};
    Ref<Selectable> pressed;          // clicks when released over it
    Ref<ScrollRect> scrollCandidate;  // takes over once the press moves far enough
    Ref<ScrollRect> scrolling;
  };

  void HandleDown(int pointerId, glm::vec2 point);
  void HandleMove(int pointerId, glm::vec2 point);
  void HandleUp(int pointerId, glm::vec2 point);
  void HandleWheel(glm::vec2 point, glm::vec2 steps);
  void UpdateHover(glm::vec2 point);
  void PressShortcut(UiKey key);
  Pointer& PointerFor(int pointerId);
  Selectable* SelectableAt(glm::vec2 point) const;

  Engine& engine_;
  std::vector<QueuedEvent> queue_;
  std::vector<Pointer> pointers_;
  Ref<Selectable> hovered_;
  Ref<Selectable> focused_;
  glm::vec2 lastMouse_{-1.0f};
};

}  // namespace Platform
