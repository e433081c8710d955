// Audio sources: one-shots end with their clip, loops run on, pause and stop, the listener's
// pause, and sources with nothing to play.

#include <string>
#include <vector>

#include "audio_fixture.h"

namespace Platform::Testing {
namespace {

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, TheDummyDriverGivesADevice) {
  EXPECT_TRUE(audio().hasDevice());
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsClipsLength) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(ConstantClip(0.5));
  EXPECT_TRUE(source.isPlaying());
  // The clip lasts 0.5 seconds. The checks fall at 0.4 and 0.6, about six frames to either side,
  // so rounding to whole frames cannot tip them.
  Simulate(0.4);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_GT(Peak(), 0.0f);
  Simulate(0.2);
  EXPECT_FALSE(source.isPlaying());
  Step();
  EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsLayerOnTopOfEachOther) {
  AudioSource& source = MakeSource();
  source.PlayOneShot(ConstantClip(1.0, 0.25f));
  // The second argument scales this one shot: 0.25 + 0.25 * 0.5 = 0.375. A shot that replaced the
  // first would leave a peak of only 0.125.
  source.PlayOneShot(ConstantClip(1.0, 0.25f), 0.5f);
  Step();
  EXPECT_NEAR(Peak(), 0.375f, 1e-5);
}

TEST_F(AudioSourceTest, TheMainClipEndsUnlessItLoops) {
  struct Case {
    bool loop;
    bool playingAfterOneSecond;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.loop ? "loop" : "once");
    AudioSource& source = MakeSource();
    source.SetClip(ConstantClip(0.25));
    source.loop = c.loop;
    source.Play();
    // Four times the clip's length, so a source that does not loop has long ended.
    Simulate(1.0);
    EXPECT_EQ(source.isPlaying(), c.playingAfterOneSecond);
    if (c.loop) {
      // Four laps and a bit: the position wrapped round inside the clip.
      EXPECT_GE(source.time(), 0.0);
      EXPECT_LT(source.time(), 0.25);
      EXPECT_GT(Peak(), 0.0f);
    }
    source.Stop();
  }
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
  AudioSource& source = MakeSource();
  source.SetClip(ConstantClip(2.0));
  source.Play();
  Simulate(0.5);
  const double paused = source.time();
  // Time moves in whole frames, so the position may be a frame or so off the simulated half
  // second.
  EXPECT_NEAR(paused, 0.5, 2 * kStep);

  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  Simulate(0.5);
  // Compared exactly: a paused source must not move at all, not even by one frame.
  EXPECT_EQ(source.time(), paused);
  EXPECT_EQ(Peak(), 0.0f);

  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Simulate(0.25);
  // Playback goes on from the held position; the half second spent in pause is not caught up.
  EXPECT_NEAR(source.time(), paused + 0.25, 2 * kStep);

  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0.0);
  Step();
  EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource& source = MakeSource();
  source.SetClip(ConstantClip(2.0));
  source.Play();
  Simulate(1.0);
  source.Play();
  // The rewind takes effect inside Play, before any frame runs.
  EXPECT_EQ(source.time(), 0.0);
  Simulate(0.25);
  EXPECT_NEAR(source.time(), 0.25, 2 * kStep);
}

TEST_F(AudioSourceTest, PitchTwoPlaysInHalfTheTime) {
  AudioSource& source = MakeSource();
  source.SetClip(ConstantClip(1.0));
  source.pitch = 2.0f;
  source.Play();
  Simulate(0.4);
  EXPECT_TRUE(source.isPlaying());
  // 0.4 seconds at pitch 2 cover 0.8 seconds of the clip. The tolerance is double the usual one
  // because each frame moves the position by two steps.
  EXPECT_NEAR(source.time(), 0.8, 4 * kStep);
  Simulate(0.2);
  // After 0.6 seconds in all the position would be 1.2, past the end of the one-second clip.
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseSilencesAndHoldsEverySource) {
  AudioSource& source = MakeSource();
  source.SetClip(ConstantClip(2.0));
  source.Play();
  Simulate(0.25);
  EXPECT_GT(Peak(), 0.0f);
  const double before = source.time();

  // The pause is static and so shared by all sources and engines in the process; the fixture
  // clears it before and after each test.
  AudioListener::SetPause(true);
  Simulate(0.5);
  EXPECT_EQ(Peak(), 0.0f);
  EXPECT_EQ(source.time(), before);

  AudioListener::SetPause(false);
  Step();
  EXPECT_GT(Peak(), 0.0f);
  // Only one frame has run since the pause ended, so playback carries on at once from where it was
  // held.
  EXPECT_GT(source.time(), before);
}

