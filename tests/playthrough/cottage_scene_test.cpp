// The mission pieces of Grandma's Cottage (level 2) on the real scene files, reached as a
// player reaches them: the bot walks and presses through the touch controls, and the lock keys
// and dialogue buttons are tapped through the UI's hit test. The dial lock's retry budget and
// replays, the keypad's limits and results, the locked door's lock panel, the code drawer's
// timing and the briefing's typewriter.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bot/player_bot.h"
#include "framework/game_controller/game_manager.h"
#include "framework/save_system/brisk_save_system.h"
#include "framework/save_system/save_data.h"
#include "game_fixture.h"
#include "gameplay/doors/door_controller.h"
#include "gameplay/doors/drawer_animated_controller.h"
#include "gameplay/locks/dial_button.h"
#include "gameplay/locks/keypad.h"
#include "gameplay/locks/keypad_button.h"
#include "gameplay/locks/lock_dial_sequence.h"
#include "gameplay/mission_steps/instruction_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

namespace Thief::Testing {
namespace {

using Bot::BotPlan;
using Bot::PlayerBot;
using MirelGames::Briskwork::Controllers::Brisk_SaveSystem;
using MirelGames::Briskwork::Controllers::GameManager;
using MirelGames::Briskwork::Controllers::SaveData;

constexpr int kLevel = 2;
constexpr int kObjectives = 5;

class CottageSceneTest : public GameFixture {
 protected:
  // Through the menus into the cottage, as a player whose save has reached level 2.
  void EnterTheCottageLevel() {
    Boot("MainMenu");
    SaveData::Instance->Level = kLevel;
    Brisk_SaveSystem::SaveProgress();
    BotPlan menus = LoadPlan("Menus.json");
    Bot::FillInLevel(menus, kLevel);
    PlayerBot bot(engine(), std::move(menus));
    ASSERT_EQ(Play(bot), PlayerBot::Status::Succeeded) << bot.failure();
    ASSERT_EQ(GameManager::Instance().CurrentLevel, kLevel);
  }

  // The shipped level 2 plan up to (not including) its first step of `kind`, or its step that
  // presses Interact after looking at `lookAt`: the bot plays there for real.
  void PlayLevelPlanUntil(const std::function<bool(const Bot::BotStep&)>& stop) {
    BotPlan plan = LoadPlan("Level2.json");
    const auto at = std::find_if(plan.steps.begin(), plan.steps.end(), stop);
    ASSERT_NE(at, plan.steps.end());
    plan.steps.erase(at, plan.steps.end());
    PlayerBot bot(engine(), std::move(plan));
    ASSERT_EQ(Play(bot), PlayerBot::Status::Succeeded) << bot.failure();
  }
  // Plays the level's plan up to (not including) its `count`-th press of Interact.
  void PlayUntilPress(int count) {
    int presses = 0;
    PlayLevelPlanUntil([&](const Bot::BotStep& step) {
      return step.kind == Bot::StepKind::Press && step.name == "Interact" && ++presses == count;
    });
  }
  // Presses Interact `times` times, one press a step, as the bot does; returns the game time
  // of the first frame where `happened` holds (or -1 when it never did).
  double PressAndWatch(int times, const std::function<bool()>& happened) {
    std::string steps;
    for (int i = 0; i < times; ++i)
      steps += std::string(i ? ", " : "") + R"({"press": "Interact"})";
    auto plan = Bot::ParseBotPlan(R"({"steps": [)" + steps + "]}", "press.json");
    EXPECT_TRUE(plan.ok()) << plan.error();
    PlayerBot bot(engine(), std::move(plan).value());
    double at = -1.0;
    for (int frame = 0; frame < 600 && (at < 0.0 || bot.status() == PlayerBot::Status::Running);
         ++frame) {
      engine().Frame();
      if (at < 0.0 && happened()) at = Now();
    }
    EXPECT_EQ(bot.status(), PlayerBot::Status::Succeeded) << bot.failure();
    return at;
  }

  BotPlan LoadPlan(const std::string& file) {
    auto plan = Bot::LoadBotPlan(std::filesystem::path(THIEF_ASSETS_DIR) / "Plans" / file);
    EXPECT_TRUE(plan.ok()) << plan.error();
    return plan.ok() ? std::move(plan).value() : BotPlan{};
  }
  PlayerBot::Status Play(PlayerBot& bot, double seconds = 200.0) {
    const double end = engine().time().unscaledTime + seconds;
    while (bot.status() == PlayerBot::Status::Running && engine().time().unscaledTime < end) {
      engine().Frame();
    }
    return bot.status();
  }

  // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 30.0) {
    const double end = engine().time().time + seconds;
    while (!done()) {
      if (engine().time().time > end) return false;
      engine().Frame();
    }
    return true;
  }
  double Now() const { return const_cast<CottageSceneTest*>(this)->engine().time().time; }

  template <class T>
  T* Find(const std::string& object) {
    Platform::GameObject* found = engine().Find(object);
    return found ? found->GetComponent<T>() : nullptr;
  }
  DoorController& FrontDoor() { return *Find<DoorController>("FrontDoor"); }
  std::string Display(const char* panel) {
    Platform::GameObject* root = engine().Find(panel);
    Platform::GameObject* text = root ? FindChild(*root, "DisplayText") : nullptr;
    return text ? text->GetComponent<Platform::Text>()->text : "(no display)";
  }
  static Platform::GameObject* FindChild(Platform::GameObject& root, const std::string& name) {
    for (Platform::Transform* child : root.transform().children()) {
      if (child->gameObject().name == name) return &child->gameObject();
      if (Platform::GameObject* deeper = FindChild(child->gameObject(), name)) return deeper;
    }
    return nullptr;
  }

  // ---- The dial lock ----
  LockDialSequence* DialLock() { return Find<LockDialSequence>("DialLockPanel"); }
  bool KeysPressable(LockDialSequence& lock) {
    for (const auto& key : lock.dailKeyUI.dialButtons) {
      if (!key || !key->IsInteractable()) return false;
    }
    return true;
  }
  // Watches one playback as the player does: the order in which the keys light up red, until
  // the keys take presses again.
  std::string WatchTheLights() {
    LockDialSequence* lock = DialLock();
    if (!lock) return "(no dial lock)";
    std::string seen;
    std::vector<bool> wasLit(lock->dailKeyUI.dialButtons.size(), false);
    bool played = false;
    FramesUntil([&] {
      bool anyLit = false;
      for (std::size_t d = 0; d < lock->dailKeyUI.dialButtons.size(); ++d) {
        const auto* light =
            lock->dailKeyUI.dialButtons[d]->gameObject().GetComponent<Platform::Image>();
        const bool lit = light->color == LockDialSequence::kLitColor;
        if (lit && !wasLit[d]) seen += static_cast<char>('0' + d);
        wasLit[d] = lit;
        anyLit = anyLit || lit;
      }
      played = played || !KeysPressable(*lock);
      return played && !anyLit && KeysPressable(*lock);
    });
    return seen;
  }
  // Taps the dial keys of `digits` through the hit test, one a frame.
  void TapDial(const std::string& digits) {
    Platform::UiInput& ui = engine().System<Platform::UiInput>();
    for (const char digit : digits) {
      ui.TapCentreOf(*DialLock()->dailKeyUI.dialButtons[digit - '0']);
      engine().Frame();
    }
  }
  // Taps the keypad's keys of these names through the hit test, one a frame.
  void TapKeypad(const std::vector<std::string>& keys) {
    Platform::UiInput& ui = engine().System<Platform::UiInput>();
    Platform::GameObject* panel = engine().Find("KeypadPanel");
    ASSERT_TRUE(panel);
    for (const std::string& name : keys) {
      Platform::GameObject* key = FindChild(*panel, name);
      ASSERT_TRUE(key) << name;
      const Platform::Button& button = *key->GetComponent<Platform::Button>();
      // A finger finds a key once the panel is laid out on the screen.
      ASSERT_TRUE(FramesUntil([&] { return ui.IsUncovered(button); }, 1.0)) << name;
      ui.TapCentreOf(button);
      engine().Frame();
    }
  }
};

// A wrong answer for `sequence`, of the same length.
std::string Miss(const std::string& sequence) {
  std::string wrong = sequence;
  wrong[0] = wrong[0] == '9' ? '8' : static_cast<char>(wrong[0] + 1);
  return wrong;
}

TEST_F(CottageSceneTest, AMissReplaysTheSameSequenceAndTheRetriesCountOverTheWholeLock) {
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  ASSERT_NO_FATAL_FAILURE(
      PlayLevelPlanUntil([](const Bot::BotStep& s) { return s.kind == Bot::StepKind::Dial; }));
  ASSERT_TRUE(FramesUntil([&] { return DialLock() != nullptr; }, 2.0)) << "the lock never showed";
  LockDialSequence& lock = *DialLock();
  ASSERT_EQ(lock.dailSequenceList.size(), 2u);
  ASSERT_EQ(lock.totalRounds, 5);
  const std::string first = lock.dailSequenceList[0];
  const std::string second = lock.dailSequenceList[1];

  EXPECT_EQ(WatchTheLights(), first);
  EXPECT_EQ(Display("DialLockPanel"), "Enter the sequence.");
  TapDial(Miss(first));
  ASSERT_TRUE(FramesUntil([&] { return Display("DialLockPanel") == "Try again sequence: 1"; }));
  EXPECT_EQ(WatchTheLights(), first) << "a miss replays the sequence that was missed";
  TapDial(first);
  ASSERT_TRUE(FramesUntil([&] { return Display("DialLockPanel") == "SEQUENCE : 2"; }));
  EXPECT_EQ(WatchTheLights(), second);

  // Four more misses on the second sequence use up the budget of five; each replays it.
  for (int miss = 2; miss <= 5; ++miss) {
    TapDial(Miss(second));
    ASSERT_TRUE(FramesUntil([&] { return Display("DialLockPanel") == "Try again sequence: 2"; }))
        << "miss " << miss;
    EXPECT_EQ(lock.currentRound, miss);
    EXPECT_EQ(WatchTheLights(), second) << "after miss " << miss;
  }
  // The sixth miss denies: the display fails, the scene closes the panel, the door rattles
  // and the lock comes back a second later with a fresh budget.
  TapDial(Miss(second));
  ASSERT_TRUE(FramesUntil([&] { return Display("DialLockPanel") == "ACCESS DENIED"; }));
  EXPECT_EQ(lock.dailKeyUI.keypadDisplayImage->color, lock.dailKeyUI.failColor);
  ASSERT_TRUE(FramesUntil([&] {
    return lock.audioSource->clip() && lock.audioSource->clip()->name() == lock.dailAudio.failAudio;
  })) << "the failure sound";
  // It plays at the pitch of the last key: 0.8 plus 0.05 a digit.
  EXPECT_FLOAT_EQ(lock.audioSource->pitch,
                  0.8f + 0.05f * static_cast<float>(Miss(second).back() - '0'));
  ASSERT_TRUE(FramesUntil([&] { return DialLock() == nullptr; }, 3.0));
  EXPECT_EQ(FrontDoor().doorState, DoorController::DoorState::Locked);
  ASSERT_TRUE(FramesUntil([&] { return DialLock() != nullptr; }, 1.5));
  EXPECT_EQ(lock.currentRound, 0);
  EXPECT_EQ(Display("DialLockPanel"), "Watch The Sequence, then Repeat it.");
  EXPECT_EQ(WatchTheLights(), first);
  EXPECT_EQ(GameManager::Instance().Objectives, kObjectives - 1) << "only the briefing is done";
}

TEST_F(CottageSceneTest, SolvingTheDialLockUnlocksItsOwnDoorOnceAndKeepsItsPanelAway) {
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  ASSERT_NO_FATAL_FAILURE(
      PlayLevelPlanUntil([](const Bot::BotStep& s) { return s.kind == Bot::StepKind::Dial; }));
  ASSERT_TRUE(FramesUntil([&] { return DialLock() != nullptr; }, 2.0));
  LockDialSequence& lock = *DialLock();
  const std::string first = lock.dailSequenceList[0];
  EXPECT_EQ(WatchTheLights(), first);
  // Presses beyond the sequence's length are ignored while it is judged.
  TapDial(first + "9");
  EXPECT_EQ(lock.compareString, first);
  EXPECT_EQ(Display("DialLockPanel"), first);
  const std::string second = WatchTheLights();
  EXPECT_EQ(second, lock.dailSequenceList[1]);
  TapDial(second);
  ASSERT_TRUE(FramesUntil([&] { return Display("DialLockPanel") == "ACCESS GRANTED"; }));
  EXPECT_EQ(FrontDoor().doorState, DoorController::DoorState::Locked) << "not before a second";
  ASSERT_TRUE(FramesUntil([&] { return DialLock() == nullptr; }, 1.5));

  ASSERT_TRUE(lock.audioSource->clip());
  EXPECT_EQ(lock.audioSource->clip()->name(), lock.dailAudio.successAudio);
  EXPECT_EQ(FrontDoor().doorState, DoorController::DoorState::Unlocked);
  EXPECT_TRUE(lock.isAccessGuarenteed);
  EXPECT_EQ(GameManager::Instance().Objectives, kObjectives - 2);
  // The door's prompt is empty right after unlocking; a late showing of the lock stays away.
  EXPECT_EQ(FrontDoor().SetTextAccordingToTheDoorState(), "");
  FrontDoor().ActiveTheLockSystem();
  EXPECT_FALSE(lock.gameObject().activeSelf());
  // Opened and closed again, it reads "Door Unlocked".
  FrontDoor().PlayDoorAnimationAccordingToDoorState();
  FrontDoor().PlayDoorAnimationAccordingToDoorState();
  EXPECT_EQ(FrontDoor().SetTextAccordingToTheDoorState(), "Door Unlocked");
  EXPECT_EQ(GameManager::Instance().Objectives, kObjectives - 2);
}

TEST_F(CottageSceneTest, TryingTheLockedDoorTwiceQuicklyShowsItsLockOnceAfterASecond) {
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  ASSERT_NO_FATAL_FAILURE(PlayUntilPress(1));
  const double firstPress =
      PressAndWatch(2, [&] { return FrontDoor().IsInvoking("ActiveTheLockSystem"); });
  ASSERT_GE(firstPress, 0.0);
  EXPECT_LT(Now() - firstPress, 0.5) << "the second press came quickly";
  EXPECT_EQ(FrontDoor().doorState, DoorController::DoorState::Locked);
  EXPECT_TRUE(FrontDoor().audioSource->isPlaying()) << "the locked rattle";
  EXPECT_EQ(engine().Find("PromptText")->GetComponent<Platform::Text>()->text, "You need a key!");
  ASSERT_TRUE(FramesUntil([&] { return DialLock() != nullptr; }, 1.5));
  EXPECT_NEAR(Now() - firstPress, 1.0, 1.0 / 60.0 + 1e-6);
  // Shown once: the second showing finds it shown, and its first sequence plays undisturbed.
  EXPECT_EQ(WatchTheLights(), DialLock()->dailSequenceList[0]);
  EXPECT_EQ(DialLock()->currentIndex, 0);
}

// The safe's keypad, reached by playing the level up to it.
struct KeypadCase {
  const char* name;
  std::vector<std::string> keys;  // tapped one a frame; empty: the note's code, then Enter
  std::string display;            // right after the last key
  bool warned;                    // "was not processed" was logged
  bool closesAfterResult;         // the panel is gone once the result has shown
  int objectivesDone;             // of the safe's "Open the safe", after two seconds
};

class SafeKeypadTest : public CottageSceneTest, public testing::WithParamInterface<KeypadCase> {};

TEST_P(SafeKeypadTest, AnswersItsKeys) {
  const KeypadCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  ASSERT_NO_FATAL_FAILURE(
      PlayLevelPlanUntil([](const Bot::BotStep& s) { return s.kind == Bot::StepKind::Keypad; }));
  ASSERT_TRUE(FramesUntil([&] { return engine().Find("KeypadPanel") != nullptr; }, 1.0));
  Simulate(0.2);  // a person's first tap comes a moment after the keypad shows
  Keypad& keypad = *Find<Keypad>("Keypad");
  EXPECT_EQ(keypad.headerImage->color, keypad.screenNormalColor * keypad.screenIntensity);
  const int before = GameManager::Instance().Objectives;
  log_.Clear();

  std::vector<std::string> keys = c.keys;
  if (keys.empty()) {
    for (const char digit : engine().Find("CodeText")->GetComponent<Platform::Text>()->text) {
      keys.emplace_back(1, digit);
    }
    keys.emplace_back("Enter");
  }
  ASSERT_NO_FATAL_FAILURE(TapKeypad(keys));
  EXPECT_EQ(Display("KeypadPanel"), c.display);
  EXPECT_EQ(log_.Contains("was not processed"), c.warned);
  if (c.display == "ACCESS GRANTED" || c.display == "ACCESS DENIED") {
    const glm::vec4 colour =
        c.display == "ACCESS GRANTED" ? keypad.screenGrantedColor : keypad.screenDeniedColor;
    EXPECT_EQ(keypad.headerImage->color, colour * keypad.screenIntensity);
  }
  // While a result shows, keys only click.
  if (c.closesAfterResult) {
    ASSERT_NO_FATAL_FAILURE(TapKeypad({"5", "Enter"}));
    EXPECT_EQ(Display("KeypadPanel"), c.display);
  }
  // The result shows for displayResultTime; the success list runs a second after the code.
  Simulate(0.9 - 2.0 / 60.0 * (c.closesAfterResult ? 1 : 0));
  EXPECT_TRUE(engine().Find("KeypadPanel"));
  EXPECT_EQ(GameManager::Instance().Objectives, before);
  Simulate(1.1);
  EXPECT_EQ(engine().Find("KeypadPanel") == nullptr, c.closesAfterResult);
  EXPECT_EQ(GameManager::Instance().Objectives, before - c.objectivesDone);
  if (c.objectivesDone) {
    EXPECT_EQ(Find<Platform::Animator>("DoorPivot")->GetCurrentAnimatorStateInfo(0).name, "Open");
    EXPECT_TRUE(engine().Find("Savings"));
  }
}

const std::vector<std::string> kTenDigits{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};

const KeypadCase kKeypadCases[] = {
    {"EnterOnAnEmptyKeypadOnlyWarns", {"Enter"}, "", true, false, 0},
    {"TheTenthDigitOnlyClicks", kTenDigits, "123456789", false, false, 0},
    {"AWrongCodeIsDeniedAndClosesThePanel",
     {"1", "2", "3", "4", "Enter"},
     "ACCESS DENIED",
     false,
     true,
     0},
    // The scene's success list closes the panel and opens the safe a second later.
    {"TheCodeFromTheDrawerOpensTheSafe", {}, "ACCESS GRANTED", false, true, 1},
};

TEST_F(CottageSceneTest, AnOpenedKeypadShownAgainTakesNoMoreCodes) {
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  // The bot types the note's code: the plan up to its wait after the keypad.
  ASSERT_NO_FATAL_FAILURE(PlayLevelPlanUntil(
      [](const Bot::BotStep& s) { return s.kind == Bot::StepKind::Wait && s.seconds > 1.4; }));
  const int objectives = GameManager::Instance().Objectives;
  ASSERT_TRUE(FramesUntil([&] { return engine().Find("KeypadPanel") == nullptr; }, 3.0))
      << "the safe's success list closes the keypad";
  EXPECT_EQ(GameManager::Instance().Objectives, objectives - 1);
  // Shown again (as a scene list may), it starts empty and only clicks.
  Platform::GameObject* panel = nullptr;
  for (Keypad* keypad : engine().FindObjectsOfType<Keypad>(true)) {
    panel = &keypad->transform().parent()->parent()->gameObject();
  }
  ASSERT_TRUE(panel);
  panel->SetActive(true);
  Simulate(0.2);
  EXPECT_EQ(Display("KeypadPanel"), "");
  ASSERT_NO_FATAL_FAILURE(TapKeypad({"4", "7", "1", "1", "Enter"}));
  Simulate(2.0);
  EXPECT_EQ(Display("KeypadPanel"), "");
  EXPECT_EQ(GameManager::Instance().Objectives, objectives - 1);
}

INSTANTIATE_TEST_SUITE_P(Cottage, SafeKeypadTest, testing::ValuesIn(kKeypadCases),
                         [](const testing::TestParamInfo<KeypadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CottageSceneTest, TheCodeDrawerShowsTheCodeAQuarterSecondAfterItsFirstOpeningOnly) {
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  ASSERT_NO_FATAL_FAILURE(PlayUntilPress(3));  // the door twice, then the kitchen drawer
  DrawerAnimatedController& drawer = *Find<DrawerAnimatedController>("cottageDrawerTop");
  const int before = GameManager::Instance().Objectives;
  const double opened = PressAndWatch(1, [&] { return drawer.drawerOpened; });
  ASSERT_GE(opened, 0.0);
  EXPECT_TRUE(drawer.anim->GetBool("genericAnim"));
  EXPECT_FALSE(engine().Find("CodeText"));
  ASSERT_TRUE(FramesUntil([&] { return engine().Find("CodeText") != nullptr; }, 1.0));
  EXPECT_NEAR(Now() - opened, 0.25, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(GameManager::Instance().Objectives, before - 1);

  // Closing and opening again run nothing more: the code stays hidden once put away.
  engine().Find("CodeHint")->SetActive(false);
  PressAndWatch(1, [&] { return !drawer.drawerOpened; });
  EXPECT_FALSE(drawer.anim->GetBool("genericAnim"));
  Simulate(1.5);
  EXPECT_TRUE(drawer.isWeaponPicked);
  PressAndWatch(1, [&] { return drawer.drawerOpened; });
  Simulate(1.5);
  EXPECT_FALSE(engine().Find("CodeText"));
  EXPECT_EQ(GameManager::Instance().Objectives, before - 1);
}

TEST_F(CottageSceneTest, TheBriefingTypesEachLineInItsTimeAndItsOkCountsOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterTheCottageLevel());
  ASSERT_TRUE(Tap("StartButton", 90.0));
  InstructionManager& dialogue = *Find<InstructionManager>("Dialogue");
  const InstructionManager::InstructionAttribute& exchange = dialogue.instructionAttributeList[0];
  Platform::Text& line = *dialogue.instructionText;
  const std::string boss = exchange.bossInstruction;

  // Each letter appears `delay` after the one before (the frames are 1/60 s).
  std::vector<double> letterTimes;
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (line.text.size() > letterTimes.size()) {
          EXPECT_EQ(line.text, boss.substr(0, letterTimes.size() + 1));
          letterTimes.push_back(Now());
        }
        if (letterTimes.size() == 1) {
          EXPECT_EQ(dialogue.characterImage->sprite, dialogue.bossSprite);
        }
        return line.text == boss;
      },
      15.0));
  ASSERT_EQ(letterTimes.size(), boss.size());
  for (std::size_t i = 1; i < letterTimes.size(); ++i) {
    const double gap = letterTimes[i] - letterTimes[i - 1];
    EXPECT_GE(gap, dialogue.delay - 1e-6) << "letter " << i;
    EXPECT_LT(gap, dialogue.delay + 1.0 / 60.0) << "letter " << i;
  }
  // The whole line stays a second before the answer starts.
  ASSERT_TRUE(FramesUntil([&] { return line.text != boss; }, 5.0));
  EXPECT_GE(Now() - letterTimes.back(), dialogue.delay + 1.0 - 1e-6);

  // The thief answers with one of the scene's lines, under the thief's portrait.
  ASSERT_TRUE(exchange.isReplay);
  ASSERT_TRUE(FramesUntil([&] { return !line.text.empty(); }, 5.0));
  EXPECT_EQ(dialogue.characterImage->sprite, dialogue.thiefSprite);
  const std::string answerStart = line.text;
  EXPECT_TRUE(std::any_of(exchange.replayMessage.begin(), exchange.replayMessage.end(),
                          [&](const std::string& m) { return m.rfind(answerStart, 0) == 0; }));

  // Started again, the dialogue drops the old typing and takes OK away until it is over.
  ASSERT_TRUE(FramesUntil([&] { return engine().Find("DialogueOkButton") != nullptr; }, 60.0));
  dialogue.StartTheObjectiveInstruction();
  EXPECT_FALSE(engine().Find("DialogueOkButton"));
  bool onlyTheNewDialogue = true;
  std::string expected = boss;
  ASSERT_TRUE(FramesUntil(
      [&] {
        // Every text shown is the start of a line of the scene: two routines typing into the
        // same text would mix them.
        const std::string& now = line.text;
        bool fits = false;
        for (const auto& e : dialogue.instructionAttributeList) {
          fits = fits || e.bossInstruction.rfind(now, 0) == 0;
          for (const auto& m : e.replayMessage) fits = fits || m.rfind(now, 0) == 0;
        }
        onlyTheNewDialogue = onlyTheNewDialogue && fits;
        return engine().Find("DialogueOkButton") != nullptr;
      },
      60.0));
  EXPECT_TRUE(onlyTheNewDialogue);

  EXPECT_EQ(GameManager::Instance().Objectives, kObjectives);
  ASSERT_TRUE(Tap("DialogueOkButton"));
  EXPECT_FALSE(engine().Find("DialoguePanel"));
  EXPECT_EQ(GameManager::Instance().Objectives, kObjectives - 1);
  dialogue.OkButtonOnClick();  // a second press wired elsewhere counts nothing more
  EXPECT_EQ(GameManager::Instance().Objectives, kObjectives - 1);
}

}  // namespace
}  // namespace Thief::Testing
