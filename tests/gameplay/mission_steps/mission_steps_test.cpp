// The mission step components on their own: the cutscene timer and its skip button, objects
// shown or hidden after the time in their names, the delayed event list, the objective panel
// folded away during cutscene missions, and the dialogue's non-objective and answerless cases.

#include <string>
#include <vector>

#include "../../framework/framework_fixture.h"
#include "gameplay/mission_steps/deactivate_objective_panel.h"
#include "gameplay/mission_steps/instant_event_invoker.h"
#include "gameplay/mission_steps/instruction_manager.h"
#include "gameplay/mission_steps/task.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::GameObject;

// Runs mission step components one at a time on simulated time and checks the state just before
// and just after their waits end. The base fixture clears the static Task instance, which the
// objective panel folder depends on, and offers hidden objects and tasks to the tests. Components
// are configured before the first Step, because that frame starts them. DialogueTest adds a
// one-exchange dialogue and follows its text frame by frame, from the first letter to the OK
// button.
class MissionStepsTest : public FrameworkTest {
 protected:
  // TaskInstance is static and outlives a test, so a task left from an earlier one must not be
  // seen here.
  MissionStepsTest() { Task::TaskInstance.Reset(); }

  GameObject& Hidden(const std::string& name) {
    GameObject& object = engine().CreateObject(name);
    object.SetActive(false);
    return object;
  }
  Task& MakeTask(bool cutscene = false) {
    Task& task = engine().CreateObject("Task").AddComponent<Task>();
    task.isCutscene = cutscene;
    return task;
  }
};

TEST_F(MissionStepsTest, TheCutsceneRunsItsListWhenItsTimeIsOverEvenIfSkipped) {
  Task& task = MakeTask();
  EXPECT_EQ(Task::TaskInstance.Get(), &task);
  int started = 0;
  int after = 0;
  task.eventToInvokeOnStart.AddListener([&] { ++started; });
  task.eventToInvokeAfterCutscene.AddListener([&] { ++after; });
  GameObject& cutscene = Hidden("Cutscene");
  GameObject& skip = engine().CreateObject("Skip");
  task.cutSceneParent = &cutscene;
  task.SkipCutSceneButton = &skip;
  // Adding the component does not run the start list; the first frame does, and it runs once.
  EXPECT_EQ(started, 0);
  Step();
  EXPECT_EQ(started, 1);

  task.StartCutscene(2.0f);
  EXPECT_TRUE(cutscene.activeSelf());
  Simulate(0.5);
  task.SkipCutScene();
  EXPECT_FALSE(skip.activeSelf());
  EXPECT_EQ(after, 0) << "skipping only hides the button";
  // 0.5 + 1.4 = 1.9 s is still short of the 2 s given to StartCutscene; the next 0.2 s reaches 2.1
  // s and the list runs. Skipping at 0.5 s did not shorten the wait.
  Simulate(1.4);
  EXPECT_EQ(after, 0);
  Simulate(0.2);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(cutscene.activeSelf()) << "hiding it is left to the list";
  EXPECT_EQ(started, 1);
}

// One object name and the call to try on it. The name itself carries the delay, so "2.5" means a
// change after 2.5 s.
struct NamedTimeCase {
  const char* name;
  bool show;         // ActiveSomethingAfterRequiredTime, else DeactiveSomethingAfterReqTime
  double changesAt;  // seconds; negative: never
};

class NamedTimeTest : public MissionStepsTest, public testing::WithParamInterface<NamedTimeCase> {};

TEST_P(NamedTimeTest, TheObjectChangesAfterTheTimeInItsName) {
  const NamedTimeCase& c = GetParam();
  Task& task = MakeTask();
  GameObject& object = engine().CreateObject(c.name);
  // The object starts in the opposite state, so the change can be seen in either direction.
  object.SetActive(!c.show);
  Step();
  if (c.show) {
    task.ActiveSomethingAfterRequiredTime(&object);
  } else {
    task.DeactiveSomethingAfterReqTime(&object);
  }
  // A name that is no number leaves the object as it was and logs a message, instead of acting at
  // once with a delay of zero.
  if (c.changesAt < 0) {
    Simulate(5.0);
    EXPECT_EQ(object.activeSelf(), !c.show);
    EXPECT_TRUE(log_.Contains("is not a number of seconds"));
    return;
  }
  // Brackets the moment of change: for "2.5" the object is unchanged at 2.4 s and changed at 2.55
  // s.
  Simulate(c.changesAt - 0.1);
  EXPECT_EQ(object.activeSelf(), !c.show);
  Simulate(0.15);
  EXPECT_EQ(object.activeSelf(), c.show);
}

