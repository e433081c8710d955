// Widget behaviour: slider, drop-down, text field, toggle, image fill, canvas groups.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/reflect/read_context.h"
#include "platform/reflect/type_builder.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_fixture.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;

// Drives widgets both through their setters and through simulated presses, keys and text, then
// checks value, visible parts and notices together. Each test builds its widgets under a canvas,
// wires them by hand and records callbacks in locals that the listeners capture by reference.
// Those locals must outlive any change the widget can still report. Pointer and text input enters
// through ui(), and several tests call Step() before reading the result. Loud and silent setters
// are compared throughout: both update what is shown, but only the loud one may add a notice.
class WidgetsTest : public UiTest {
 protected:
  // A slider in the usual shape: a fill area with a fill, a handle area with a handle.
  Slider& MakeSlider(GameObject& parent, Rect rect) {
    GameObject& object = MakeRect(parent, "Slider", rect);
    object.AddComponent<Image>();  // the background takes the presses
    // The inner areas start at zero with the slider's own size, so they cover it exactly. A slider
    // at {{100, 100}, {300, 120}} gets areas of {{0, 0}, {200, 20}}, and a value maps straight
    // onto its width.
    const Rect inside{{0, 0}, rect.size()};
    GameObject& fillArea = MakeRect(object, "Fill Area", inside);
    RectTransform& fill = MakeChild(fillArea, "Fill").AddComponent<RectTransform>();
    // With no extra size the fill is exactly as wide as its anchors span, which lets a test read
    // the value off its world rect.
    fill.sizeDelta = glm::vec2(0.0f);
    fill.gameObject().AddComponent<Image>();
    GameObject& handleArea = MakeRect(object, "Handle Slide Area", inside);
    RectTransform& handle = MakeChild(handleArea, "Handle").AddComponent<RectTransform>();
    handle.sizeDelta = {20, 0};
    handle.gameObject().AddComponent<Image>();
    Slider& slider = object.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(&fill);
    slider.handleRect = Ref<RectTransform>(&handle);
    slider.targetGraphic = Ref<Graphic>(handle.gameObject().GetComponent<Image>());
    return slider;
  }
};

// The minimum is also the starting value, so a case whose expected result equals min must stay
// silent.
struct SliderCase {
  float min, max;
  bool whole;
  float input, expected;
};

TEST_F(WidgetsTest, SliderValuesAreClampedAndRoundedAndNotifyOnlyOnChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Halves round to the even neighbour: 2.5 gives 2 but 3.5 gives 4. NaN falls to the minimum,
  // here -10, and 0 in the range 1 to 3 is raised to 1.
  const std::vector<SliderCase> cases = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},       {0, 1, false, 7, 1},
      {0, 5, true, 2.4f, 2},       {0, 5, true, 2.5f, 2},      {0, 5, true, 3.5f, 4},
      {0, 5, true, 9.7f, 5},       {-10, 10, false, nan, -10}, {1, 3, false, 0, 1},
  };
  GameObject& canvas = MakeCanvas();
  for (const SliderCase& c : cases) {
    Slider& slider = MakeSlider(canvas, {{0, 0}, {200, 20}});
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // Pins the start at the minimum before the listener is attached, because changing the range
    // can itself move the value and send a notice.
    slider.SetValueWithoutNotify(c.min);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(c.input);
    // An exact comparison also catches a stored NaN, which equals nothing.
    EXPECT_EQ(slider.value(), c.expected) << "input " << c.input;
    if (c.expected != c.min) {
      // Exactly one notice, carrying the corrected value rather than the raw input: 9.7 is heard
      // as 5.
      EXPECT_THAT(heard, ElementsAre(c.expected)) << "input " << c.input;
    } else {
      EXPECT_TRUE(heard.empty()) << "no change, no notice; input " << c.input;
    }
    // The listener refers to this pass's local vector, so the slider must not change again once
    // the pass ends.
    engine().Destroy(slider.gameObject());
  }
}

