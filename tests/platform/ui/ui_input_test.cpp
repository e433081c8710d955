// Hit testing and taps: what a press reaches, clicks, listeners and interactability.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/reflect/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;

// A scene component that event lists can call: records what it is told.
class Journal : public Component {
  COMPONENT(Journal, Component)
 public:
  std::vector<std::string> lines;
  void Note(const std::string& line) { lines.push_back(line); }
};

// Registers Note under a string name. The click listener test relies on this, since its
// PersistentCall names the component and operation as text and passes the line as a Json argument.
void Journal::Reflect(TypeBuilder<Journal>& type) {
  type.Operation("Note", &Journal::Note);
}

class UiInputTest : public UiTest {};

struct HitCase {
  glm::vec2 point;
  const char* expected;  // name of the object hit; nullptr for nothing
};

TEST_F(UiInputTest, RaycastFindsTheTopmostTargetAtEachPoint) {
  // Draw order: low canvas (order 0): a, its child a1, then b; high canvas (order 5, made
  // first): top. Later siblings and children draw over earlier ones.
  GameObject& high = MakeCanvas("high", 5);
  MakeImage(high, "top", {{900, 0}, {1000, 100}});
  GameObject& low = MakeCanvas("low", 0);
  Image& a = MakeImage(low, "a", {{0, 0}, {400, 400}});
  MakeImage(a.gameObject(), "a1", {{0, 0}, {100, 100}});
  MakeImage(low, "b", {{300, 300}, {1000, 700}});
  // Starts at x = 850, left of "top" at 900, so x = 870 meets this image alone while x = 950 lies
  // on both and must go to the higher canvas.
  MakeImage(low, "under top", {{850, 0}, {1000, 100}});
  MakeImage(low, "hidden", {{0, 500}, {100, 600}}).gameObject().SetActive(false);
  MakeImage(low, "not a target", {{150, 0}, {250, 100}}).raycastTarget = false;
  // Lies clear of "a", which ends at x = 400, and of "b", which starts at y = 300. With this image
  // skipped, nothing else can answer at (450, 50).
  MakeImage(low, "disabled", {{400, 0}, {500, 100}}).SetEnabled(false);

  const std::vector<HitCase> cases = {
      {{50, 50}, "a1"},          // child over parent
      {{350, 350}, "b"},         // later sibling over earlier
      {{200, 200}, "a"},         //
      {{950, 50}, "top"},        // higher canvas, though made first
      {{870, 50}, "under top"},  //
      {{50, 550}, nullptr},      // inactive object
      {{200, 50}, "a"},          // not a raycast target: the tap goes through to a
      {{450, 50}, nullptr},      // disabled graphic
      {{1200, 710}, nullptr},    // nothing there
  };
  for (const HitCase& c : cases) {
    const Graphic* hit = ui().Raycast(c.point);
    if (c.expected) {
      // An ASSERT rather than an EXPECT, because the next line dereferences hit.
      ASSERT_NE(hit, nullptr) << c.expected;
      EXPECT_EQ(hit->gameObject().name, c.expected);
    } else {
      EXPECT_EQ(hit, nullptr) << (hit ? hit->gameObject().name : "");
    }
  }
}