// The whole name has to be a number: "2s" is refused rather than read as 2.
const NamedTimeCase kNamedTimeCases[] = {
    {"2.5", true, 2.5},
    {"1", false, 1.0},
    {"Briefcase", true, -1.0},
    {"2s", false, -1.0},
};

INSTANTIATE_TEST_SUITE_P(Task, NamedTimeTest, testing::ValuesIn(kNamedTimeCases));

TEST_F(MissionStepsTest, AnObjectGoneBeforeItsTimeIsLeftAlone) {
  Task& task = MakeTask();
  GameObject& object = Hidden("1.5");
  Step();
  task.ActiveSomethingAfterRequiredTime(&object);
  // Both waits are 1.5 s, one from the object's name and one fixed in the call, so both end within
  // the 2 s simulated below.
  task.ActiveBriefCaseAfterTime(&object);
  // A Ref turns empty when its object is destroyed, so it can still be tested after Destroy, where
  // using the plain reference would not be valid.
  const Platform::Ref<GameObject> handle = &object;
  engine().Destroy(object);
  Simulate(2.0);  // nothing to show, and no crash
  EXPECT_FALSE(handle);
}

TEST_F(MissionStepsTest, TheBriefcaseShowsAfterOneAndAHalfSecondsAndTheAudioStops) {
  Task& task = MakeTask();
  GameObject& briefcase = Hidden("Briefcase");
  auto& audio = engine().CreateObject("Voice").AddComponent<Platform::AudioSource>();
  task.AudioSource = &audio;
  Step();
  task.ActiveBriefCaseAfterTime(&briefcase);
  Simulate(1.4);
  EXPECT_FALSE(briefcase.activeSelf());
  Simulate(0.15);
  EXPECT_TRUE(briefcase.activeSelf());
  audio.Play();
  task.PressOkForCutSceneStart(9.0f);
  // Checked without stepping a frame: the sound stops within the call and does not wait for the 9
  // s passed to it.
  EXPECT_FALSE(audio.isPlaying());
}

TEST_F(MissionStepsTest, TheEventListRunsAtOnceOrAfterItsWait) {
  struct Case {
    bool afterWait;
    int runsAt1s;
    int runsAt3s;
  };
  // With the wait on, the 2 s delay gives no run at 1 s and one at 3 s. With it off, the list does
  // not run by itself at all.
  for (const Case c : {Case{true, 0, 1}, Case{false, 0, 0}}) {
    SCOPED_TRACE(c.afterWait);
    auto& invoker = engine().CreateObject("Invoker").AddComponent<InstantEventInvoker>();
    invoker.invokeAfterWait = c.afterWait;
    invoker.waitToInvoke = 2.0f;
    int runs = 0;
    invoker.events.AddListener([&] { ++runs; });
    Step();
    Simulate(1.0);
    EXPECT_EQ(runs, c.runsAt1s);
    Simulate(2.0);
    EXPECT_EQ(runs, c.runsAt3s);
    // A direct call runs the list at once, whatever invokeAfterWait says, so the count rises by
    // one in both rows.
    invoker.InvokeInstantEvent();
    EXPECT_EQ(runs, c.runsAt3s + 1);
    engine().Destroy(invoker.gameObject());
  }
}

