// The sound controller on the engine's audio: which loop plays, the cues, the mixer volumes
// reaching the mix, and the cross-fade in real time.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../framework_fixture.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "sound_test_support.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_SFXController;
using Generic::SoundType;
using Platform::AudioMixerGroup;
using Platform::AudioSource;

// Every clip holds the constant level 0.5, so the mix can be read as arithmetic: a source at
// volume 0.8 is heard at 0.4, and two sources at full volume would add up to 1.0. A test calls
// Make() first, since the accessors below go through sound_.
class SfxControllerTest : public FrameworkTest {
 protected:
  static constexpr float kLevel = 0.5f;  // every test clip holds this level
  static constexpr float kTolerance = 0.01f;

  SfxControllerTest() {
    UseDummyAudioDriver();
    // Cues last 1 s and music 3 s. The tests rely on both lengths: 0.3 s leaves a cue still
    // sounding, 1.1 s outlasts it, and 4 s takes the music past its end.
    for (const char* cue : {"Audio/Splash", "Audio/Win", "Audio/Lose", "Audio/Tick", "Audio/Click",
                            "Audio/Coins", "Audio/Cash"}) {
      WriteLevelWav(engine().assetsFolder(), cue, 1.0, kLevel);
    }
    WriteLevelWav(engine().assetsFolder(), "Audio/Menu", 3.0, kLevel);
    WriteLevelWav(engine().assetsFolder(), "Audio/Game", 3.0, kLevel);
    game().InitializeGame();
  }

  // The controller as a scene sets it up; without sources given it makes its own.
  Brisk_SFXController& Make(AudioSource* bg = nullptr, AudioSource* sfx = nullptr) {
    // The sources, clips and volumes are assigned within the batch's scope, so the controller
    // finds them in place as it would in a loaded scene. A null source asks it to make its own.
    Platform::Engine::LoadBatch batch(engine());
    sound_ = &engine().CreateObject("Sound").AddComponent<Brisk_SFXController>();
    sound_->BGAudioSource = bg;
    sound_->SFXAudioSource = sfx;
    sound_->SplashScreen = "Audio/Splash";
    sound_->MenusMusic = "Audio/Menu";
    sound_->GamePlayMusic = "Audio/Game";
    // The two loop volumes differ so that a test can tell which one was applied.
    sound_->MenusMusicVolume = 0.6f;
    sound_->GamePlayVolume = 0.8f;
    sound_->LevelComplete = "Audio/Win";
    sound_->LevelFailed = "Audio/Lose";
    sound_->CountDown = "Audio/Tick";
    sound_->ButtonPress = "Audio/Click";
    sound_->VirtualItemPurchase = "Audio/Coins";
    sound_->CurrencyItemPurchase = "Audio/Cash";
    return *sound_;
  }
  AudioSource& SceneSource(const char* name) {
    AudioSource& source = engine().CreateObject(name).AddComponent<AudioSource>();
    // Anything heard from this source must then have been started by the controller.
    source.playOnAwake = false;
    return source;
  }

  // These read the controller's fields on each call instead of keeping a reference, so they follow
  // along when the controller replaces a source. They must not be called while the field is empty.
  AudioSource& music() { return *sound_->BGAudioSource; }
  AudioSource& cues() { return *sound_->SFXAudioSource; }
  static std::string ClipOf(AudioSource& source) {
    // A missing clip gives a readable mismatch in the failure message instead of a null
    // dereference.
    return source.clip() ? source.clip()->name() : std::string("(none)");
  }
  // The largest magnitude mixed in the last frame.
  float Peak() {
    // Starting from zero, an empty mix counts as silence, so Peak() == 0 holds both when nothing
    // was mixed and when all samples are zero.
    float peak = 0.0f;
    for (float s : engine().System<Platform::AudioSystem>().lastMix()) {
      peak = std::max(peak, std::abs(s));
    }
    return peak;
  }

  // The level at the end of the last frame's mix, clear of the resampler's ripple where a
  // clip starts.
  float Heard() {
    const std::vector<float>& mix = engine().System<Platform::AudioSystem>().lastMix();
    // One sample is enough because the clips hold a constant level.
    return mix.empty() ? 0.0f : std::abs(mix.back());
  }

