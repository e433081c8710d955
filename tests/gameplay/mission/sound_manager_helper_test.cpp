// The level sound helper: effects found by name at the saved volume, once or looping, and the
// volume sliders kept in step with the save and the settings panel.

#include "gameplay/mission/sound_manager_helper.h"
#include "../../framework/audio/sound_test_support.h"
#include "../../framework/framework_fixture.h"
#include "framework/audio/brisk_game_settings.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::AudioSource;
using Platform::GameObject;

// Checks a SoundManagerHelper against real audio sources, sliders and the save. The constructor
// writes two sound files, and MakeHelper builds an object whose Clips name them, with or without
// an AudioSource beside the helper. Playback tests call the helper and read the source back
// through Playing, while the volume tests follow one value from a level slider into the save, the
// panel's slider and the framework's source. The save and Brisk_SFXController::Instance are shared
// state, so tests set or reset them before the calls that depend on them.
class SoundManagerHelperTest : public FrameworkTest {
 protected:
  SoundManagerHelperTest() {
    UseDummyAudioDriver();
    WriteLevelWav(engine().assetsFolder(), "Sounds/Mission/pick", 0.5, 0.5f);
    WriteLevelWav(engine().assetsFolder(), "Sounds/Mission/securityalarm", 0.5, 0.5f);
    game().InitializeGame();
  }
  SoundManagerHelper& MakeHelper(bool withSource = true) {
    // The batch stays open until the return, so playOnAwake and Clips are already set when it
    // closes.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("SoundManager");
    if (withSource) {
      source = &object.AddComponent<AudioSource>();
      source->playOnAwake = false;
    }
    helper = &object.AddComponent<SoundManagerHelper>();
    helper->Clips = {"Sounds/Mission/pick", "Sounds/Mission/securityalarm"};
    return *helper;
  }
  // Gives the name of the clip being played, or an empty string when the source is idle or has no
  // clip. It dereferences source, so it needs a helper made with a source.
  std::string Playing() const {
    return source->isPlaying() && source->clip() ? source->clip()->name() : std::string();
  }
  // Stays null after MakeHelper(false).
  AudioSource* source = nullptr;
  SoundManagerHelper* helper = nullptr;
};

TEST_F(SoundManagerHelperTest, AnEffectIsFoundByItsNameAndPlaysAtTheSavedVolume) {
  SoundManagerHelper& sounds = MakeHelper();
  Step();
  // The test never assigns the helper's source: the helper finds the AudioSource on its own
  // object.
  EXPECT_EQ(sounds.source, source);
  save().SFXVolume = 0.35f;
  struct Case {
    const char* name;
    bool loop;
    const char* playing;
  };
  // The rows run in order on one source, and the last two depend on the alarm started by the
  // second. Matching is by exact file name: a different case or a full path finds nothing.
  const Case cases[] = {
      {"pick", false, "Sounds/Mission/pick"},
      {"securityalarm", true, "Sounds/Mission/securityalarm"},
      {"Pick", false, "Sounds/Mission/securityalarm"},  // unknown: the alarm plays on
      {"Sounds/Mission/pick", false, "Sounds/Mission/securityalarm"},  // a path is no name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set back to 1 before each call, so a call that applied the saved 0.35 would show in the
    // final volume check.
    source->volume = 1.0f;
    if (c.loop) {
      sounds.PlaySFXWithLoop(c.name);
    } else {
      sounds.PlaySFX(c.name);
    }
    EXPECT_EQ(Playing(), c.playing);
  }
  // The loop flag is left from the alarm row: the two PlaySFX calls after it found no clip and did
  // not clear it.
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);  // unknown names changed nothing
}

TEST_F(SoundManagerHelperTest, OnceEndsWithTheClipALoopPlaysUntilStopped) {
  SoundManagerHelper& sounds = MakeHelper();
  Step();
  save().SFXVolume = 0.6f;
  sounds.PlaySFX("pick");
  EXPECT_FALSE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
  // One second outlasts the clip, so a sound played once has ended by itself.
  Simulate(1.0);
  EXPECT_EQ(Playing(), "");

  sounds.PlaySFXWithLoop("securityalarm");
  // Twice the wait that ended the single play, yet the looped clip is still heard until
  // StopSfxSound.
  Simulate(2.0);
  EXPECT_EQ(Playing(), "Sounds/Mission/securityalarm");
  sounds.StopSfxSound();
  EXPECT_EQ(Playing(), "");
}

TEST_F(SoundManagerHelperTest, WithoutASourceItSaysSoAndStaysSilent) {
  SoundManagerHelper& sounds = MakeHelper(false);
  Step();
  sounds.PlaySFX("pick");
  sounds.PlaySFXWithLoop("pick");
  sounds.StopSfxSound();
  // Exactly one warning after the start and three calls: the calls themselves add no further ones.
  EXPECT_EQ(Count("[Warning] SoundManagerHelper on 'SoundManager' has no audio source: its "
                  "effects stay silent."),
            1);
}

