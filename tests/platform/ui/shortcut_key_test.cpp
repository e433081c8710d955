// Return and Escape tap the buttons marked with them, fed from the window's keyboard state.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/input/input_state.h"
#include "platform/ui/input_field.h"
#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

// A play screen: a pause button in the corner, and a pause panel over the middle (hidden at
// first) holding resume and play buttons; a text field; and a blank overlay canvas on top
// (hidden at first) like a fade's.
class ShortcutKeyTest : public UiTest {
 protected:
  ShortcutKeyTest() {
    GameObject& canvas = MakeCanvas();
    Mark(MakeButton(canvas, "PauseButton", {{1100, 600}, {1200, 700}}), KeyCode::Escape);
    panel = &MakeRect(canvas, "PauseScreen", {{340, 150}, {940, 570}});
    panel->AddComponent<Image>();
    resume = &Mark(MakeButton(*panel, "ResumeButton", {{200, 250}, {400, 310}}), KeyCode::Escape);
    Mark(MakeButton(*panel, "PlayButton", {{200, 100}, {400, 160}}), KeyCode::Return);
    panel->SetActive(false);
    field = &MakeRect(canvas, "Field", {{0, 0}, {200, 40}}).AddComponent<InputField>();
    overlay = &MakeCanvas("Fader", 100);
    MakeImage(*overlay, "Overlay", {{0, 0}, {1280, 720}});
    overlay->SetActive(false);
  }

  Button& Mark(Button& button, KeyCode key) {
    button.shortcutKey = key;
    const std::string name = button.gameObject().name;
    button.onClick.AddListener([this, name] { ++clicks[name]; });
    return button;
  }
  // One frame of the window's keyboard and mouse, as the renderer feeds it.
  void Feed(const std::function<void(InputState&)>& change) {
    keys.BeginFrame();
    change(keys);
    ui().FeedFrom(keys);
    Step();
  }

  // Open to the cases' set-up functions.
 public:
  GameObject* panel = nullptr;
  GameObject* overlay = nullptr;
  Button* resume = nullptr;
  InputField* field = nullptr;
  std::map<std::string, int> clicks;
  InputState keys;
};

TEST_F(ShortcutKeyTest, TheKeyTapsTheTopmostReachableButtonMarkedWithIt) {
  struct Case {
    const char* what;
    std::function<void(ShortcutKeyTest&)> setup;
    KeyCode key;
    const char* clicked;  // null: no button
  };
  const Case cases[] = {
      {"in play", [](ShortcutKeyTest&) {}, KeyCode::Escape, "PauseButton"},
      {"nothing marked with Return in play", [](ShortcutKeyTest&) {}, KeyCode::Return, nullptr},
      {"the panel in front answers before the corner button",
       [](ShortcutKeyTest& t) { t.panel->SetActive(true); }, KeyCode::Escape, "ResumeButton"},
      {"the panel's main button", [](ShortcutKeyTest& t) { t.panel->SetActive(true); },
       KeyCode::Return, "PlayButton"},
      {"a button that takes no taps is passed over",
       [](ShortcutKeyTest& t) {
         t.panel->SetActive(true);
         t.resume->interactable = false;
       },
       KeyCode::Escape, "PauseButton"},
      {"under a blocking overlay no button answers",
       [](ShortcutKeyTest& t) { t.overlay->SetActive(true); }, KeyCode::Escape, nullptr},
      {"while the cursor is locked Escape is the look's",
       [](ShortcutKeyTest& t) { t.keys.SetCursorLocked(true); }, KeyCode::Escape, nullptr},
      {"a locked cursor leaves Return to the UI",
       [](ShortcutKeyTest& t) {
         t.panel->SetActive(true);
         t.keys.SetCursorLocked(true);
       },
       KeyCode::Return, "PlayButton"},
      {"a text field being edited takes the key",
       [](ShortcutKeyTest& t) {
         t.panel->SetActive(true);
         t.field->ActivateInputField();
       },
       KeyCode::Return, nullptr},
      {"other keys tap nothing", [](ShortcutKeyTest&) {}, KeyCode::Space, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShortcutKeyTest& t = *this;
    panel->SetActive(false);
    overlay->SetActive(false);
    resume->interactable = true;
    keys.SetCursorLocked(false);
    ui().ClearFocus();
    clicks.clear();
    Step();
    c.setup(t);
    Step();
    const bool editing = ui().focused() != nullptr;
    Feed([&](InputState& input) { input.PressKey(c.key); });
    Feed([&](InputState& input) { input.ReleaseKey(c.key); });
    std::map<std::string, int> expected;
    if (c.clicked) expected[c.clicked] = 1;
    EXPECT_EQ(clicks, expected);
    // An edit ends with the key, and that is all the key does.
    if (editing) {
      EXPECT_EQ(ui().focused(), nullptr);
    }
  }
}

TEST_F(ShortcutKeyTest, TheLockedCursorDoesNotClickButLetsGoOfAPress) {
  Button& pause = *UiInput::FindButtonByName(engine(), "PauseButton");
  const glm::vec2 at = CenterOf(pause);
  // Locked, a click where the hidden cursor rests reaches no button.
  Feed([&](InputState& input) {
    input.SetCursorLocked(true);
    input.MoveMouse(at, {0, 0});
    input.PressMouseButton(MouseButton::Left);
  });
  EXPECT_FALSE(pause.isPressed());
  Feed([](InputState& input) { input.ReleaseMouseButton(MouseButton::Left); });
  EXPECT_TRUE(clicks.empty());
  // Nor does it highlight what it passes over; freed, it does.
  Feed([&](InputState& input) { input.MoveMouse(at + glm::vec2(1, 1), {1, 1}); });
  EXPECT_FALSE(pause.isHighlighted());
  Feed([&](InputState& input) {
    input.SetCursorLocked(false);
    input.MoveMouse(at, {-1, -1});
  });
  EXPECT_TRUE(pause.isHighlighted());

  // A press made before the lock is let go when the button comes up under it.
  Feed([](InputState& input) { input.PressMouseButton(MouseButton::Left); });
  EXPECT_TRUE(pause.isPressed());
  Feed([](InputState& input) {
    input.SetCursorLocked(true);
    input.ReleaseMouseButton(MouseButton::Left);
  });
  EXPECT_FALSE(pause.isPressed());
  EXPECT_EQ(clicks["PauseButton"], 1);
}

}  // namespace
}  // namespace Platform::Testing