TEST_F(UiInputTest, TheTopmostButtonAloneIsClickedAndLabelsPassTheirTapsToTheirButton) {
  GameObject& canvas = MakeCanvas();
  int below = 0;
  int above = 0;
  MakeButton(canvas, "below", {{0, 0}, {200, 100}}, &below);
  Button& top = MakeButton(canvas, "above", {{100, 0}, {300, 100}}, &above);
  // The rect is relative to the button, so the label covers it exactly, from x = 100 to 300 on
  // screen. The ray meets the label first, and the click has to find its way up to the parent
  // button.
  Text& label = MakeRect(top.gameObject(), "label", {{0, 0}, {200, 100}}).AddComponent<Text>();
  label.text = "Play";

  TapAt({150, 50});  // on the label, inside both buttons
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // x = 50 is left of "above", which starts at 100, so the lower button is the one hit. Its
  // earlier miss was due to being covered.
  TapAt({50, 50});
  EXPECT_EQ(below, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(UiInputTest, ABlockingCanvasGroupOverlaySwallowsTaps) {
  GameObject& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "Play", {{540, 310}, {740, 410}}, &clicks);
  // A fade overlay: a transparent full-screen image under a group, on a higher canvas.
  GameObject& fader = MakeCanvas("Fader", 100);
  // The group sits on the canvas object, above the image in the tree, so its settings have to
  // reach the image through the parent.
  CanvasGroup& group = fader.AddComponent<CanvasGroup>();
  group.alpha = 0.0f;
  MakeImage(fader, "Overlay", {{0, 0}, {1280, 720}}).color = {0, 0, 0, 1};

  // True means that a button of that name was found and a tap was sent to its place, not that it
  // was clicked. The tap still goes through hit testing, which is why the count below stays 0.
  EXPECT_TRUE(ui().TapButton("Play"));
  Step();
  EXPECT_EQ(clicks, 0) << "the overlay blocks raycasts even at alpha 0";

  group.blocksRaycasts = false;
  EXPECT_TRUE(ui().TapButton("Play"));
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, AnElementIsUncoveredWhenAFingerOnItsCentreLandsOnItOrItsChildren) {
  GameObject& canvas = MakeCanvas();
  Button& free = MakeButton(canvas, "free", {{0, 0}, {200, 100}});
  Text& label = MakeRect(free.gameObject(), "label", {{0, 0}, {200, 100}}).AddComponent<Text>();
  label.text = "Play";  // on top of its button at the centre
  // Its centre is (400, 50), inside the panel that spans x = 250 to 450. The right end from 450 to
  // 500 stays visible, but the centre decides.
  Button& covered = MakeButton(canvas, "covered", {{300, 0}, {500, 100}});
  MakeImage(canvas, "panel", {{250, 0}, {450, 100}});  // over the centre of "covered"
  // Its centre is (700, 50), and the image over its corner ends at x = 650, so a finger there
  // still lands on the button.
  Button& edgeCovered = MakeButton(canvas, "edge", {{600, 0}, {800, 100}});
  MakeImage(canvas, "corner", {{600, 0}, {650, 50}});  // over a corner only
  // Without a RectTransform there is no centre to test or tap, so both IsUncovered and TapCentreOf
  // answer false for it.
  Journal& bare = MakeChild(canvas, "no rect").AddComponent<Journal>();

  EXPECT_TRUE(ui().IsUncovered(free));
  EXPECT_TRUE(ui().IsUncovered(label));
  EXPECT_FALSE(ui().IsUncovered(covered));
  EXPECT_TRUE(ui().IsUncovered(edgeCovered));
  EXPECT_FALSE(ui().IsUncovered(bare));
  free.gameObject().SetActive(false);
  EXPECT_FALSE(ui().IsUncovered(free));

  // A tap at the centre of the element, whatever it is.
  int clicks = 0;
  free.gameObject().SetActive(true);
  free.onClick.AddListener([&] { ++clicks; });
  // The label takes the tap at (100, 50) and hands it to its button. The refused call for "bare"
  // adds no tap, so a single click is counted after the step.
  EXPECT_TRUE(ui().TapCentreOf(label));
  EXPECT_FALSE(ui().TapCentreOf(bare));
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, NonInteractableButtonsIgnoreTapsAndShowTheDisabledColour) {
  enum class Lock { Button, ParentGroup };
  // Runs the same checks with the button's own flag cleared and then with its parent group's, as
  // either must be enough to lock the button.
  for (Lock lock : {Lock::Button, Lock::ParentGroup}) {
    SCOPED_TRACE(lock == Lock::Button ? "button not interactable" : "group not interactable");
    GameObject& canvas = MakeCanvas();
    int behind = 0;
    int clicks = 0;
    // Occupies the same rect as "Level4", so a tap that slipped through the locked button would be
    // counted here. The panel has no graphic of its own and cannot be what stops it.
    MakeButton(canvas, "behind", {{0, 0}, {200, 100}}, &behind);  // drawn before the panel
    GameObject& panel = MakeRect(canvas, "panel", {{0, 0}, {1280, 720}});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    Button& button = MakeButton(panel, "Level4", {{0, 0}, {200, 100}}, &clicks);
    Image& image = *button.gameObject().GetComponent<Image>();
    image.color = {1.0f, 0.5f, 0.5f, 1.0f};
    Step();
    EXPECT_EQ(image.tintColor, button.normalColor);

    if (lock == Lock::Button) {
      button.interactable = false;  // plain assignment: the tint follows within the frame
    } else {
      group.interactable = false;
    }
    Step();
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(image.tintColor, button.disabledColor);
    const glm::vec4 grey(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1.0f);
    // The tint multiplies the image's own colour channel by channel: red 1.0 becomes about 0.616,
    // green and blue 0.5 become about 0.308, and alpha stays 1.
    EXPECT_EQ(image.DrawColor(), image.color * grey);

    EXPECT_TRUE(ui().TapButton("Level4"));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behind, 0) << "a non-interactable button still hides what is behind it";

    // Undoes both locks whichever one this pass set, so the checks that follow need no branch.
    button.SetInteractable(true);
    group.interactable = true;
    Step();
    EXPECT_EQ(image.tintColor, button.normalColor);
    EXPECT_TRUE(ui().TapButton("Level4"));
    Step();
    EXPECT_EQ(clicks, 1);
    // The next pass makes another button called "Level4", and TapButton looks buttons up by name,
    // so this one has to be gone first.
    engine().Destroy(canvas);
    Step();
  }
}