TEST_F(WidgetsTest, SliderSetValueWithoutNotifyMovesTheBarSilently) {
  GameObject& canvas = MakeCanvas();
  Slider& slider = MakeSlider(canvas, {{100, 100}, {300, 120}});
  int notices = 0;
  slider.onValueChanged.AddListener([&](float) { ++notices; });
  slider.SetValueWithoutNotify(0.75f);
  EXPECT_EQ(slider.value(), 0.75f);
  EXPECT_EQ(notices, 0);
  // The fill spans 0..value along the slider, the handle sits at the value.
  EXPECT_EQ(slider.fillRect->anchorMax.x, 0.75f);
  EXPECT_EQ(slider.fillRect->anchorMin.x, 0.0f);
  // The slider runs from x 100 to 300, so 0.75 ends the fill at 100 + 0.75 * 200 = 250, where the
  // handle's centre must be too.
  const Rect fill = slider.fillRect->GetWorldRect();
  EXPECT_NEAR(fill.min.x, 100, 1e-3f);
  EXPECT_NEAR(fill.max.x, 250, 1e-3f);
  EXPECT_NEAR(slider.handleRect->GetWorldRect().center().x, 250, 1e-3f);

  slider.SetValue(0.75f);  // unchanged
  EXPECT_EQ(notices, 0);
  slider.SetValue(0.5f);
  EXPECT_EQ(notices, 1);

  // A range change that pushes the value re-applies it, and says so.
  slider.SetMaxValue(0.25f);
  // The value stood at 0.5, above the new maximum, so it is pulled down to 0.25 and the count goes
  // from 1 to 2.
  EXPECT_EQ(slider.value(), 0.25f);
  EXPECT_EQ(notices, 2);
}

// The value follows from (x - 100) / 200 * 10, so x 150 gives 2.5, x 240 gives 7, and x 500 gives
// 20, which is clamped to 10. Height plays no part once the drag has begun.
TEST_F(WidgetsTest, DraggingASliderSetsItsValueFromThePointer) {
  GameObject& canvas = MakeCanvas();
  Slider& slider = MakeSlider(canvas, {{100, 100}, {300, 120}});
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(true);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  ui().PointerDown({150, 110});  // a quarter across: 2.5, rounded to 2
  ui().PointerMove({240, 110});  // 7
  ui().PointerMove({500, 110});  // past the end: 10
  ui().PointerMove({500, 300});  // off the slider but still dragging: unchanged
  ui().PointerUp({500, 300});
  Step();
  // The last move and the release keep x at 500, so the value stays 10 and neither adds an entry.
  EXPECT_THAT(heard, ElementsAre(2, 7, 10));
  EXPECT_EQ(slider.value(), 10);

  // The press below would set the value to 2 if the slider still took input, so staying at 10
  // proves that it was ignored.
  slider.interactable = false;
  ui().PointerDown({150, 110});
  ui().PointerUp({150, 110});
  Step();
  EXPECT_EQ(slider.value(), 10);
}

// Options are numbered from 0. The caption follows every change of index, while the listener hears
// only loud ones that really change it.
TEST_F(WidgetsTest, DropdownValueChangesNotifyOnceAndShowTheCaption) {
  GameObject& canvas = MakeCanvas();
  GameObject& object = MakeRect(canvas, "Graphics", {{100, 500}, {300, 540}});
  object.AddComponent<Image>();
  Text& caption = MakeRect(object, "Label", {{0, 0}, {200, 40}}).AddComponent<Text>();
  Dropdown& dropdown = object.AddComponent<Dropdown>();
  dropdown.captionText = Ref<Text>(&caption);
  // The caption reference is set first, so adding options is enough to show the first one without
  // any SetValue call.
  dropdown.AddOptions({"Low", "Medium", "High"});
  EXPECT_EQ(caption.text, "Low");
  std::vector<int> heard;
  dropdown.onValueChanged.AddListener([&](int v) { heard.push_back(v); });

  dropdown.SetValue(2);
  dropdown.SetValue(2);
  EXPECT_THAT(heard, ElementsAre(2));
  EXPECT_EQ(caption.text, "High");
  // This silent step also makes the next call a real change: 99 is clamped to 2, the value moves
  // from 1 to 2, and a second 2 is heard.
  dropdown.SetValueWithoutNotify(1);
  EXPECT_EQ(caption.text, "Medium");
  dropdown.SetValue(99);  // clamped to the last option
  EXPECT_THAT(heard, ElementsAre(2, 2));
  EXPECT_EQ(dropdown.value(), 2);

  // Through the list: a tap opens it over everything, a tap on an option picks it.
  heard.clear();
  TapAt(CenterOf(dropdown));
  ASSERT_TRUE(dropdown.IsExpanded());
  GameObject* list = dropdown.listObject();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetComponent<Canvas>()->sortingOrder, Dropdown::kListSortingOrder);
  // Item objects are named by index and option text, so renaming or reordering the options changes
  // this path.
  Transform* low = list->transform().Find("Panel/Item 0: Low");
  ASSERT_NE(low, nullptr);
  const Rect item = low->gameObject().GetComponent<RectTransform>()->GetWorldRect();
  // The first item's top edge meets the drop-down's bottom edge at y 500, and its width equals the
  // drop-down's own, 300 - 100 = 200.
  EXPECT_NEAR(item.max.y, 500, 1e-3f) << "the list hangs below the drop-down";
  EXPECT_NEAR(item.width(), 200, 1e-3f);
  // The value is 2 at this point, so picking item 0 is a change and must be heard once.
  TapAt(item.center());
  EXPECT_THAT(heard, ElementsAre(0));
  EXPECT_EQ(caption.text, "Low");
  EXPECT_FALSE(dropdown.IsExpanded());

  // A tap beside the open list closes it and changes nothing.
  TapAt(CenterOf(dropdown));
  ASSERT_TRUE(dropdown.IsExpanded());
  // This point lies well to the right of the drop-down and its list, which span x 100 to 300.
  TapAt({1000, 100});
  EXPECT_FALSE(dropdown.IsExpanded());
  EXPECT_THAT(heard, ElementsAre(0));
}