  Brisk_SFXController* sound_ = nullptr;
};

TEST_F(SfxControllerTest, WithoutSceneSourcesItPlaysOnItsOwnRoutedToTheMixerGroups) {
  Make();
  ASSERT_TRUE(sound_->BGAudioSource);
  ASSERT_TRUE(sound_->SFXAudioSource);
  EXPECT_NE(sound_->BGAudioSource, sound_->SFXAudioSource);
  EXPECT_EQ(music().outputAudioMixerGroup, AudioMixerGroup::Music);
  EXPECT_TRUE(music().loop);
  EXPECT_EQ(cues().outputAudioMixerGroup, AudioMixerGroup::SFX);
  Step();
  EXPECT_FALSE(music().isPlaying());  // nothing starts by itself
  EXPECT_FALSE(cues().isPlaying());
  EXPECT_EQ(Peak(), 0.0f);
}

// The effects source arrives routed to the Music group, and the controller must correct that.
// Otherwise the cues would follow the music volume.
TEST_F(SfxControllerTest, TheScenesSourcesAreUsedAndRoutedToTheirGroups) {
  AudioSource& bg = SceneSource("Music");
  AudioSource& sfx = SceneSource("Cues");
  sfx.outputAudioMixerGroup = AudioMixerGroup::Music;  // a slip in the scene
  Make(&bg, &sfx);
  EXPECT_EQ(sound_->BGAudioSource, &bg);
  EXPECT_EQ(sound_->SFXAudioSource, &sfx);
  EXPECT_EQ(bg.outputAudioMixerGroup, AudioMixerGroup::Music);
  EXPECT_EQ(sfx.outputAudioMixerGroup, AudioMixerGroup::SFX);
  sound_->PlaySingleSFX(SoundType::ButtonPressed);
  EXPECT_TRUE(sfx.isPlaying());
  EXPECT_EQ(ClipOf(sfx), "Audio/Click");
}

// Cues are played one after another on a single source. From the second case on, the previous 1 s
// cue has run for only about 0.3 s, so if it were not cut off the mix would show about 1.0 instead
// of 0.5.
TEST_F(SfxControllerTest, EachCueHasItsClipAndCutsOffTheOnePlaying) {
  Make();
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
    Simulate(0.3);  // the cue before is still sounding
    sound_->PlaySingleSFX(c.type);
    EXPECT_EQ(ClipOf(cues()), c.clip);
    EXPECT_TRUE(cues().isPlaying());
    EXPECT_EQ(cues().time(), 0.0);  // from the start
    Step();
    // One cue at a time: the one cut off adds nothing to the mix.
    EXPECT_NEAR(Heard(), kLevel, kTolerance);
  }
  // A music type restarts whatever the cue source holds.
  Simulate(0.3);
  // Audio/Cash is expected only because CurrencyItemPurchase comes last in the table above;
  // reordering the cases changes this check.
  sound_->PlaySingleSFX(SoundType::MenusMusic);
  EXPECT_EQ(ClipOf(cues()), "Audio/Cash");
  EXPECT_EQ(cues().time(), 0.0);
  EXPECT_FALSE(music().isPlaying());
}