TEST_F(UiInputTest, AClickNeedsPressAndReleaseOverTheSameButton) {
  GameObject& canvas = MakeCanvas();
  int a = 0;
  int b = 0;
  Button& first = MakeButton(canvas, "a", {{0, 0}, {100, 100}}, &a);
  MakeButton(canvas, "b", {{200, 0}, {300, 100}}, &b);
  Image& firstImage = *first.gameObject().GetComponent<Image>();

  ui().PointerDown({50, 50});
  Step();
  EXPECT_TRUE(first.isPressed());
  EXPECT_EQ(firstImage.tintColor, first.pressedColor);
  // Slides from "a" to "b" while held. The release is over "b", but the press began on "a", so
  // neither is clicked, and "a" must also drop its pressed tint.
  ui().PointerMove({250, 50});
  ui().PointerUp({250, 50});
  Step();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(first.isPressed());
  EXPECT_EQ(firstImage.tintColor, first.normalColor);

  // The reverse direction, with no move reported in between and both events delivered in one
  // frame. The release point alone has to cancel the click.
  ui().PointerDown({250, 50});
  ui().PointerUp({50, 50});
  Step();
  EXPECT_EQ(a + b, 0);

  // Travels about 36 pixels but stays inside "a". Nothing here takes drags as a scroll area would,
  // so the distance does not cost the click.
  ui().PointerDown({40, 40});
  ui().PointerMove({60, 70});
  ui().PointerUp({60, 70});
  Step();
  EXPECT_EQ(a, 1);
}

TEST_F(UiInputTest, TwoFingersPressTwoButtonsIndependently) {
  GameObject& canvas = MakeCanvas();
  int a = 0;
  int b = 0;
  MakeButton(canvas, "a", {{0, 0}, {100, 100}}, &a);
  MakeButton(canvas, "b", {{200, 0}, {300, 100}}, &b);
  // The second argument is the pointer's id. Finger 2 lifts while finger 1 is still down, so each
  // press has to be kept under its own id or the first release would end the wrong one.
  ui().PointerDown({50, 50}, 1);
  ui().PointerDown({250, 50}, 2);
  ui().PointerUp({250, 50}, 2);
  Step();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0);
  ui().PointerUp({50, 50}, 1);
  Step();
  EXPECT_EQ(a, 1);
}

