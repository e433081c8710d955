/*
 * Checks the toast that NotificationSystem::ShowToast puts on screen, from loading its template to
 * hiding it again. The first call creates one toast from the prefab, and later calls reuse it
 * through Brisk_NotificationToast::Instance with a new text, colour and place. An animator then
 * opens the panel, holds it and closes it on real time, so the tests step the simulated clock and
 * read the animator state and the panel's scale. The fixture has to register the component types
 * and copy the template files before the first toast is shown.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../framework_fixture.h"
#include "framework/framework_types.h"
#include "framework/notifications/brisk_notification_toast.h"
#include "framework/notifications/notification_system.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/reflect/type_info.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shared/shared_types.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_NotificationToast;
using Controllers::NotificationSystem;
using Generic::NotificationPosition;
using Generic::NotificationType;

// Counting this line tells how often the template was loaded, and so whether a toast was reused.
constexpr const char* kLoaded = "[Info] Briskwork: Notification Toast Loaded";
constexpr const char* kMissing =
    "[Error] Briskwork: Notification Toast prefab not found at path: Prefabs/NotificationToast";

// The toast made from the shipped template and its animation, on the simulated clock.
class NotificationToastTest : public FrameworkTest {
 protected:
  NotificationToastTest() {
    // The template is data that names its components, so their types have to be registered before
    // it is loaded.
    Shared::RegisterSharedTypes();
    RegisterFrameworkTypes();
    Platform::RegisterType<Platform::RectTransform>();
    Platform::RegisterType<Platform::Canvas>();
    Platform::RegisterType<Platform::Graphic>();
    Platform::RegisterType<Platform::Image>();
    Platform::RegisterType<Platform::Text>();
    Platform::RegisterType<Platform::Animator>();
    for (const char* file :
         {"Prefabs/NotificationToast.json", "Animators/NotificationToast.json"}) {
      const std::filesystem::path target = engine().assetsFolder() / "Resources" / file;
      std::filesystem::create_directories(target.parent_path());
      // copy_file without an overwrite option fails if the target exists, so each test needs an
      // assets folder that doesn't hold these files yet.
      std::filesystem::copy_file(std::filesystem::path(THIEF_ASSETS_DIR) / "Resources" / file,
                                 target);
    }
    // The canvas is static and outlasts a test. Clearing it keeps a new toast from being attached
    // to a canvas of an earlier engine.
    NotificationSystem::_canvas = {};
  }

  // Call it only after a ShowToast that found its template, since before that there is no instance
  // to return.
  Brisk_NotificationToast& toast() {
    Brisk_NotificationToast* made = Brisk_NotificationToast::Instance.Get();
    EXPECT_NE(made, nullptr);
    return *made;
  }
  // The panel opens and closes by its vertical scale: 1 is fully open, 0 is folded away.
  float PanelHeightScale() { return toast().rectTransform->transform().localScale.y; }
  std::string State() { return toast().animator->GetCurrentAnimatorStateInfo(0).name; }
};

// A type and position with the look they must give. The colour is a pointer to member, so the
// expected value is read from the loaded toast and the template's colours can change without
// touching the test.
struct ToastCase {
  NotificationType type;
  NotificationPosition position;
  glm::vec4 Brisk_NotificationToast::*color;
  glm::vec2 anchor;
  glm::vec2 anchoredPosition;
};

class ToastLayoutTest : public NotificationToastTest,
                        public ::testing::WithParamInterface<ToastCase> {};

TEST_P(ToastLayoutTest, TheTemplateIsMadeOnceColouredByTypeAndPlacedByPosition) {
  const ToastCase& c = GetParam();
  // Makes the toast with other content first, so the second call has to overwrite what is there
  // and not merely fill a new one.
  NotificationSystem::ShowToast("first", NotificationType::Info, NotificationPosition::Bottom);
  NotificationSystem::ShowToast("Saved!", c.type, c.position);
  Brisk_NotificationToast& shown = toast();
  // Stops here if the template left a reference unset, because the checks below go through all
  // four.
  ASSERT_TRUE(shown.notificationPanel && shown.notificationText && shown.rectTransform &&
              shown.animator);
  EXPECT_EQ(shown.notificationText->text, "Saved!");
  EXPECT_EQ(shown.notificationPanel->color, shown.*c.color);
  // Equal minimum and maximum anchors pin the panel to one point, at half the width. From the top
  // edge (y = 1) the offset -150 goes down into the screen, from the bottom edge (y = 0) the
  // offset 100 goes up.
  EXPECT_EQ(shown.rectTransform->anchorMin, c.anchor);
  EXPECT_EQ(shown.rectTransform->anchorMax, c.anchor);
  EXPECT_EQ(shown.rectTransform->anchoredPosition, c.anchoredPosition);
  EXPECT_TRUE(shown.gameObject().activeSelf());
  // Two messages, one load: the second used the existing toast.
  EXPECT_EQ(Count(kLoaded), 1) << ::testing::PrintToString(Lines());
  // The scene is checked only after a frame, which gives the toast time to move to the persistent
  // one.
  Step();
  EXPECT_EQ(shown.gameObject().scene(), &engine().PersistentScene()) << "kept for the whole run";
}

// Error appears at both positions, which shows that the colour doesn't depend on the place.
INSTANTIATE_TEST_SUITE_P(TypesAndPositions, ToastLayoutTest,
                         ::testing::Values(ToastCase{NotificationType::Info,
                                                     NotificationPosition::Top,
                                                     &Brisk_NotificationToast::infoColor,
                                                     {0.5f, 1.0f},
                                                     {0, -150}},
                                           ToastCase{NotificationType::Warning,
                                                     NotificationPosition::Bottom,
                                                     &Brisk_NotificationToast::warningColor,
                                                     {0.5f, 0.0f},
                                                     {0, 100}},
                                           ToastCase{NotificationType::Error,
                                                     NotificationPosition::Top,
                                                     &Brisk_NotificationToast::errorColor,
                                                     {0.5f, 1.0f},
                                                     {0, -150}},
                                           ToastCase{NotificationType::Error,
                                                     NotificationPosition::Bottom,
                                                     &Brisk_NotificationToast::errorColor,
                                                     {0.5f, 0.0f},
                                                     {0, 100}}));

// The layout test compares against the toast's own colour fields. If two of them were equal, it
// couldn't notice that the wrong one was used.
TEST_F(NotificationToastTest, TheShippedColoursTellTheTypesApart) {
  NotificationSystem::ShowToast("x", NotificationType::Info, NotificationPosition::Top);
  EXPECT_NE(toast().infoColor, toast().warningColor);
  EXPECT_NE(toast().warningColor, toast().errorColor);
  EXPECT_NE(toast().infoColor, toast().errorColor);
}

TEST_F(NotificationToastTest, ShowsAnimatedAndHidesAfterTwoSecondsOfRealTimeEvenWhenPaused) {
  // The second pass shows the toast that the first one hid, with scaled time standing still. Both
  // the animation and the hide delay must therefore run on unscaled time.
  for (const double timeScale : {1.0, 0.0}) {
    SCOPED_TRACE(timeScale);
    Platform::Time::SetTimeScale(timeScale);
    NotificationSystem::ShowToast("Paused", NotificationType::Warning, NotificationPosition::Top);
    Step();
    EXPECT_EQ(State(), "Shown");
    Simulate(0.5);
    // By now the opening animation must be over and the panel at full height.
    EXPECT_FLOAT_EQ(PanelHeightScale(), 1.0f);
    Simulate(1.3);  // 1.85 s after the show
    EXPECT_EQ(State(), "Shown");
    // Now 2.15 s after the show, past the two-second limit. The closing may still be under way, so
    // only leaving Shown is required; the end state is checked half a second later.
    Simulate(0.3);
    EXPECT_NE(State(), "Shown");
    Simulate(0.5);
    EXPECT_EQ(State(), "Hidden");
    EXPECT_FLOAT_EQ(PanelHeightScale(), 0.0f);
  }
}

TEST_F(NotificationToastTest, ANewMessageReplacesTheShownOneAndRestartsTheHideTimer) {
  NotificationSystem::ShowToast("one", NotificationType::Info, NotificationPosition::Top);
  Simulate(1.5);
  NotificationSystem::ShowToast("two", NotificationType::Error, NotificationPosition::Bottom);
  EXPECT_EQ(toast().notificationText->text, "two");
  // The timer of the first message would have run out 0.5 s after the second was shown. Still
  // being open proves that the old timer was dropped.
  Simulate(1.8);  // 3.3 s after the first, 1.8 s after the second
  EXPECT_EQ(State(), "Shown");
  EXPECT_FLOAT_EQ(PanelHeightScale(), 1.0f);
  // 2.8 s after the second message: its own two seconds and the closing animation are over.
  Simulate(1.0);
  EXPECT_EQ(State(), "Hidden");
  // Switches off the whole object, which goes further than the animator's Hidden state. The next
  // message must turn the same toast on again, hence still one load in the count below.
  toast().gameObject().SetActive(false);
  NotificationSystem::ShowToast("three", NotificationType::Info, NotificationPosition::Top);
  EXPECT_TRUE(toast().gameObject().activeSelf()) << "a message brings a switched-off toast back";
  EXPECT_EQ(Count(kLoaded), 1);
}

TEST_F(NotificationToastTest, AMissingTemplateIsLoggedAndTheMessageSkipped) {
  // Takes away the copy the fixture made, leaving nothing to load.
  std::filesystem::remove(engine().assetsFolder() / "Resources" / "Prefabs" /
                          "NotificationToast.json");
  NotificationSystem::ShowToast("lost", NotificationType::Error, NotificationPosition::Top);
  NotificationSystem::ShowToast("lost", NotificationType::Error, NotificationPosition::Top);
  Simulate(3.0);
  EXPECT_EQ(Brisk_NotificationToast::Instance.Get(), nullptr);
  // Both calls log the error, so a failed load isn't remembered and the next message tries again.
  EXPECT_EQ(Count(kMissing), 2) << ::testing::PrintToString(Lines());
  EXPECT_EQ(Count(kLoaded), 0);
}

TEST_F(NotificationToastTest, AGivenCanvasHoldsTheNewToast) {
  Platform::GameObject& holder = engine().CreateObject("HUD");
  holder.AddComponent<Platform::RectTransform>();
  // Has to be set before the first message, because that is when the toast is created and given
  // its parent.
  NotificationSystem::_canvas = &holder.AddComponent<Platform::Canvas>();
  NotificationSystem::ShowToast("inside", NotificationType::Info, NotificationPosition::Top);
  EXPECT_EQ(toast().transform().parent(), &holder.transform());
  // The holder belongs to this test's engine, so the static pointer must not outlive it.
  NotificationSystem::_canvas = {};
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
