// The mixer's exposed parameters and what they do to the mixed samples.

#include <string>

#include "audio_fixture.h"

namespace Platform::Testing {
namespace {

// Adds nothing to the shared fixture; the subclass only gives these tests a suite name of their
// own.
class AudioMixerTest : public AudioTest {};

TEST_F(AudioMixerTest, ExposesOnlyTheTwoVolumes) {
  AudioMixer& mixer = audio().mixer();
  float value = -1.0f;
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, 1.0f);
  EXPECT_TRUE(mixer.SetFloat("SFXVolume", 0.3f));
  EXPECT_TRUE(mixer.GetFloat("SFXVolume", value));
  EXPECT_FLOAT_EQ(value, 0.3f);

  // Resetting to -1, which lies outside the range of a volume, shows that a refused GetFloat
  // leaves its out parameter alone.
  value = -1.0f;
  EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0.5f));
  EXPECT_FALSE(mixer.GetFloat("MasterVolume", value));
  EXPECT_EQ(value, -1.0f);
  EXPECT_FALSE(mixer.SetFloat("musicvolume", 0.5f));  // names are exact
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, 1.0f);
}

TEST_F(AudioMixerTest, ValuesAreClampedToZeroToOne) {
  AudioMixer& mixer = audio().mixer();
  float value = 0.0f;
  mixer.SetFloat("MusicVolume", 3.0f);
  mixer.GetFloat("MusicVolume", value);
  EXPECT_EQ(value, 1.0f);
  mixer.SetFloat("MusicVolume", -2.0f);
  mixer.GetFloat("MusicVolume", value);
  EXPECT_EQ(value, 0.0f);
}

TEST_F(AudioMixerTest, TheVolumesScaleTheirOwnGroupOnly) {
  struct Case {
    std::string name;
    AudioMixerGroup group;
    float musicVolume, sfxVolume, sourceVolume;
    bool mute;
    float expectedLevel;  // of a clip at 0.5
  };
  // The expected level is clip level times source volume times the volume of the source's own
  // group: in "source volume times group" that is 0.5 * 0.5 * 0.5 = 0.125.
  const Case cases[] = {
      {"full", AudioMixerGroup::Music, 1.0f, 1.0f, 1.0f, false, 0.5f},
      {"music at half", AudioMixerGroup::Music, 0.5f, 1.0f, 1.0f, false, 0.25f},
      {"music off", AudioMixerGroup::Music, 0.0f, 1.0f, 1.0f, false, 0.0f},
      {"sfx volume leaves music alone", AudioMixerGroup::Music, 1.0f, 0.0f, 1.0f, false, 0.5f},
      {"sfx at a fifth", AudioMixerGroup::SFX, 1.0f, 0.2f, 1.0f, false, 0.1f},
      {"music volume leaves sfx alone", AudioMixerGroup::SFX, 0.0f, 1.0f, 1.0f, false, 0.5f},
      {"source volume times group", AudioMixerGroup::SFX, 1.0f, 0.5f, 0.5f, false, 0.125f},
      {"muted", AudioMixerGroup::SFX, 1.0f, 1.0f, 1.0f, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio().mixer().SetFloat("MusicVolume", c.musicVolume);
    audio().mixer().SetFloat("SFXVolume", c.sfxVolume);
    // All cases share one engine, so every round sets both volumes again and adds a new source;
    // the Stop at the end keeps this source out of the next round's peak.
    AudioSource& source = MakeSource(c.group);
    source.SetClip(ConstantClip(1.0, 0.5f));
    source.volume = c.sourceVolume;
    source.mute = c.mute;
    source.Play();
    Step();
    EXPECT_NEAR(Peak(), c.expectedLevel, 1e-5);
    // Holds for the silent cases too: muting or a zero volume changes the level, not the playing
    // state.
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
  }
}

TEST_F(AudioMixerTest, TheMixIsClippedToFullScale) {
  // Three clips at 0.5 add up to 1.5, which must come out as exactly 1.0.
  for (int i = 0; i < 3; ++i) MakeSource().PlayOneShot(ConstantClip(1.0, 0.5f));
  Step();
  EXPECT_EQ(Peak(), 1.0f);
}

TEST_F(AudioMixerTest, EachFrameMixesItsOwnRealTime) {
  MakeSource().PlayOneShot(ConstantClip(1.0));
  engine().time().timeScale = 0.0;  // a paused game still hears its music
  Step(60);
  // The mix holds interleaved samples, so dividing by the channel count gives frames. The
  // tolerance of one frame allows for rounding when a step is not a whole number of frames.
  std::size_t mixed = audio().lastMix().size() / AudioClip::kChannels;
  EXPECT_NEAR(static_cast<double>(mixed), AudioClip::kSampleRate * kStep, 1.0);
}

}  // namespace
}  // namespace Platform::Testing