TEST_F(MissionStepsTest, DuringACutsceneMissionTheObjectivePanelFoldsAwayEveryTenSeconds) {
  struct Case {
    bool task;
    bool cutscene;
    bool folds;
  };
  // The panel folds only with a task present that is marked as a cutscene; having no task counts
  // the same as a task without the mark.
  for (const Case c :
       {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.task << c.cutscene);
    Task::TaskInstance.Reset();
    if (c.task) MakeTask(c.cutscene);
    GameObject& panel = engine().CreateObject("ObjectivePanel");
    GameObject& button = Hidden("InstructionButton");
    auto& folder = engine().CreateObject("Folder").AddComponent<DeactivateObjectivePanel>();
    folder.ObjectivePanel = &panel;
    folder.Instructionbutton = &button;
    // The first fold happens on the first frame, without waiting ten seconds.
    Step();
    EXPECT_EQ(panel.activeSelf(), !c.folds);
    EXPECT_EQ(button.activeSelf(), c.folds);
    folder.OpenObjectivePanel();  // the player opens it again
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(button.activeSelf());
    // The panel is still open 9.8 s after the first frame and folded again at 10.1 s, so opening
    // it by hand does not stop the repeated folding.
    Simulate(9.8);
    EXPECT_TRUE(panel.activeSelf());
    Simulate(0.3);
    EXPECT_EQ(panel.activeSelf(), !c.folds);
    EXPECT_EQ(button.activeSelf(), c.folds);
    // The row's task is reached through the static because MakeTask's result was not kept. It is
    // removed together with the folder so that neither acts during the next row.
    if (Task::TaskInstance) engine().Destroy(Task::TaskInstance->gameObject());
    engine().Destroy(folder.gameObject());
    Step();
  }
}

// Builds on the mission fixture with a dialogue whose panel and OK button start hidden, so their
// becoming active marks the start and the end of the exchange.
class DialogueTest : public MissionStepsTest {
 protected:
  // A dialogue of one exchange, its panel shown by the dialogue itself.
  InstructionManager& MakeDialogue(InstructionManager::IsObjectiveBase base, bool answers) {
    GameObject& panel = Hidden("Panel");
    GameObject& portrait = engine().CreateObject("Portrait");
    GameObject& text = engine().CreateObject("Line");
    GameObject& ok = Hidden("Ok");
    auto& dialogue = engine().CreateObject("Dialogue").AddComponent<InstructionManager>();
    dialogue.isObjectiveBase = base;
    dialogue.instructionGameObject = &panel;
    dialogue.characterImage = &portrait.AddComponent<Platform::Image>();
    dialogue.instructionText = &text.AddComponent<Platform::Text>();
    dialogue.okButton = &ok.AddComponent<Platform::Button>();
    dialogue.bossSprite = "Sprites/Boss";
    dialogue.thiefSprite = "Sprites/Thief";
    dialogue.instructionDelay = 0.5f;
    dialogue.delay = 0.1f;
    // One exchange: the boss's line, whether the thief replies, and the replies to choose from.
    // With answers off, the list is empty as well.
    dialogue.instructionAttributeList = {
        {"Twenty letters here.", answers,
         answers ? std::vector<std::string>{"On it."} : std::vector<std::string>{}}};
    panel_ = &panel;
    ok_ = &ok;
    return dialogue;
  }
  GameObject* panel_ = nullptr;
  GameObject* ok_ = nullptr;
};

