// The one-off sound helpers: the effects volume from the save record, hiding after a delay,
// and switching a source off half a second after start.

#include "../../framework/audio/sound_test_support.h"
#include "../../framework/framework_fixture.h"
#include "gameplay/mission/de_activate_audio_source.h"
#include "gameplay/mission/sound_volume_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Platform::AudioSource;
using Platform::GameObject;

// Checks two components that act on a sound source after a delay. One copies the saved effects
// volume to its source on the first frame and can hide its whole object later; the other switches
// off only the source. VolumeController builds the first kind and records the object and source
// for the test to inspect.
class AudioHelpersTest : public FrameworkTest {
 protected:
  // Runs in the constructor, so the dummy driver is chosen before gtest calls SetUp.
  AudioHelpersTest() { UseDummyAudioDriver(); }

  SOundVolumeController& VolumeController(bool withSource, bool disable, float seconds) {
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("Sparks");
    if (withSource) source_ = &object.AddComponent<AudioSource>();
    auto& controller = object.AddComponent<SOundVolumeController>();
    controller.disableAudioSource = disable;
    controller.timeToDeactiveSound = seconds;
    object_ = &object;
    return controller;
  }

  // Both pointers follow the latest VolumeController call; source_ is left unchanged when no
  // source is asked for.
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioHelpersTest, TheSoundTakesTheSavedEffectsVolumeAndHidesWhenAsked) {
  game().InitializeGame();
  save().SFXVolume = 0.3f;
  struct Case {
    bool disable;
    bool activeAfter;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.disable);
    SOundVolumeController& controller = VolumeController(true, c.disable, 1.0f);
    Step();  // Start
    EXPECT_EQ(controller._source, source_);
    EXPECT_FLOAT_EQ(source_->volume, 0.3f);
    // Checks at 0.9 s and 1.1 s bracket the one-second delay.
    Simulate(0.9);
    EXPECT_TRUE(object_->activeSelf());
    Simulate(0.2);
    EXPECT_EQ(object_->activeSelf(), c.activeAfter);
  }
}

TEST_F(AudioHelpersTest, WithoutAnAudioSourceNothingHappens) {
  game().InitializeGame();
  // Hiding is asked for after 0.1 s, yet the object is still active after 0.5 s: without a source
  // the delay never takes effect.
  SOundVolumeController& controller = VolumeController(false, true, 0.1f);
  Step();
  Simulate(0.5);
  EXPECT_FALSE(controller._source);
  EXPECT_TRUE(object_->activeSelf());
}

TEST_F(AudioHelpersTest, BeforeTheSaveFileIsReadTheSourceKeepsItsVolume) {
  SOundVolumeController& controller = VolumeController(true, false, 0.0f);
  // Set before the first frame, so a volume written at Start would replace it.
  source_->volume = 0.8f;
  Step();
  EXPECT_EQ(controller._source, source_);
  EXPECT_FLOAT_EQ(source_->volume, 0.8f);
}

TEST_F(AudioHelpersTest, TheSourceIsSwitchedOffHalfASecondAfterStart) {
  WriteLevelWav(engine().assetsFolder(), "Audio/Hum", 2.0, 0.5f);
  AudioSource* source = nullptr;
  {
    // The clip path is set after the source is added, so waking must wait for the batch to close.
    Platform::Engine::LoadBatch batch(engine());
    GameObject& object = engine().CreateObject("OneOff");
    source = &object.AddComponent<AudioSource>();
    source->clipPath = "Audio/Hum";  // plays on waking
    object.AddComponent<DeActivateAudioSource>().audioSource = source;
  }
  Step();  // Start
  Simulate(0.4);
  EXPECT_TRUE(source->enabled());
  EXPECT_TRUE(source->isPlaying());
  // Now 0.55 s after Start, just past the half second.
  Simulate(0.15);
  EXPECT_FALSE(source->enabled());
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
