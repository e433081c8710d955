// The level selection: locked, open and video buttons; the rewarded-video unlock and its
// listener; bought levels; level descriptions; taps that choose a level and leave.

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/save_system/brisk_save_system.h"
#include "framework/scenes/brisk_level_selection.h"
#include "platform/reflect/type_builder.h"
#include "scene_flow_fixture.h"

namespace MirelGames::Briskwork::Testing::SceneFlow {
namespace {

using Controllers::Brisk_LevelSelection;
using Controllers::Brisk_SaveSystem;
using Controllers::SaveData;
using Generic::Scenes;

// Stands in for the game's level stats panel, which the screen calls by name.
class LevelStatsControls : public Platform::Component {
  COMPONENT(LevelStatsControls, Platform::Component)

 public:
  // Counts the calls that reach this panel, so a test can tell that an unlock refreshed it once
  // and not several times.
  int refreshes = 0;
  void ImplementLevelsStatus() { ++refreshes; }
};
void LevelStatsControls::Reflect(Platform::TypeBuilder<LevelStatsControls>& type) {
  // The panel is reached through this registered string, not through a C++ call, so the text must
  // stay the same as the name the screen asks for.
  type.Operation("ImplementLevelsStatus", &LevelStatsControls::ImplementLevelsStatus);
}

// A level button: child 0 a background, 1 the label, 2 the lock, 3 the video mark, 4 the
// selection mark, and the passed mark found by its name; ids carry the button's number.
Json LevelButton(int number) {
  const std::string n = std::to_string(number);
  // Six buttons to a row, 120 apart, with rows 100 lower. The division is done on integers before
  // the conversion to float: button 6 sits at (620, 500), while button 7 gives 6 % 6 = 0 and 6 / 6
  // = 1 and so starts the next row at (20, 400).
  const float x = 20.0f + float((number - 1) % 6) * 120.0f;
  const float y = 500.0f - float((number - 1) / 6) * 100.0f;
  // The children's order matters because the screen picks them by index. The label starts as
  // "designer", so a test that reads "Level 3" knows the screen wrote it. "Won" carries no number
  // and repeats in all buttons, which is why WonMarks() looks it up under its own button instead
  // of in the whole scene.
  return ButtonObject("Button" + n, x, y, Json::array(),
                      Json::array({Object("Background" + n), TextObject("Label" + n, "designer"),
                                   Object("Lock" + n), Object("Video" + n), Object("Selected" + n),
                                   Object("Won")}));
}

class LevelSelectionTest : public SceneFlowTest {
 protected:
  LevelSelectionTest() {
    // The type has to be registered before a scene naming it in "$type" is loaded.
    Platform::RegisterType<LevelStatsControls>();
    // The places this screen can lead to. They hold nothing but a marker object, so a scene change
    // ends there and starts nothing further.
    for (const char* scene : {"MainMenu", "PlayerSelection", "LoadingScreen"}) {
      WriteScene(scene, Json::array({Object(std::string(scene) + "Marker")}));
    }
    // Fresh progress for each test, so that levels unlocked or bought in an earlier one do not
    // carry over.
    SaveData::Instance = std::make_unique<SaveData>();
  }