TEST_F(SoundManagerHelperTest, SlidersWriteTheSaveThePanelsSliderAndTheFrameworkSources) {
  Controllers::Brisk_SFXController* sound = nullptr;
  Controllers::Brisk_GameSettings* panel = nullptr;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
  {
    // The sources and the panel's sliders are wired before this batch closes, so the controller
    // and the panel are complete by the first frame.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& soundObject = engine().CreateObject("Sound");
    music = &soundObject.AddComponent<AudioSource>();
    effects = &soundObject.AddComponent<AudioSource>();
    sound = &soundObject.AddComponent<Controllers::Brisk_SFXController>();
    sound->BGAudioSource = music;
    sound->SFXAudioSource = effects;
    GameObject& settings = engine().CreateObject("Settings");
    panel = &settings.AddComponent<Controllers::Brisk_GameSettings>();
    panel->MusicSlider = &engine().CreateObject("PanelMusic").AddComponent<Platform::Slider>();
    panel->SFXSlider = &engine().CreateObject("PanelSfx").AddComponent<Platform::Slider>();
  }
  SoundManagerHelper& sounds = MakeHelper();
  Platform::Slider& levelMusic =
      engine().CreateObject("LevelMusic").AddComponent<Platform::Slider>();
  Platform::Slider& levelSfx = engine().CreateObject("LevelSfx").AddComponent<Platform::Slider>();
  // The level's own slider sits at index 0; the panel's is appended at index 1, which the checks
  // below rely on.
  sounds.musicSlider = {&levelMusic};
  sounds.sfxSliders = {&levelSfx};
  Step();
  EXPECT_EQ(sounds.musicSlider.size(), 1u);  // the panel's come 0.2 s after the first frame
  Simulate(0.25);
  ASSERT_EQ(sounds.musicSlider.size(), 2u);
  ASSERT_EQ(sounds.sfxSliders.size(), 2u);
  EXPECT_EQ(sounds.musicSlider[1], panel->MusicSlider);
  EXPECT_EQ(sounds.sfxSliders[1], panel->SFXSlider);

  // Moves the slider without raising its event, so the direct call on the next line is what
  // carries 0.3 to the save, the panel and the source.
  levelMusic.SetValueWithoutNotify(0.3f);
  sounds.SetMusicSliderVolume(&levelMusic);
  EXPECT_FLOAT_EQ(save().MusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(panel->MusicSlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(music->volume, 0.3f);
  EXPECT_FLOAT_EQ(save().SFXVolume, 1.0f);  // the effects are left alone

  levelSfx.SetValueWithoutNotify(0.8f);
  sounds.SetSfxSliderVolume(&levelSfx);
  EXPECT_FLOAT_EQ(save().SFXVolume, 0.8f);
  EXPECT_FLOAT_EQ(panel->SFXSlider->value(), 0.8f);
  EXPECT_FLOAT_EQ(effects->volume, 0.8f);
  // The effects slider must leave the music at the 0.3 set before.
  EXPECT_FLOAT_EQ(music->volume, 0.3f);

  // A slider event wired without its slider changes nothing.
  sounds.SetMusicSliderVolume(nullptr);
  sounds.SetSfxSliderVolume(nullptr);
  EXPECT_FLOAT_EQ(save().MusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(save().SFXVolume, 0.8f);
}

TEST_F(SoundManagerHelperTest, OnlyAMutedSavedMusicIsPushedToTheSourcesOnStart) {
  {
    // Without the framework's sound controller there is nothing to push to.
    save().MusicVolume = 0.0f;
    SoundManagerHelper& alone = MakeHelper();
    alone.SetSliderValuesOnStart();
    // Runs past the 0.2 s after which the helper looks for the panel's sliders, so its delayed
    // start work is covered too.
    Simulate(0.3);  // and its own start pushes nothing either
    EXPECT_FALSE(Controllers::Brisk_SFXController::Instance);
    EXPECT_FLOAT_EQ(save().MusicVolume, 0.0f);
  }
  struct Case {
    float music;
    float effects;
    float expectMusic;
    float expectEffects;
  };
  // With music saved at 0, both volumes are pushed, so the sources go from 0.9 to 0 and 0.4. With
  // music at 0.5 nothing is pushed, not even the effects' 0.4, and both stay at 0.9.
  for (const Case& c : {Case{0.0f, 0.4f, 0.0f, 0.4f}, Case{0.5f, 0.4f, 0.9f, 0.9f}}) {
    SCOPED_TRACE(c.music);
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
    {
      Platform::Engine::LoadBatch batch(engine());
      GameObject& soundObject = engine().CreateObject("Sound");
      music = &soundObject.AddComponent<AudioSource>();
      effects = &soundObject.AddComponent<AudioSource>();
      // 0.9 equals none of the saved volumes in the rows, so it marks a source that was left
      // untouched.
      music->volume = 0.9f;
      effects->volume = 0.9f;
      // The first row's controller is still in the scene when the second row runs; clearing the
      // static keeps Instance from still pointing at it.
      Controllers::Brisk_SFXController::Instance.Reset();
      auto& sound = soundObject.AddComponent<Controllers::Brisk_SFXController>();
      sound.BGAudioSource = music;
      sound.SFXAudioSource = effects;
    }
    save().MusicVolume = c.music;
    save().SFXVolume = c.effects;
    SoundManagerHelper& sounds = MakeHelper();
    // No frame is stepped between making the helper and the checks, so the result belongs to this
    // call.
    sounds.SetSliderValuesOnStart();
    EXPECT_FLOAT_EQ(music->volume, c.expectMusic);
    EXPECT_FLOAT_EQ(effects->volume, c.expectEffects);
  }
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