// With `delay` 0.1 a line of 20 letters types in 21 steps of 0.1 s: it starts empty, shows one
// letter more each step, and the dialogue goes on one step after the last letter. Waits end on
// the first frame at or after their time, so each step may last up to one frame (0.05 s) more.
TEST_F(DialogueTest, ALineOfTwentyLettersTypesInTwentyOneStepsOfItsDelay) {
  game().InitializeGame();
  InstructionManager& dialogue =
      MakeDialogue(InstructionManager::IsObjectiveBase::Objective, false);
  const std::string line = dialogue.instructionAttributeList[0].bossInstruction;
  ASSERT_EQ(line.size(), 20u);
  constexpr double kFrame = 0.05;
  Step();  // the first frame starts the dialogue
  EXPECT_TRUE(panel_->activeSelf());
  std::vector<double> shown;  // when each length of the line first showed
  double okAt = -1.0;
  // The limit of 200 frames, 10 s at 0.05 s each, ends the loop if OK never appears; okAt then
  // stays at -1 and the check below fails.
  for (int frame = 0; frame < 200 && okAt < 0.0; ++frame) {
    Step();
    // shown holds one time per letter seen, so its size is the length reached so far. A longer
    // text must be exactly one letter longer: with 3 times stored, the first 4 letters are
    // expected.
    if (dialogue.currentText.size() > shown.size()) {
      EXPECT_EQ(dialogue.currentText, line.substr(0, shown.size() + 1));
      shown.push_back(engine().time().time);
    }
    if (ok_->activeSelf()) okAt = engine().time().time;
  }
  ASSERT_EQ(shown.size(), line.size());
  for (std::size_t i = 1; i < shown.size(); ++i) {
    const double step = shown[i] - shown[i - 1];
    EXPECT_GE(step, dialogue.delay - 1e-9) << "letter " << i;
    EXPECT_LE(step, dialogue.delay + kFrame + 1e-9) << "letter " << i;
  }
  // After the last letter: one more step of typing, then the line's one second; then OK.
  ASSERT_GT(okAt, 0.0);
  // At least 0.1 + 1.0 = 1.1 s pass between the last letter and OK. Two waits end in that span and
  // each may run one frame over, so the upper bound is 1.2 s.
  EXPECT_GE(okAt - shown.back(), dialogue.delay + 1.0 - 1e-9);
  EXPECT_LE(okAt - shown.back(), dialogue.delay + 1.0 + 2 * kFrame + 1e-9);
  EXPECT_EQ(dialogue.characterImage->sprite, "Sprites/Boss") << "no answer, no thief";
  const int before = game().Objectives;
  dialogue.OkButtonOnClick();
  EXPECT_FALSE(panel_->activeSelf());
  // Closing an objective dialogue takes one off the open objectives; the non-objective one in the
  // next test leaves the count alone.
  EXPECT_EQ(game().Objectives, before - 1);
}

TEST_F(DialogueTest, ANonObjectiveDialogueOnlyClosesAndAnAnswerlessReplyIsSkipped) {
  game().InitializeGame();
  InstructionManager& dialogue =
      MakeDialogue(InstructionManager::IsObjectiveBase::NonObjective, false);
  // Asks for a reply while the answer list is empty. The dialogue must log this, keep the boss's
  // portrait and still reach OK rather than pick from an empty list.
  dialogue.instructionAttributeList[0].isReplay = true;  // but no answers to choose from
  Step();
  Simulate(5.0);
  EXPECT_TRUE(ok_->activeSelf());
  EXPECT_TRUE(log_.Contains("has the thief answer, but no answers"));
  EXPECT_EQ(dialogue.characterImage->sprite, "Sprites/Boss");
  const int before = game().Objectives;
  dialogue.OkButtonOnClick();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(game().Objectives, before);
}

TEST_F(DialogueTest, TheThiefAnswersUnderItsOwnPortrait) {
  game().InitializeGame();
  InstructionManager& dialogue = MakeDialogue(InstructionManager::IsObjectiveBase::Objective, true);
  Step();
  const std::string line = dialogue.instructionAttributeList[0].bossInstruction;
  bool bossWhileBossLine = true;
  // Stops while the answer "On it." is half typed, to catch the portrait during the reply. The
  // boss's line starts with "Tw", so "On" cannot be a part of it.
  for (int frame = 0; frame < 200 && dialogue.instructionText->text != "On"; ++frame) {
    Step();
    const std::string& now = dialogue.instructionText->text;
    // rfind at position 0 tests whether the text is a beginning of the boss's line. Empty text is
    // left out because it would match any line, and the answer's "O" does not match, so the
    // thief's frames are not held against the boss's portrait.
    if (!now.empty() && line.rfind(now, 0) == 0) {
      bossWhileBossLine = bossWhileBossLine && dialogue.characterImage->sprite == "Sprites/Boss";
    }
  }
  EXPECT_TRUE(bossWhileBossLine);
  EXPECT_EQ(dialogue.instructionText->text, "On");
  EXPECT_EQ(dialogue.characterImage->sprite, "Sprites/Thief");
  Simulate(5.0);
  EXPECT_EQ(dialogue.instructionText->text, "On it.");
  EXPECT_TRUE(ok_->activeSelf());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