  // Loads the screen with `buttons` level buttons; `screen` adds fields to its entry.
  void Open(int unlocked, int buttons = 10, Json screen = Json::object()) {
    // Set before the scene is loaded, because the screen builds its buttons from the progress when
    // it starts. Other save fields are left alone, so a test may set UnlockLevels before calling
    // Open.
    save().Level = unlocked;
    Json levels = Json::array();
    for (int number = 1; number <= buttons; ++number) levels.push_back(LevelButton(number));
    Json fields{{"$type", "Brisk_LevelSelection"},      {"HighlightOffset", 8.0},
                {"LevelsPanel", RefTo("Panel")},        {"HighlightState", RefTo("Highlight")},
                {"UnHighlightState", RefTo("Frame")},   {"InfoPanel", RefTo("Info")},
                {"InfoText", RefTo("InfoText")},        {"UnlockLevels", RefTo("UnlockAll")},
                {"_LevelStatsControls", RefTo("Stats")}};
    // Keys given by the test win over the defaults above.
    fields.update(screen);
    Json frame = Object("Frame", Json::array({RectAt(0, 0, 10, 10), {{"$type", "Image"}}}));
    // The frame is a template that the screen copies. It starts hidden, and the copy has to be
    // shown on its own.
    frame["active"] = false;
    WriteScene("LevelSelection",
               Json::array({Object("Screen", Json::array({fields})),
                            Object("InApp", Json::array({{{"$type", "Brisk_InAppController"}}})),
                            Object("Stats", Json::array({{{"$type", "LevelStatsControls"}}})),
                            Canvas("UI", Json::array({Object("Panel", Json::array(), levels),
                                                      Object("Highlight"), frame, Object("Info"),
                                                      TextObject("InfoText", "designer text"),
                                                      ButtonObject("UnlockAll", 1100, 10)}))}));
    Load("LevelSelection");
    Step();  // the first frame
  }
  Brisk_LevelSelection& screen() { return Get<Brisk_LevelSelection>("Screen"); }
  // Level buttons are renamed to their level number.
  Platform::Button& Level(int number) { return Get<Platform::Button>(std::to_string(number)); }
  // Unlike the buttons, the label objects keep the names they got in LevelButton().
  std::string Label(int number) { return TextOf("Label" + std::to_string(number)); }
  std::vector<int> OpenLevels() {
    std::vector<int> open;
    // Walks 1, 2, 3 and so on until a name is missing, so it relies on the screen having renamed
    // the buttons without gaps. If none were renamed, the result would be empty. The video button
    // is interactable too and therefore counts as open here.
    for (int number = 1; FindObject(std::to_string(number)); ++number) {
      if (Level(number).IsInteractable()) open.push_back(number);
    }
    return open;
  }
  std::vector<int> VideoButtons() {
    std::vector<int> video;
    for (int number = 1; FindObject(std::to_string(number)); ++number) {
      // Either sign is enough, so a button left half updated, with its mark hidden but its label
      // still "WatchVideo", is reported as well.
      if (IsActive("Video" + std::to_string(number)) || Label(number) == "WatchVideo") {
        video.push_back(number);
      }
    }
    return video;
  }
  // A locked button: not interactable, its lock shown, tinted opaque 157/255 grey.
  void ExpectLocked(int number) {
    // Called in loops, so a failure has to say which level it was about.
    SCOPED_TRACE("level " + std::to_string(number));
    EXPECT_FALSE(Level(number).IsInteractable());
    EXPECT_TRUE(IsActive("Lock" + std::to_string(number)));
    const glm::vec4 grey(157.0f / 255.0f, 157.0f / 255.0f, 157.0f / 255.0f, 1.0f);
    // The first check reads the colour set on the button, the second the tint that has actually
    // reached its graphic. Setting the colour without applying it would fail the second.
    EXPECT_EQ(Level(number).disabledColor, grey);
    EXPECT_EQ(Level(number).graphicToTint()->tintColor, grey);
  }
  std::vector<int> WonMarks() {
    std::vector<int> won;
    for (int number = 1; FindObject(std::to_string(number)); ++number) {
      // A button without the mark gives null and is skipped. The mark's own active flag is read,
      // whether or not its parents are shown.
      const Platform::Transform* mark = Level(number).transform().Find("Won");
      if (mark && mark->gameObject().activeSelf()) won.push_back(number);
    }
    return won;
  }
  int VideoListeners(const FakeMediationCore& core) {
    // Completion and failure listeners are added together: 2 means one pending video, 0 means
    // none.
    return static_cast<int>(core.OnRewardedVideoCompleteEvent.Count() +
                            core.OnRewardedVideoFailedEvent.Count());
  }
};

TEST_F(LevelSelectionTest, ThreeOfTenOpenTheFourthIsTheVideoButtonTheRestLocked) {
  Open(3);
  // Level 4 is in the list because the video button must take taps, although the progress is still
  // 3.
  EXPECT_THAT(OpenLevels(), ::testing::ElementsAre(1, 2, 3, 4));
  for (int number = 1; number <= 3; ++number) {
    EXPECT_EQ(Label(number), "Level " + std::to_string(number));
    EXPECT_FALSE(IsActive("Lock" + std::to_string(number)));
    EXPECT_FALSE(IsActive("Video" + std::to_string(number)));
  }
  EXPECT_EQ(Label(4), "WatchVideo");
  EXPECT_TRUE(IsActive("Video4"));
  EXPECT_FALSE(IsActive("Lock4"));
  for (int number = 5; number <= 10; ++number) ExpectLocked(number);
  // A locked button still gets its number in place of the designer's text.
  EXPECT_EQ(Label(5), "Level 5");
  // The highest open level is selected.
  EXPECT_EQ(game().CurrentLevel, 3);
  EXPECT_TRUE(IsActive("Selected3"));
  EXPECT_FALSE(IsActive("Selected1"));
  EXPECT_FALSE(IsActive("Highlight"));
  // The screen has left the start notification by now, so a later one cannot run its setup again.
  EXPECT_EQ(game().OnGameInitialized.Count(), 0u);
}

TEST_F(LevelSelectionTest, CompletedVideoOpensTheNextLevelAndMovesTheVideoButton) {
  FakeMediationCore core;
  Open(3);
  Simulate(1.0);  // the first fade is over
  Tap("4");
  EXPECT_EQ(Calls(core, "ShowRewardedVideo LevelSelection 0"), 1);
  EXPECT_EQ(save().Level, 3);  // nothing until the video was watched
  // The test plays the mediation core's part here: firing the event stands for a video watched to
  // its end.
  core.OnRewardedVideoCompleteEvent.Invoke();

  EXPECT_EQ(save().Level, 4);
  EXPECT_EQ(game().CurrentLevel, 4);
  EXPECT_EQ(Get<LevelStatsControls>("Stats").refreshes, 1);
  EXPECT_THAT(OpenLevels(), ::testing::ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(Label(4), "Level 4");
  EXPECT_FALSE(IsActive("Video4"));
  EXPECT_TRUE(IsActive("Selected4"));
  EXPECT_THAT(VideoButtons(), ::testing::ElementsAre(5));
  for (int number = 6; number <= 10; ++number) ExpectLocked(number);
  // With the listeners gone, the next completed video does not open level 5 by itself.
  EXPECT_EQ(VideoListeners(core), 0);
  // Written to the save file.
  SaveData::Instance = std::make_unique<SaveData>();
  // The instance was just replaced by a fresh one, so the 4 expected below can come from nowhere
  // but the file.
  Brisk_SaveSystem::LoadProgress();
  EXPECT_EQ(save().Level, 4);
}

TEST_F(LevelSelectionTest, PassedLevelsCarryTheirMarkAndItFollowsTheProgress) {
  FakeMediationCore core;
  Open(4);
  // A level counts as passed when it lies below the highest open one. With progress 4 that is 1 to
  // 3; once the video opens level 5, level 4 gets its mark too.
  EXPECT_THAT(WonMarks(), ::testing::ElementsAre(1, 2, 3));
  Simulate(1.0);
  Tap("5");
  core.OnRewardedVideoCompleteEvent.Invoke();
  EXPECT_THAT(WonMarks(), ::testing::ElementsAre(1, 2, 3, 4));
}

TEST_F(LevelSelectionTest, VideoUnlockFollowsTheHighestOpenLevelNotTheSelectedOne) {
  FakeMediationCore core;
  Open(3);
  // Moves the selection down to 1 while the progress stays 3. An unlock counted from the selection
  // would give level 2, which is already open, instead of 4.
  screen().SelectLevel(1);
  screen().LevelUnlockByRewardedVideo();
  core.OnRewardedVideoCompleteEvent.Invoke();
  EXPECT_EQ(save().Level, 4);
  EXPECT_EQ(game().CurrentLevel, 4);
}

TEST_F(LevelSelectionTest, VideoListenerIsAddedOnceAndGoesOnFailureOrWithTheScreen) {
  FakeMediationCore core;
  Open(3);
  // Three presses ask for three videos but leave one listener per event. With a listener added per
  // press, one watched video could run the unlock several times.
  for (int press = 0; press < 3; ++press) screen().LevelUnlockByRewardedVideo();
  EXPECT_EQ(Calls(core, "ShowRewardedVideo LevelSelection 0"), 3);
  EXPECT_EQ(core.OnRewardedVideoCompleteEvent.Count(), 1u);
  EXPECT_EQ(core.OnRewardedVideoFailedEvent.Count(), 1u);

  core.OnRewardedVideoFailedEvent.Invoke();
  EXPECT_EQ(VideoListeners(core), 0);
  core.OnRewardedVideoCompleteEvent.Invoke();  // a later video elsewhere unlocks nothing here
  EXPECT_EQ(save().Level, 3);

  screen().LevelUnlockByRewardedVideo();
  EXPECT_EQ(VideoListeners(core), 2);
  // The core outlives the screen in this test, so a listener left behind would be called for a
  // destroyed component.
  engine().Destroy(*FindObject("Screen"));
  EXPECT_EQ(VideoListeners(core), 0);
  core.OnRewardedVideoCompleteEvent.Invoke();
  EXPECT_EQ(save().Level, 3);
}

TEST_F(LevelSelectionTest, NothingHappensWithoutAnAvailableVideo) {
  FakeMediationCore core;
  // Switched off before the screen opens. A press must then neither ask for a video nor leave
  // listeners waiting for one that is not going to play.
  core.rewardedAvailable = false;
  Open(3);
  screen().LevelUnlockByRewardedVideo();
  EXPECT_EQ(Calls(core, "ShowRewardedVideo LevelSelection 0"), 0);
  EXPECT_EQ(VideoListeners(core), 0);
}

// The parameter is the saved progress.
class LevelSelectionAllOpenTest : public LevelSelectionTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(LevelSelectionAllOpenTest, NoVideoButtonOnceEveryPlayableLevelIsOpen) {
  // Twelve buttons but ten playable levels: the two spare ones give a misplaced video button
  // somewhere to appear. Progress 12 must still open 1 to 10 and select 10.
  Open(GetParam(), 12);
  EXPECT_THAT(OpenLevels(), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_THAT(VideoButtons(), ::testing::IsEmpty());
  ExpectLocked(11);
  ExpectLocked(12);
  EXPECT_EQ(game().CurrentLevel, 10);
}

// Progress at the last playable level, one past it, and as high as the number of buttons.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSelectionAllOpenTest, ::testing::Values(10, 11, 12));

TEST_F(LevelSelectionTest, BoughtLevelsAreAllOpenWhateverTheProgress) {
  save().UnlockLevels = true;
  // Progress 1 would normally open level 1 and put the video on level 2, so the ten open levels
  // come from the purchase alone.
  Open(1, 12);
  EXPECT_THAT(OpenLevels(), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_THAT(VideoButtons(), ::testing::IsEmpty());
  ExpectLocked(11);
  EXPECT_FLOAT_EQ(FindObject("UnlockAll")->GetComponent<Platform::CanvasGroup>()->alpha, 0.0f);
}

TEST_F(LevelSelectionTest, BuyingAllLevelsOnTheScreenOpensThemAndHidesThePurchaseButton) {
  Open(3);
  auto* purchase = FindObject("UnlockAll")->GetComponent<Platform::CanvasGroup>();
  ASSERT_NE(purchase, nullptr);
  EXPECT_FLOAT_EQ(purchase->alpha, 1.0f);
  save().UnlockLevels = true;  // as the purchase flow does before calling the screen
  screen().UnlockAllLevels();
  EXPECT_FLOAT_EQ(purchase->alpha, 0.0f);
  // Zero alpha merely hides the button. It must also stop catching taps, or an invisible button
  // would still start a purchase.
  EXPECT_FALSE(purchase->blocksRaycasts);
  EXPECT_THAT(OpenLevels(), ::testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_THAT(VideoButtons(), ::testing::IsEmpty());
  // Level 4 was the video button until now, so its label has to change back from "WatchVideo".
  EXPECT_EQ(Label(4), "Level 4");
  EXPECT_FALSE(IsActive("Lock7"));
}

TEST_F(LevelSelectionTest, ShortLevelInfoWarnsOnEachSelectionAndKeepsTheText) {
  // Three descriptions for ten levels.
  Open(3, 10, Json{{"EnableLevelInfo", true}, {"LevelInfo", Json::array({"one", "two", "three"})}});
  const std::string warning =
      "[Info] Briskwork: LevelInfo text string must be equal to the number of levels defined.";
  // Opening the screen already selects a level and may log the warning more than once, so the test
  // measures growth from here.
  const int before = Count(warning);
  EXPECT_GT(before, 0);
  screen().SelectLevel(2);
  EXPECT_EQ(Count(warning), before + 1);
  // Level 2 does have a description, "two", yet the text stays: an array of the wrong length is
  // not used at all.
  EXPECT_EQ(TextOf("InfoText"), "designer text");
  EXPECT_TRUE(IsActive("Info"));
}

TEST_F(LevelSelectionTest, LevelInfoIsShownForTheSelectedLevelAndReadOnlyWithinItsLength) {
  Json info = Json::array();
  for (int number = 1; number <= 10; ++number) info.push_back("about " + std::to_string(number));
  // Ten descriptions are accepted with twelve buttons, so the length is held against the playable
  // levels and not against the buttons.
  Open(3, 12, Json{{"EnableLevelInfo", true}, {"LevelInfo", info}});
  EXPECT_EQ(TextOf("InfoText"), "about 3");
  screen().SelectLevel(2);
  EXPECT_EQ(TextOf("InfoText"), "about 2");
  // The index would be 11 in an array of 10. The text must stay as it was, while the selection
  // itself still moves to 12.
  screen().SelectLevel(12);  // a button beyond the descriptions
  EXPECT_EQ(TextOf("InfoText"), "about 2");
  EXPECT_EQ(game().CurrentLevel, 12);
}

TEST_F(LevelSelectionTest, TappingAnOpenLevelChoosesItAndLeavesOnceLockedOnesIgnoreTaps) {
  Open(3);
  // Until the first fade is over the overlay swallows taps, and the tap on the locked level would
  // prove nothing.
  Simulate(1.0);
  Tap("6");
  EXPECT_EQ(game().CurrentLevel, 3);
  EXPECT_FALSE(screen().StartLoadNextScene);

  Tap("2");
  EXPECT_EQ(game().CurrentLevel, 2);
  EXPECT_TRUE(screen().StartLoadNextScene);
  EXPECT_EQ(game().SessionStartScene, Scenes::LevelSelection);
  EXPECT_EQ(game().NextSceneToLoad, Scenes::PlayerSelection);
  std::vector<std::string> loads;
  // Listens from here on, so the load of LevelSelection itself is not counted. The list is
  // declared first and therefore outlives the subscription that writes to it.
  Platform::Subscription counting = Platform::SceneManager::Current().sceneLoaded.Subscribe(
      [&](Platform::Scene& scene) { loads.push_back(scene.name()); });
  // The tap has already started a scene change, so neither button may start another or redirect
  // it.
  screen().NextButton();
  screen().BackButton();
  RunUntil([&] { return ActiveScene() == "LoadingScreen"; });
  // Gives a wrongly started second load time to show up in the list.
  Simulate(1.0);
  EXPECT_THAT(loads, ::testing::ElementsAre("LoadingScreen"));
}

TEST_F(LevelSelectionTest, BackGoesStraightToThePreviousSceneWithoutTheLoadingScreen) {
  // Without fades, a change asked for outside a frame happens at once, so the active scene can be
  // checked right after the call.
  settings().FadeTransition = false;
  Open(3, 10, Json{{"EnableLoadingScreen", false}});
  screen().BackButton();
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(LevelSelectionTest, UnselectedFrameIsACopyStretchedOverTheButton) {
  Open(3);
  // The argument is an index from 0, so 1 means the button of level 2.
  screen().SetUnSelectedLevel(1);
  Platform::GameObject& button = Level(2).gameObject();
  Platform::GameObject* frame = nullptr;
  // Searches this button's children, since the copy must hang under the button it frames and not
  // under the template's parent.
  for (Platform::Transform* child : button.transform().children()) {
    if (child->gameObject().name == "Frame(Clone)") frame = &child->gameObject();
  }
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->activeInHierarchy());
  EXPECT_NE(frame->GetComponent<Platform::Image>(), nullptr);
  EXPECT_FALSE(IsActive("Frame"));  // the template stays hidden
  const Platform::Rect outer = frame->GetComponent<Platform::RectTransform>()->GetWorldRect();
  const Platform::Rect inner = button.GetComponent<Platform::RectTransform>()->GetWorldRect();
  // 8 is the HighlightOffset set in Open(). The copy reaches that far past the button on all four
  // sides, so it is 16 wider and higher than the button, whatever the template's own 10 by 10 was.
  EXPECT_FLOAT_EQ(outer.min.x, inner.min.x - 8.0f);
  EXPECT_FLOAT_EQ(outer.min.y, inner.min.y - 8.0f);
  EXPECT_FLOAT_EQ(outer.max.x, inner.max.x + 8.0f);
  EXPECT_FLOAT_EQ(outer.max.y, inner.max.y + 8.0f);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing::SceneFlow
