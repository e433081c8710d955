// The process-wide game state: what its creation sets up, the save file loaded once, and the
// rules of the progress reports.

#include "../framework_fixture.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/scenes/fade_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shared/shared_utils.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::GameManager;
using Generic::GameState;

using GameManagerTest = FrameworkTest;

TEST_F(GameManagerTest, CreationPublishesTheSettingsAndMakesThePersistentFader) {
  settings().ProjectID = 4711;
  // A value that differs from the setting, so the 4711 checked below can only have been published
  // by the creation.
  Shared::SharedUtils::ProjectID = -1;
  // The fixture has reset the instance, so this first access is the one that creates the game
  // state.
  GameManager& manager = game();
  EXPECT_EQ(Shared::SharedUtils::ProjectID, 4711);

  Controllers::FadeSystem* fader = Controllers::FadeSystem::Instance.Get();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->gameObject().name, "FadeSystem");
  // The persistent scene keeps the fader alive when another scene is loaded.
  EXPECT_TRUE(fader->gameObject().scene()->isPersistent());
  // Created once: asking again makes nothing new.
  EXPECT_EQ(&game(), &manager);
  EXPECT_EQ(engine().FindObjectsOfType<Controllers::FadeSystem>().size(), 1u);
  EXPECT_EQ(manager.CurrentLevel, 1);
  EXPECT_EQ(manager.Objectives, 1);
  EXPECT_EQ(manager.SessionStartScene, Generic::Scenes::GamePlay);
}

TEST_F(GameManagerTest, InitializeGameLoadsTheSaveFileOnceAndCallsTheListenersBack) {
  int calls = 0;
  Platform::Subscription listener = game().OnGameInitialized.Subscribe([&] { ++calls; });
  game().InitializeGame();
  ASSERT_NE(Controllers::SaveData::Instance, nullptr);
  EXPECT_EQ(calls, 1);

  save().Coins = 33;  // not yet saved: a second initialisation must not reload the file
  game().InitializeGame();
  EXPECT_EQ(save().Coins, 33);
  // The file is loaded once, but the listeners are called back on each initialisation, so code
  // that subscribes late can still ask for a callback.
  EXPECT_EQ(calls, 2);
}

// A report lowers a count above zero and is passed on. At 0 the count stays but the report still
// goes to the controller, which lets an end sequence be reported again. At -1 nothing happens at
// all.
TEST_F(GameManagerTest, ObjectiveCompleteCountsDownAndStopsBelowZero) {
  struct Case {
    int before;
    int after;
    bool reachesTheController;
  };
  // The scene has no controller, so this warning serves as proof that the report got as far as
  // looking for one.
  const std::string noController =
      "[Warning] No Brisk_GameController is present in the scene: ObjectiveComplete()";
  for (const Case& k : {Case{2, 1, true}, Case{0, 0, true}, Case{-1, -1, false}}) {
    SCOPED_TRACE(k.before);
    log_.Clear();
    game().Objectives = k.before;
    game().ObjectiveComplete();
    EXPECT_EQ(game().Objectives, k.after);
    EXPECT_EQ(Count(noController), k.reachesTheController ? 1 : 0);
  }
}

TEST_F(GameManagerTest, RepeatedEndReportsOnlyWarn) {
  game().GameLoose(3);
  // The second report ends at the warning; the info line written by the first is not repeated.
  game().GameLoose(3);
  EXPECT_EQ(Count("[Info] GameLose"), 1);
  EXPECT_EQ(Count("[Warning] Game loose is being called multiple times !"), 1);

  game().DayComplete();
  // The loss reported before does not hold back the win: each of the two reports checks for its
  // own repetition.
  EXPECT_EQ(game().CurrentGameState, GameState::GameWin);
  game().DayComplete();
  EXPECT_EQ(Count("[Warning] Day Complete is being called multiple times !"), 1);
}

// The last part checks that the sound controller is looked up on each question and not remembered
// from the first answer.
TEST_F(GameManagerTest, TimerStatesAndTheSoundController) {
  game().PauseTimer();
  EXPECT_EQ(game().CurrentGameState, GameState::GamePaused);
  game().ResumeTimer();
  EXPECT_EQ(game().CurrentGameState, GameState::GameResumed);

  EXPECT_FALSE(game().IsSFXControllerAvailable());
  Platform::GameObject& sound = engine().CreateObject("Sound");
  sound.AddComponent<Controllers::Brisk_SFXController>();
  EXPECT_TRUE(game().IsSFXControllerAvailable());
  engine().Destroy(sound);
  // No frame runs between Destroy and this question, so a destroyed controller has to count as
  // gone at once.
  EXPECT_FALSE(game().IsSFXControllerAvailable());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