// UTF-8 text cut into its characters, as a keyboard delivers them.
std::vector<std::string> SplitCharacters(const std::string& text) {
  std::vector<std::string> result;
  for (char byte : text) {
    // UTF-8 continuation bytes have the top bits 10. For C3 A9, the first masks to C0 and starts a
    // character, while the second masks to 80 and joins it.
    const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    // A continuation byte with nothing before it becomes its own piece, because back() on an empty
    // vector is undefined.
    if (continuation && !result.empty()) {
      result.back() += byte;
    } else {
      result.emplace_back(1, byte);
    }
  }
  return result;
}

// A limit of 0 means no limit. The same expected text must come out whether the input is set in
// code or typed.
struct TypingCase {
  ContentType type;
  int limit;
  std::string typed;
  std::string expected;
};

TEST_F(WidgetsTest, TextFieldsDropCharactersTheirContentTypeRejects) {
  // Number fields take a minus only at the front, and decimals keep only the first point, so
  // "-1.2.5x" becomes "-1.25". Alphanumeric drops the accented letter as well as spaces and
  // underscores, while Standard keeps both letter and space but drops tabs and newlines.
  const std::vector<TypingCase> cases = {
      {ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
      {ContentType::IntegerNumber, 0, "7-", "7"},
      {ContentType::DecimalNumber, 0, "-1.2.5x", "-1.25"},
      {ContentType::Alphanumeric, 0, "ab c_1\xC3\xA9!", "abc1"},
      {ContentType::Standard, 0, "a\tb\nc \xC3\xA9", "abc \xC3\xA9"},
      // The limit counts characters, not bytes: "héllo" is five.
      {ContentType::Standard, 5, "h\xC3\xA9llo world", "h\xC3\xA9llo"},
      {ContentType::IntegerNumber, 3, "12345", "123"},
  };
  GameObject& canvas = MakeCanvas();
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // No text component or placeholder is assigned, so the field must also work with those
    // references unset.
    InputField& field = MakeRect(canvas, "Field", {{0, 0}, {200, 40}}).AddComponent<InputField>();
    // The type and limit are set before any text goes in, so both are in force when SetText
    // filters it.
    field.contentType = c.type;
    field.characterLimit = c.limit;
    field.SetText(c.typed);
    EXPECT_EQ(field.text(), c.expected) << "set in code";

    // Typed one piece at a time into the focused field.
    field.SetTextWithoutNotify("");
    int notices = 0;
    field.onValueChanged.AddListener([&](const std::string&) { ++notices; });
    field.ActivateInputField();
    // Each call delivers one whole character. Feeding single bytes would split the accented letter
    // into invalid UTF-8.
    for (const std::string& character : SplitCharacters(c.typed)) ui().TextInput(character);
    Step();
    EXPECT_EQ(field.text(), c.expected) << "typed";
    // The number of notices depends on the case, so only their presence is checked. Every expected
    // text is non-empty, so at least one change must be heard.
    EXPECT_GT(notices, 0);
    // The field was never unfocused and its listener refers to this pass's counter, so it is
    // destroyed before the next case types.
    engine().Destroy(field.gameObject());
  }
}