TEST_F(AudioSourceTest, DisablingASourceStopsIt) {
  AudioSource& source = MakeSource();
  source.SetClip(ConstantClip(2.0));
  source.Play();
  Step();
  // Switches off the whole game object, not the component, and the source must report that it
  // stopped before the next frame runs.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  Step();
  EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioSourceTest, NothingToPlayPlaysNothing) {
  AudioSource& none = MakeSource();
  none.Play();
  none.PlayOneShot(nullptr);
  AudioSource& empty = MakeSource();
  // A clip that exists but has no samples is a different case from no clip at all, and a looping
  // or ending test on its length must cope with zero.
  empty.SetClip(std::make_shared<AudioClip>("Empty", std::vector<float>{}));
  empty.Play();
  empty.PlayOneShot(empty.clip());
  AudioSource& missing = MakeSource();
  // SetClip also takes a resource path. The missing file gives a source that cannot play plus a
  // line in the log, checked below.
  missing.SetClip("Sounds/Missing");
  missing.Play();
  Simulate(0.1);
  for (AudioSource* source : {&none, &empty, &missing}) EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Peak(), 0.0f);
  EXPECT_TRUE(log_.Contains("Resources/Sounds/Missing.wav"));
}

TEST_F(AudioSourceTest, AMissingClipIsLoggedOnce) {
  for (int i = 0; i < 3; ++i) {
    AudioSource& source = MakeSource();
    // Each round uses a new source, so the failed load has to be remembered outside the source for
    // the error to appear once.
    source.SetClip("Sounds/Missing");
    source.Play();
  }
  int errors = 0;
  // The comparison adds 1 for an error and 0 for any other level.
  for (const LogLine& line : log_.Lines()) errors += line.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(AudioSourceTest, AWavFileIsConvertedToTheMixingFormat) {
  // Half a second at 22 050 Hz, mono, at half level.
  WriteWav("Sounds/Half", 22050, std::vector<std::int16_t>(11025, 16384));
  // 11025 samples at 22050 Hz last 0.5 seconds, and 16384 of 32768 is a level of 0.5.
  std::shared_ptr<const AudioClip> clip = audio().LoadClip("Sounds/Half");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5, 0.001);
  // Both channels carry the mono signal (away from the resampler's edges).
  const std::size_t middle = clip->frames() / 2 * AudioClip::kChannels;
  // The index was rounded to a whole frame before multiplying by the channel count, so it falls on
  // the first channel and the next sample is the second channel of the same frame.
  EXPECT_NEAR(clip->samples()[middle], 0.5f, 0.01f);
  EXPECT_NEAR(clip->samples()[middle + 1], 0.5f, 0.01f);
}

// A 16-bit mono WAV at `rate` whose chunk headers may lie: `fmtLength` and `dataLength` are
// what the headers declare, `samples` bytes of sound follow.
std::string WavBytes(std::uint32_t rate, std::uint32_t fmtLength, std::uint32_t dataLength,
                     std::size_t samples) {
  std::string bytes;
  // Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](std::uint16_t v) {
    bytes += static_cast<char>(v & 0xFF);
    bytes += static_cast<char>(v >> 8);
  };
  bytes += "RIFF";
  // The outer size follows the bytes really present, so only the inner chunk headers lie. The 36
  // is 4 for "WAVE", 24 for a 16-byte format chunk with its header, and 8 for the data header.
  u32(static_cast<std::uint32_t>(36 + samples));
  bytes += "WAVEfmt ";
  u32(fmtLength);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  bytes += "data";
  u32(dataLength);
  bytes += std::string(samples, '\x10');
  return bytes;
}