// The clip lasts 1 s, so it is still playing at 0.9 s and has ended by 1.1 s. The extra step makes
// the mix that Peak() reads one taken wholly after the end.
TEST_F(SfxControllerTest, ACueEndsWithItsClip) {
  Make();
  sound_->PlaySingleSFX(SoundType::CountDown);
  Simulate(0.9);
  EXPECT_TRUE(cues().isPlaying());
  Simulate(0.2);
  EXPECT_FALSE(cues().isPlaying());
  Step();
  EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(SfxControllerTest, ACueWithoutAClipPlaysNothingRatherThanTheLastOne) {
  Make();
  sound_->PlaySingleSFX(SoundType::ButtonPressed);
  // The click is still sounding when its successor turns out to have no clip. The click must stop,
  // not carry on or start again.
  sound_->SplashScreen.clear();
  sound_->PlaySingleSFX(SoundType::GameSplash);
  EXPECT_FALSE(cues().isPlaying());
  Step();
  EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(SfxControllerTest, TheMenuMusicRunsOnFromMenuToMenuUntilStopped) {
  Make();
  sound_->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_EQ(ClipOf(music()), "Audio/Menu");
  EXPECT_FLOAT_EQ(music().volume, 0.6f);
  EXPECT_TRUE(sound_->Initialized);
  Simulate(1.0);
  // A second request for the loop already running leaves its position alone, give or take two
  // frames. Only a different loop, or a stop in between, starts from 0.
  sound_->PlayMusicLoop(SoundType::MenusMusic);  // the next menu scene
  EXPECT_NEAR(music().time(), 1.0, 2 * kStep);   // not restarted

  sound_->PlayMusicLoop(SoundType::GamePlayMusic);
  EXPECT_EQ(ClipOf(music()), "Audio/Game");
  EXPECT_EQ(music().time(), 0.0);
  sound_->StopMusicLoop();  // the level's end
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FALSE(sound_->Initialized);
  sound_->PlayMusicLoop(SoundType::MenusMusic);
  EXPECT_EQ(ClipOf(music()), "Audio/Menu");
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().time(), 0.0);
}

TEST_F(SfxControllerTest, TheMusicLoops) {
  Make();
  sound_->PlayMusicLoop(SoundType::GamePlayMusic);
  // After 4 s the position is about 1 s into the second pass. The full 0.5 is heard, so a loop
  // started this way is not scaled by the GamePlayVolume of 0.8, which would give 0.4.
  Simulate(4.0);  // longer than the 3 s clip
  EXPECT_TRUE(music().isPlaying());
  EXPECT_LT(music().time(), 3.0);
  EXPECT_NEAR(Heard(), kLevel, kTolerance);
}

TEST_F(SfxControllerTest, PauseHoldsTheLoopAndResumeGoesOnFromThere) {
  Make();
  sound_->PlayMusicLoop(SoundType::GamePlayMusic);
  Simulate(0.5);
  sound_->PauseMusicLoop();
  // The position is compared exactly below, because a paused source must not advance at all. After
  // resuming, a tolerance of two frames is allowed.
  const double held = music().time();
  EXPECT_TRUE(music().isPaused());
  Simulate(0.5);
  EXPECT_EQ(music().time(), held);
  EXPECT_EQ(Peak(), 0.0f);
  sound_->ResumMusicLoop();
  EXPECT_FALSE(music().isPaused());
  EXPECT_TRUE(music().isPlaying());
  Simulate(0.25);
  EXPECT_NEAR(music().time(), held + 0.25, 2 * kStep);
}

TEST_F(SfxControllerTest, TheMixerTakesTheSavedAndTheSetVolumes) {
  Make();
  save().MusicVolume = 0.25f;
  save().SFXVolume = 0.75f;
  // Called by hand after the save has changed, so the mixer must pick up the stored values at this
  // point.
  sound_->Initialize();
  float value = -1.0f;
  ASSERT_TRUE(sound_->SoundMixer().GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, 0.25f);
  ASSERT_TRUE(sound_->SoundMixer().GetFloat("SFXVolume", value));
  EXPECT_FLOAT_EQ(value, 0.75f);
  sound_->SetMusicVolume(0.5f);
  sound_->SetSFXVolume(0.0f);
  // The volume is used directly as a linear gain: 0.5 set gives a gain of 0.5, and 0 gives
  // silence.
  EXPECT_FLOAT_EQ(sound_->SoundMixer().Gain(AudioMixerGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(sound_->SoundMixer().Gain(AudioMixerGroup::SFX), 0.0f);
}

// Each expected level is the sum of the sources playing, each scaled by its own group. In the last
// case 0.5 * 0.5 for the music plus 0.5 * 0.5 for the cue gives 0.5; in the third the music adds
// nothing and the cue gives the full 0.5.
TEST_F(SfxControllerTest, TheVolumesScaleWhatIsHeard) {
  Make();
  struct Case {
    float musicVolume, sfxVolume;
    bool music, cue;
    float heard;
  };
  // Music at source volume 1; the cue on top of it.
  for (const Case& c :
       {Case{0.5f, 1.0f, true, false, 0.5f * kLevel}, Case{1.0f, 0.5f, false, true, 0.5f * kLevel},
        Case{0.0f, 1.0f, true, true, kLevel}, Case{0.5f, 0.5f, true, true, kLevel}}) {
    SCOPED_TRACE(::testing::Message() << c.musicVolume << " " << c.sfxVolume);
    // Both sources are stopped first so that nothing left over from the previous case adds to the
    // sum.
    sound_->StopMusicLoop();
    cues().Stop();
    sound_->SetMusicVolume(c.musicVolume);
    sound_->SetSFXVolume(c.sfxVolume);
    if (c.music) sound_->PlayMusicLoop(SoundType::GamePlayMusic);
    if (c.cue) sound_->PlaySingleSFX(SoundType::ButtonPressed);
    Step();
    EXPECT_NEAR(Heard(), c.heard, kTolerance);
  }
}

TEST_F(SfxControllerTest, TheCrossFadeRunsInRealTimeWhileTheGameIsPaused) {
  Make();
  sound_->PlayMusicLoop(SoundType::MenusMusic);
  // At this scale 0.25 s of real time is only 0.0025 s of game time, so a fade that ran on game
  // time would hardly have moved by the checks below.
  engine().time().timeScale = 0.01;
  sound_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  EXPECT_FALSE(sound_->Initialized);

  Simulate(0.25);  // halfway through the out half: between 1 and GamePlayVolume
  EXPECT_EQ(ClipOf(music()), "Audio/Menu");
  EXPECT_LT(music().volume, 1.0f);
  EXPECT_GT(music().volume, 0.8f);
  EXPECT_TRUE(music().isPlaying());

  // About 0.6 s have now passed. The out half takes 0.5 s, so the new clip is roughly 0.1 s in and
  // its volume is still rising towards 0.8.
  Simulate(0.35);  // the in half has begun with the new clip from 0
  EXPECT_EQ(ClipOf(music()), "Audio/Game");
  EXPECT_LT(music().time(), 0.35);
  EXPECT_LT(music().volume, 0.8f);

  Simulate(0.6);
  EXPECT_FLOAT_EQ(music().volume, 0.8f);
  EXPECT_NEAR(Heard(), 0.8f * kLevel, kTolerance);
}

TEST_F(SfxControllerTest, AZeroFadeDurationSwitchesAtOnce) {
  Make();
  sound_->SoundFadeDuration = 0.0f;
  sound_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
  // A few frames for the fade to finish. It must reach the same end state as a timed one: new
  // clip, playing, at volume 0.8.
  Step(3);
  EXPECT_EQ(ClipOf(music()), "Audio/Game");
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FLOAT_EQ(music().volume, 0.8f);
}

TEST_F(SfxControllerTest, ADestroyedSceneSourceIsReplacedRatherThanPlayedIntoNothing) {
  AudioSource& bg = SceneSource("Music");
  Make(&bg, nullptr);
  engine().Destroy(bg.gameObject());
  sound_->PlayMusicLoop(SoundType::GamePlayMusic);
  ASSERT_TRUE(sound_->BGAudioSource);
  // The replacement source sits on the controller's own object, so it no longer depends on a scene
  // object that can be destroyed separately.
  EXPECT_EQ(&sound_->BGAudioSource->gameObject(), &sound_->gameObject());
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SfxControllerTest, ASecondControllerDestroysItself) {
  Make();
  Platform::GameObject& copy = engine().CreateObject("SoundCopy");
  copy.AddComponent<Brisk_SFXController>();
  EXPECT_TRUE(copy.IsDestroyed());
  EXPECT_EQ(Brisk_SFXController::Instance.Get(), sound_);
  // The surviving controller lives in the persistent scene, which is why a later scene's copy can
  // meet it.
  EXPECT_TRUE(sound_->gameObject().scene()->isPersistent());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