TEST_F(WidgetsTest, TextFieldEditsFromFocusToEndEdit) {
  GameObject& canvas = MakeCanvas();
  GameObject& object = MakeRect(canvas, "Code", {{0, 0}, {200, 40}});
  object.AddComponent<Image>();
  Text& shown = MakeRect(object, "Text", {{0, 0}, {200, 40}}).AddComponent<Text>();
  Text& hint = MakeRect(object, "Placeholder", {{0, 0}, {200, 40}}).AddComponent<Text>();
  InputField& field = object.AddComponent<InputField>();
  field.contentType = ContentType::IntegerNumber;
  field.textComponent = Ref<Text>(&shown);
  field.placeholder = Ref<Graphic>(&hint);
  std::vector<std::string> changes;
  std::vector<std::string> ended;
  field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

  ui().TextInput("9");  // not focused yet: ignored
  TapAt(CenterOf(field));
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(ui().WantsTextInput());
  // One call carrying several characters makes one notice: x is dropped and "42" is reported once,
  // without a separate "4".
  ui().TextInput("4x2");
  ui().KeyDown(UiKey::Backspace);
  // The literal is split because a hex escape takes every hex digit after it, so an unbroken \xA97
  // would be read as a single escape.
  ui().TextInput(
      "\xC3\xA9"
      "7");
  Step();
  EXPECT_EQ(field.text(), "47");
  EXPECT_EQ(shown.text, "47");
  EXPECT_FALSE(hint.enabled());
  // The rejected accented letter leaves no entry of its own. It shares a call with 7, which is
  // reported as "47".
  EXPECT_THAT(changes, ElementsAre("42", "4", "47"));

  TapAt({1000, 600});  // a press elsewhere ends the edit
  EXPECT_FALSE(field.isFocused());
  EXPECT_THAT(ended, ElementsAre("47"));
  ui().TextInput("1");
  Step();
  EXPECT_EQ(field.text(), "47");

  TapAt(CenterOf(field));
  ui().KeyDown(UiKey::Backspace);
  ui().KeyDown(UiKey::Backspace);
  ui().KeyDown(UiKey::Backspace);  // nothing left to remove
  // Return ends the edit just as a press elsewhere does, and onEndEdit fires even though the text
  // is now empty.
  ui().KeyDown(UiKey::Return);
  Step();
  EXPECT_EQ(field.text(), "");
  // The placeholder was hidden while there was text and comes back now that the field is empty.
  EXPECT_TRUE(hint.enabled());
  EXPECT_THAT(ended, ElementsAre("47", ""));
  EXPECT_FALSE(ui().WantsTextInput());
}

TEST_F(WidgetsTest, ToggleFlipsOnTapAndShowsItsMark) {
  GameObject& canvas = MakeCanvas();
  GameObject& object = MakeRect(canvas, "Sound", {{0, 0}, {40, 40}});
  object.AddComponent<Image>();
  Image& mark = MakeImage(object, "Checkmark", {{0, 0}, {40, 40}});
  Toggle& toggle = object.AddComponent<Toggle>();
  toggle.graphic = Ref<Graphic>(&mark);
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  // The toggle is on without having been set, so the first tap turns it off.
  TapAt(CenterOf(toggle));
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(mark.enabled());
  TapAt(CenterOf(toggle));
  EXPECT_TRUE(toggle.isOn());
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(mark.enabled());
  // The silent switch-off hid the mark but added no third entry.
  EXPECT_THAT(heard, ElementsAre(false, true));
}

struct FillCase {
  float set;
  float expected;
};