TEST_F(AudioSourceTest, DamagedWavFilesAreRefusedBeforeSdlReadsThem) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;  // logged after "AudioClip: Resources/Sounds/<name>.wav: "
  };
  // The counts in the messages are the bytes left after the chunk's own header. In "HugeFormat"
  // the file has 44 + 100 = 144 bytes and the format chunk's body starts at 20, which leaves 124.
  const std::vector<Case> cases = {
      {"HugeData", WavBytes(44100, 16, 0xFFFFFF00u, 100),
       "the 'data' chunk declares 4294967040 bytes but only 100 follow"},
      {"HugeFormat", WavBytes(44100, 0x7FFFFFFFu, 100, 100),
       "the 'fmt ' chunk declares 2147483647 bytes but only 124 follow"},
      {"DataOneByteShort", WavBytes(44100, 16, 101, 100),
       "the 'data' chunk declares 101 bytes but only 100 follow"},
      {"NotRiff", "RIFX" + WavBytes(44100, 16, 100, 100).substr(4), "not a RIFF WAVE file"},
      {"Truncated", "RIFF\x04\0\0\0WAV", "not a RIFF WAVE file"},
      // One second at 1 Hz: a few bytes that convert to hundreds of megabytes.
      {"TooLongConverted", WavBytes(1, 16, 1000, 1000), "the sound is too long to load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteWavBytes(std::string("Sounds/") + c.name, c.bytes);
    // Drops the lines of earlier cases, so the single line expected below belongs to this load.
    log_.Clear();
    EXPECT_FALSE(audio().LoadClip(std::string("Sounds/") + c.name));
    // Has to stop the test on failure, because the lines below index the first entry.
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(log_.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log_.Lines()[0].text.starts_with(std::string("AudioClip: Resources/Sounds/") +
                                                 c.name + ".wav: " + c.message))
        << log_.Lines()[0].text;
  }
}

TEST_F(AudioSourceTest, AWavWithAnEmptyDataChunkIsAnEmptyClip) {
  WriteWavBytes("Sounds/Silent", WavBytes(44100, 16, 0, 0));
  std::shared_ptr<const AudioClip> clip = audio().LoadClip("Sounds/Silent");
  ASSERT_TRUE(clip);
  // Zero bytes of sound is a valid file: the load succeeds with no frames, unlike the refused
  // files above, and playing it ends at once.
  EXPECT_EQ(clip->frames(), 0u);
  AudioSource& source = MakeSource();
  source.SetClip(clip);
  source.Play();
  Simulate(0.1);
  EXPECT_FALSE(source.isPlaying());
  // A last chunk without its pad byte, and stray bytes after the chunks, still load.
  WriteWavBytes("Sounds/Odd", WavBytes(44100, 16, 201, 201) + "xyz");
  std::shared_ptr<const AudioClip> odd = audio().LoadClip("Sounds/Odd");
  ASSERT_TRUE(odd);
  // 201 bytes at two bytes a sample hold 100 whole samples; the odd byte is dropped.
  EXPECT_EQ(odd->frames(), 100u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipNamedInTheField) {
  WriteWav("Sounds/Beep", 44100, std::vector<std::int16_t>(44100, 8000));
  GameObject& object = engine().CreateObject("Radio");
  // Made by hand because MakeSource turns playOnAwake off, and this test needs its default.
  auto& source = object.AddComponent<AudioSource>();
  // Fields are set inside a load before the object wakes; here it woke with no clip.
  EXPECT_FALSE(source.isPlaying());
  source.SetClip("Sounds/Beep");
  // Turning the component off and on again gives playOnAwake a second chance, now that a clip is
  // set.
  source.SetEnabled(false);
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying());
  Simulate(0.25);
  EXPECT_NEAR(Peak(), 8000.0f / 32768.0f, 0.01f);
}

TEST_F(AudioSourceTest, AnUnsafePathIsRefused) {
  // Three ways out of the folder: climbing with "..", an absolute path, and a backslash.
  for (const char* path : {"../outside", "/etc/passwd", "a\\b"}) {
    EXPECT_FALSE(audio().LoadClip(path)) << path;
  }
  EXPECT_TRUE(log_.Contains("leaves the assets folder"));
}

}  // namespace
}  // namespace Platform::Testing
