// When the desktop mapping locks the cursor for looking, and when it lets it go.

#include <gtest/gtest.h>

#include <functional>

#include "input_fixture.h"
#include "platform/input/desktop_touch_input.h"

namespace Platform::Testing {
namespace {

// The touch screen with a pause panel that can cover the middle of the view.
class CursorLockTest : public TouchTest {
 public:
  using TouchTest::ButtonNamed;
  using TouchTest::pad;
  // `UseInputState` makes the mapping read `keys` instead of a window, so the tests decide exactly
  // what each frame sees.
  CursorLockTest() : desktop(engine().System<DesktopTouchInput>()) {
    desktop.UseInputState(&keys);
    panel = &MakeRect(*engine().Find("Canvas"), "PauseScreen", {{400, 200}, {900, 520}});
    panel->AddComponent<Image>();
    // The panel starts switched off, so the look pad is in the middle until a case brings the
    // panel up.
    panel->SetActive(false);
  }
  template <class Change>
  void Frame(Change change) {
    // `BeginFrame` drops the previous frame's motion and taps but keeps held keys. It has to come
    // before `change`, or it would wipe the new input, and `Step` comes last so that the engine
    // reads the finished state.
    keys.BeginFrame();
    change(keys);
    Step();
  }
  void ClickAt(glm::vec2 point, MouseButton button = MouseButton::Left) {
    Frame([&](InputState& input) {
      input.MoveMouse(point, {0, 0});
      input.PressMouseButton(button);
    });
    // The release gets a frame of its own, so the engine sees the press first and the next click
    // counts as a new one.
    Frame([&](InputState& input) { input.ReleaseMouseButton(button); });
  }
  // The cases share one fixture, so each has to start unlocked, with the panel off and the pad on.
  // The closing frame lets the engine take in that state without any input.
  void Reset() {
    desktop.SetCursorLocked(false);
    panel->SetActive(false);
    pad->gameObject().SetActive(true);
    Frame([](InputState&) {});
  }

  InputState keys;
  DesktopTouchInput& desktop;
  GameObject* panel = nullptr;
};

TEST_F(CursorLockTest, AClickOnTheViewLocksOnlyWhileTheLookPadIsInTheMiddle) {
  struct Case {
    const char* what;
    std::function<void(CursorLockTest&)> act;
    bool locked;
  };
  const Case cases[] = {
      {"a click on the look pad",
       [](CursorLockTest& t) {
         t.ClickAt({1000, 100});
       },
       true},
      {"a click on no UI",
       [](CursorLockTest& t) {
         t.ClickAt({400, 300});
       },
       true},
      {"a click on a button", [](CursorLockTest& t) { t.ClickAt(CentreOf(t.ButtonNamed("Jump"))); },
       false},
      {"a click on the stick", [](CursorLockTest& t) { t.ClickAt(kStickCentre); }, false},
      {"a right click",
       [](CursorLockTest& t) {
         t.ClickAt({1000, 100}, MouseButton::Right);
       },
       false},
      {"a panel covers the middle",
       [](CursorLockTest& t) {
         t.panel->SetActive(true);
         // This point locks the cursor in the first case. Only the panel differs here, so what
         // lies in the middle of the view decides, not just what was clicked.
         t.ClickAt({1000, 100});
       },
       false},
      {"no look pad",
       [](CursorLockTest& t) {
         t.pad->gameObject().SetActive(false);
         // The same click locks the cursor while the look pad is on.
         t.ClickAt({400, 300});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    c.act(*this);
    EXPECT_EQ(desktop.cursorLocked(), c.locked);
  }
}

TEST_F(CursorLockTest, OnlyMotionMadeWhileLockedLooks) {
  // The move that brings the pointer to the click comes in the click's frame: it does not look.
  Frame([](InputState& input) {
    input.MoveMouse({1000, 100}, {-270, 310});
    input.PressMouseButton(MouseButton::Left);
  });
  ASSERT_TRUE(desktop.cursorLocked());
  EXPECT_EQ(pad->GetAxis(), glm::vec2(0.0f));
  Frame([](InputState& input) {
    // The button goes up in the very frame whose motion is expected to look: the lock outlasts the
    // click that took it.
    input.ReleaseMouseButton(MouseButton::Left);
    input.MoveMouse({1000, 100}, {12, -3});
  });
  EXPECT_EQ(pad->GetAxis(), glm::vec2(12, -3));
  // Nor does the motion of the frame that frees it.
  Frame([](InputState& input) {
    input.PressKey(KeyCode::Escape);
    input.MoveMouse({1000, 100}, {40, 0});
  });
  EXPECT_FALSE(desktop.cursorLocked());
  EXPECT_EQ(pad->GetAxis(), glm::vec2(0.0f));
}

TEST_F(CursorLockTest, TheLockEndsOnEscapeOrWhenTheViewIsCovered) {
  struct Case {
    const char* what;
    std::function<void(CursorLockTest&)> act;
    // The state expected after `act`, which always starts with the cursor locked.
    bool locked;
  };
  const Case cases[] = {
      {"another frame", [](CursorLockTest& t) { t.Frame([](InputState&) {}); }, true},
      {"other keys",
       [](CursorLockTest& t) { t.Frame([](InputState& input) { input.PressKey(KeyCode::W); }); },
       true},
      {"Escape",
       [](CursorLockTest& t) {
         t.Frame([](InputState& input) { input.PressKey(KeyCode::Escape); });
       },
       false},
      {"a panel opens over the middle",
       [](CursorLockTest& t) {
         t.panel->SetActive(true);
         // No click is needed: an idle frame is enough for the mapping to notice the panel and let
         // the cursor go.
         t.Frame([](InputState&) {});
       },
       false},
      {"the look pad goes",
       [](CursorLockTest& t) {
         t.pad->gameObject().SetActive(false);
         t.Frame([](InputState&) {});
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    ClickAt({1000, 100});
    // Without this check the cases that expect no lock would pass even if the click had never
    // locked the cursor.
    ASSERT_TRUE(desktop.cursorLocked());
    c.act(*this);
    EXPECT_EQ(desktop.cursorLocked(), c.locked);
    // `Reset` does not touch held keys, so the Escape or W pressed by one case would otherwise
    // still be down in the next.
    keys.ReleaseAll();
  }
}

}  // namespace
}  // namespace Platform::Testing