TEST_F(WidgetsTest, ImageFillAmountIsClampedHoweverItIsSet) {
  const std::vector<FillCase> cases = {{0.25f, 0.25f},
                                       {-1.0f, 0.0f},
                                       {1.5f, 1.0f},
                                       {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                       {1.0f, 1.0f}};
  GameObject& canvas = MakeCanvas();
  Image& image = MakeImage(canvas, "LoadingBarFill", {{0, 0}, {100, 10}});
  EXPECT_EQ(image.fillAmount(), 1.0f) << "a whole image by default";
  // Looks the field up by name through reflection, the route that scene data takes, instead of
  // calling the setter.
  const FieldInfo* field = Image::StaticType().FindField("fillAmount");
  ASSERT_NE(field, nullptr);
  for (const FillCase& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_EQ(image.fillAmount(), c.expected) << "set " << c.set;
    // JSON has no NaN number, so that case applies only to the setter.
    if (std::isnan(c.set)) continue;
    // A scene file's value goes through the same clamp.
    ReadContext context;
    field->read(static_cast<Component*>(&image), Json(c.set), context);
    // An out-of-range value is clamped quietly and does not count as a read error.
    EXPECT_TRUE(context.ok());
    EXPECT_EQ(image.fillAmount(), c.expected) << "read " << c.set;
  }
}

TEST_F(WidgetsTest, CanvasGroupsCombineDownTheTree) {
  GameObject& canvas = MakeCanvas();
  GameObject& outer = MakeRect(canvas, "outer", {{0, 0}, {400, 400}});
  GameObject& inner = MakeRect(outer, "inner", {{0, 0}, {200, 200}});
  Image& image = MakeImage(inner, "image", {{0, 0}, {100, 100}});
  image.color = {1, 1, 1, 0.8f};
  CanvasGroup& a = outer.AddComponent<CanvasGroup>();
  CanvasGroup& b = inner.AddComponent<CanvasGroup>();
  a.alpha = 0.5f;
  b.alpha = 0.5f;
  // Alphas multiply down the tree: 0.5 * 0.5 = 0.25. The image's own 0.8 then brings its drawn
  // alpha to 0.2.
  EXPECT_FLOAT_EQ(b.EffectiveAlpha(), 0.25f);
  EXPECT_FLOAT_EQ(image.DrawColor().w, 0.2f);

  a.interactable = false;
  EXPECT_FALSE(b.IsInteractableInHierarchy());
  // The image carries no group itself, so the answer has to come from the groups above it.
  EXPECT_FALSE(CanvasGroup::InteractableAt(image.gameObject()));
  b.ignoreParentGroups = true;  // the inner group stands alone
  EXPECT_TRUE(b.IsInteractableInHierarchy());
  // Cut off from its parent, the inner group counts only its own 0.5.
  EXPECT_FLOAT_EQ(b.EffectiveAlpha(), 0.5f);
  b.ignoreParentGroups = false;
  a.SetEnabled(false);  // a disabled group does nothing
  // The outer group still has interactable set to false, so this passes only because a disabled
  // group is skipped.
  EXPECT_TRUE(b.IsInteractableInHierarchy());
  EXPECT_FLOAT_EQ(b.EffectiveAlpha(), 0.5f);

  b.blocksRaycasts = false;
  // The image covers this point, but its group lets rays through, and nothing else there can be
  // hit.
  EXPECT_EQ(ui().Raycast({50, 50}), nullptr);
  b.blocksRaycasts = true;
  EXPECT_EQ(ui().Raycast({50, 50}), &image);
}

// A persistent call names its target object, component and operation as data. Two are chained
// here: the button sets the slider, and the slider's own notice then fills the bar.
TEST_F(WidgetsTest, EventListsCallWidgetOperationsByName) {
  GameObject& canvas = MakeCanvas();
  Slider& slider = MakeSlider(canvas, {{0, 0}, {200, 20}});
  Image& bar = MakeImage(canvas, "Bar", {{0, 300}, {200, 320}});
  // The slider's value drives the bar (a call that receives the event's own value).
  PersistentCall fill;
  fill.target = Ref<GameObject>(&bar.gameObject());
  fill.component = "Image";
  fill.operation = "SetFillAmount";
  fill.dynamic = true;
  slider.onValueChanged.persistentCalls.push_back(fill);
  slider.SetValue(0.4f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.4f);

  // A button sets the slider and switches a group off, as a designer would wire it.
  Button& reset = MakeButton(canvas, "Reset", {{400, 0}, {500, 100}});
  CanvasGroup& group =
      MakeRect(canvas, "Panel", {{600, 0}, {700, 100}}).AddComponent<CanvasGroup>();
  PersistentCall setValue;
  setValue.target = Ref<GameObject>(&slider.gameObject());
  setValue.component = "Slider";
  setValue.operation = "SetValue";
  // This call is not dynamic, so it passes its stored argument. A click has no value to hand over.
  setValue.argument = Json(0.9);
  PersistentCall block;
  block.target = Ref<GameObject>(&group.gameObject());
  block.component = "CanvasGroup";
  block.operation = "SetBlocksRaycasts";
  block.argument = Json(false);
  reset.onClick.persistentCalls = {setValue, block};
  TapAt(CenterOf(reset));
  EXPECT_FLOAT_EQ(slider.value(), 0.9f);
  // Nothing wires the button to the bar. It reaches 0.9 because the slider moved from 0.4 and sent
  // its notice.
  EXPECT_FLOAT_EQ(bar.fillAmount(), 0.9f);
  EXPECT_FALSE(group.blocksRaycasts);
}

}  // namespace
}  // namespace Platform::Testing
