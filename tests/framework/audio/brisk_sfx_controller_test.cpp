// The sound controller's state: which loop plays, the cues, the mixer volumes and the
// cross-fade in real time.

#include <string>

#include "../framework_fixture.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_SFXController;
using Generic::SoundType;

class SfxControllerTest : public FrameworkTest {
 protected:
  SfxControllerTest() {
    game().InitializeGame();
    sound_ = &engine().CreateObject("Sound").AddComponent<Brisk_SFXController>();
    sound_->SplashScreen = "Audio/Splash";
    sound_->MenusMusic = "Audio/Menu";
    sound_->GamePlayMusic = "Audio/Game";
    sound_->MenusMusicVolume = 0.6f;
    sound_->GamePlayVolume = 0.8f;
    sound_->LevelComplete = "Audio/Win";
    sound_->LevelFailed = "Audio/Lose";
    sound_->CountDown = "Audio/Tick";
    sound_->ButtonPress = "Audio/Click";
    sound_->VirtualItemPurchase = "Audio/Coins";
    sound_->CurrencyItemPurchase = "Audio/Cash";
  }
  Brisk_SFXController* sound_ = nullptr;
};

TEST_F(SfxControllerTest, EachCueHasItsClipAndCutsOffTheOnePlaying) {
  struct Case {
    SoundType type;
    std::string clip;
  };
  for (const Case& c :
       {Case{SoundType::GameSplash, "Audio/Splash"}, Case{SoundType::LevelComplete, "Audio/Win"},
        Case{SoundType::LevelFailed, "Audio/Lose"}, Case{SoundType::ButtonPressed, "Audio/Click"},
        Case{SoundType::CountDown, "Audio/Tick"},
        Case{SoundType::VirtualItemPurchased, "Audio/Coins"},
        Case{SoundType::CurrencyItemPurchase, "Audio/Cash"}}) {
    SCOPED_TRACE(Platform::EnumName(c.type));
    const int plays = sound_->SFXAudioSource.playCount;
    sound_->PlaySingleSFX(c.type);
    EXPECT_EQ(sound_->SFXAudioSource.clip, c.clip);
    EXPECT_TRUE(sound_->SFXAudioSource.isPlaying);
    EXPECT_EQ(sound_->SFXAudioSource.playCount, plays + 1);
  }
  // A music type restarts whatever the cue source holds.
  sound_->PlaySingleSFX(SoundType::MenusMusic);
  EXPECT_EQ(sound_->SFXAudioSource.clip, "Audio/Cash");
  EXPECT_FALSE(sound_->BGAudioSource.isPlaying);
}

TEST_F(SfxControllerTest, TheMenuMusicRunsOnFromMenuToMenuUntilStopped) {
  sound_->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_EQ(sound_->BGAudioSource.clip, "Audio/Menu");
  EXPECT_FLOAT_EQ(sound_->BGAudioSource.volume, 0.6f);
  EXPECT_TRUE(sound_->Initialized);
  sound_->PlayMusicLoop(SoundType::MenusMusic);  // the next menu scene
  EXPECT_EQ(sound_->BGAudioSource.playCount, 1);

  sound_->PlayMusicLoop(SoundType::GamePlayMusic);
  EXPECT_EQ(sound_->BGAudioSource.clip, "Audio/Game");
  sound_->StopMusicLoop();  // the level's end
  EXPECT_FALSE(sound_->BGAudioSource.isPlaying);
  EXPECT_FALSE(sound_->Initialized);
  sound_->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_EQ(sound_->BGAudioSource.clip, "Audio/Menu");
  EXPECT_EQ(sound_->BGAudioSource.playCount, 3);
}

TEST_F(SfxControllerTest, PauseAndResumeTheLoop) {
  sound_->PlayMusicLoop(SoundType::GamePlayMusic);
  sound_->PauseMusicLoop();
  EXPECT_TRUE(sound_->BGAudioSource.isPaused);
  sound_->ResumMusicLoop();
  EXPECT_FALSE(sound_->BGAudioSource.isPaused);
  EXPECT_TRUE(sound_->BGAudioSource.isPlaying);
  EXPECT_EQ(sound_->BGAudioSource.playCount, 1);
}

TEST_F(SfxControllerTest, TheMixerTakesTheSavedAndTheSetVolumes) {
  save().MusicVolume = 0.25f;
  save().SFXVolume = 0.75f;
  sound_->Initialize();
  EXPECT_EQ(sound_->SoundMixer.GetFloat("MusicVolume"), 0.25f);
  EXPECT_EQ(sound_->SoundMixer.GetFloat("SFXVolume"), 0.75f);
  sound_->SetMusicVolume(0.5f);
  sound_->SetSFXVolume(0.0f);
  EXPECT_EQ(sound_->SoundMixer.MusicVolume, 0.5f);
  EXPECT_EQ(sound_->SoundMixer.SFXVolume, 0.0f);
  EXPECT_FALSE(sound_->SoundMixer.SetFloat("Master", 1.0f));
  EXPECT_FALSE(sound_->SoundMixer.GetFloat("Master").has_value());
}

TEST_F(SfxControllerTest, TheCrossFadeRunsInRealTimeWhileTheGameIsPaused) {
  sound_->PlayMusicLoop(SoundType::MenusMusic);
  engine().time().timeScale = 0.01;
  sound_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  EXPECT_FALSE(sound_->Initialized);

  Simulate(0.25);  // halfway through the out half: between 1 and GamePlayVolume
  EXPECT_EQ(sound_->BGAudioSource.clip, "Audio/Menu");
  EXPECT_LT(sound_->BGAudioSource.volume, 1.0f);
  EXPECT_GT(sound_->BGAudioSource.volume, 0.8f);

  Simulate(0.35);  // the in half has begun with the new clip from 0
  EXPECT_EQ(sound_->BGAudioSource.clip, "Audio/Game");
  EXPECT_EQ(sound_->BGAudioSource.playCount, 2);
  EXPECT_LT(sound_->BGAudioSource.volume, 0.8f);

  Simulate(0.6);
  EXPECT_FLOAT_EQ(sound_->BGAudioSource.volume, 0.8f);
}

TEST_F(SfxControllerTest, AZeroFadeDurationSwitchesAtOnce) {
  sound_->SoundFadeDuration = 0.0f;
  sound_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  Step(3);
  EXPECT_EQ(sound_->BGAudioSource.clip, "Audio/Game");
  EXPECT_FLOAT_EQ(sound_->BGAudioSource.volume, 0.8f);
}

TEST_F(SfxControllerTest, ASecondControllerDestroysItself) {
  Platform::GameObject& copy = engine().CreateObject("SoundCopy");
  copy.AddComponent<Brisk_SFXController>();
  EXPECT_TRUE(copy.IsDestroyed());
  EXPECT_EQ(Brisk_SFXController::Instance.Get(), sound_);
  EXPECT_TRUE(sound_->gameObject().scene()->isPersistent());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