TEST_F(UiInputTest, ClickListenersRunInOrderWithTheDesignersCallsFirst) {
  GameObject& canvas = MakeCanvas();
  Button& button = MakeButton(canvas, "Pause", {{0, 0}, {100, 100}});
  GameObject& controller = engine().CreateObject("controller");
  Journal& journal = controller.AddComponent<Journal>();
  GameObject& panel = engine().CreateObject("pausePanel");

  PersistentCall note;
  note.target = Ref<GameObject>(&controller);
  note.component = "Journal";
  note.operation = "Note";
  note.argument = Json("designer");
  PersistentCall hide;
  hide.target = Ref<GameObject>(&panel);
  // Names the object itself instead of a component on it, so the call reaches GameObject's own
  // SetActive, with the Json false as its argument.
  hide.component = "GameObject";
  hide.operation = "SetActive";
  hide.argument = Json(false);
  button.onClick.persistentCalls = {note, hide};

  // Declared ahead because the first listener captures it by reference. The real id is stored when
  // "second" is added below, before the tap that makes the listener read it.
  ListenerId second = 0;
  button.onClick.AddListener([&] {
    journal.Note("first");
    button.onClick.RemoveListener(second);  // removed during the click: not called now
    // Added while the list is being raised, so it must wait for a later raise; the expected lines
    // leave it out.
    button.onClick.AddListener([&] { journal.Note("added during the click"); });
  });
  second = button.onClick.AddListener([&] { journal.Note("second"); });
  button.onClick.AddListener([&] { journal.Note("third"); });

  TapAt(CenterOf(button));
  EXPECT_THAT(journal.lines, ElementsAre("designer", "first", "third"));
  EXPECT_FALSE(panel.activeSelf());

  journal.lines.clear();
  // Shown again so that the second click has something to hide, which proves that the designer's
  // SetActive call survived RemoveAllListeners along with the note.
  panel.SetActive(true);
  button.onClick.RemoveAllListeners();  // the designer's calls stay
  TapAt(CenterOf(button));
  EXPECT_THAT(journal.lines, ElementsAre("designer"));
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(UiInputTest, AButtonDestroyedByItsOwnClickEndsTheClickSafely) {
  GameObject& canvas = MakeCanvas();
  Button& button = MakeButton(canvas, "Close", {{0, 0}, {100, 100}});
  int after = 0;
  button.onClick.AddListener([&] { engine().Destroy(button.gameObject()); });
  button.onClick.AddListener([&] { ++after; });  // the list was being raised: still runs
  // Taken before the tap, since the click destroys the button and its rect can't be asked for
  // afterwards.
  const glm::vec2 at = CenterOf(button);
  TapAt(at);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(UiInput::FindButtonByName(engine(), "Close"), nullptr);
  TapAt(at);  // nothing left there
  EXPECT_EQ(after, 1);
}

TEST_F(UiInputTest, TapButtonFindsOnlyActiveEnabledButtons) {
  GameObject& canvas = MakeCanvas();
  int clicks = 0;
  Button& hidden = MakeButton(canvas, "Shop", {{0, 0}, {100, 100}}, &clicks);
  // The button stays in the tree but inactive, so the lookup has to skip it, and TapButton answers
  // false just as it does for an unknown name.
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(UiInput::FindButtonByName(engine(), "Shop"), nullptr);
  EXPECT_FALSE(ui().TapButton("Shop"));
  EXPECT_FALSE(ui().TapButton("NoSuchButton"));
  Step();
  EXPECT_EQ(clicks, 0);
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(UiInput::FindButtonByName(engine(), "Shop"), &hidden);
  EXPECT_TRUE(ui().TapButton("Shop"));
  EXPECT_EQ(clicks, 0) << "delivered in the next input phase, not at once";
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, TheMouseHighlightsTheButtonUnderIt) {
  GameObject& canvas = MakeCanvas();
  Button& button = MakeButton(canvas, "a", {{0, 0}, {100, 100}});
  Image& image = *button.gameObject().GetComponent<Image>();
  ui().PointerMove({50, 50});
  Step();
  EXPECT_TRUE(button.isHighlighted());
  EXPECT_EQ(image.tintColor, button.highlightedColor);
  // Moves off the button without any press, so the highlight must end on pointer position alone
  // and the tint must return to normal.
  ui().PointerMove({500, 500});
  Step();
  EXPECT_FALSE(button.isHighlighted());
  EXPECT_EQ(image.tintColor, button.normalColor);
}

}  // namespace
}  // namespace Platform::Testing
