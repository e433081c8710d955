// The settings panel: live preview of the volumes on the mixer, save and discard, time scale on
// closing, and the level controller's listener on the closed event.

#include "framework/audio/brisk_game_settings.h"
#include "../framework_fixture.h"
#include "framework/audio/brisk_sfx_controller.h"
#include "framework/save_system/brisk_save_system.h"
#include "platform/core/game_object.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "sound_test_support.h"

namespace MirelGames::Briskwork::Testing {
namespace {

using Controllers::Brisk_GameSettings;
using Controllers::Brisk_SFXController;

// Builds a sound controller and a settings panel by hand, wired as a scene would wire them, and
// leaves the panel initialised and ready for a test to open. The stored volumes, 0.4 and 0.9,
// differ on purpose: a music value that ended up on the effects channel, or the reverse, would
// fail the checks.
class GameSettingsTest : public FrameworkTest {
 protected:
  GameSettingsTest() {
    UseDummyAudioDriver();
    WriteLevelWav(engine().assetsFolder(), "Audio/Click", 0.2, 0.5f);
    game().InitializeGame();
    // These values must be in the save before Initialize() runs at the end of the constructor,
    // because the tests expect the controls and the mixer to start from them.
    save().MusicVolume = 0.4f;
    save().SFXVolume = 0.9f;
    save().GraphicsQuality = 1;
    save().Coins = 1234;
    sound_ = &engine().CreateObject("Sound").AddComponent<Brisk_SFXController>();
    sound_->ButtonPress = "Audio/Click";
    {
      // The objects and the panel's references are set up within this batch's scope, which closes
      // before Initialize() needs them.
      Platform::Engine::LoadBatch batch(engine());
      Platform::GameObject& object = engine().CreateObject("Settings");
      panel_ = &engine().CreateObject("SettingsPanel");
      music_ = &engine().CreateObject("MusicSlider").AddComponent<Platform::Slider>();
      sfx_ = &engine().CreateObject("SFXSlider").AddComponent<Platform::Slider>();
      quality_ = &engine().CreateObject("Quality").AddComponent<Platform::Dropdown>();
      quality_->options = {"Low", "Medium", "High"};
      cash_ = &engine().CreateObject("Cash").AddComponent<Platform::Text>();
      settingsPanel_ = &object.AddComponent<Brisk_GameSettings>();
      settingsPanel_->SettingsPanel = panel_;
      settingsPanel_->MusicSlider = music_;
      settingsPanel_->SFXSlider = sfx_;
      settingsPanel_->GraphicsDropdown = quality_;
      settingsPanel_->CashText = cash_;
      // The sliders' change handlers, as the scene wires them.
      music_->onValueChanged.persistentCalls.push_back(
          {&object, "Brisk_GameSettings", "SetMusicVolume", std::nullopt, {}, false});
      // The target is named by strings, so the compiler will not notice a renamed component or
      // method. The slider preview test is what exercises both calls.
      sfx_->onValueChanged.persistentCalls.push_back(
          {&object, "Brisk_GameSettings", "SetSFXVolume", std::nullopt, {}, false});
    }
    settingsPanel_->Initialize();
  }

  // Reads a mixer parameter. The start value of -1 lies outside the volume range, so a failed
  // lookup cannot pass for a real volume. The check is an EXPECT because an ASSERT cannot be used
  // in a function that returns a value.
  float Mixer(const char* parameter) {
    float value = -1.0f;
    EXPECT_TRUE(sound_->SoundMixer().GetFloat(parameter, value));
    return value;
  }

  // Plain pointers to what the engine created; the fixture does not delete them.
  Brisk_SFXController* sound_ = nullptr;
  Brisk_GameSettings* settingsPanel_ = nullptr;
  Platform::GameObject* panel_ = nullptr;
  Platform::Slider* music_ = nullptr;
  Platform::Slider* sfx_ = nullptr;
  Platform::Dropdown* quality_ = nullptr;
  Platform::Text* cash_ = nullptr;
};

TEST_F(GameSettingsTest, StartsClosedWithTheStoredValues) {
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_FLOAT_EQ(music_->value(), 0.4f);
  EXPECT_FLOAT_EQ(sfx_->value(), 0.9f);
  EXPECT_EQ(quality_->value(), 1);
  EXPECT_EQ(settingsPanel_->AppliedQualityLevel(), 1);
  EXPECT_EQ(engine().display().qualityLevel, 1) << "what the renderer draws by";
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.4f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.9f);
}

// The scale of 0.3 is set by hand so that an untouched scale can be told apart.
// OpenSettings(false) must leave it at 0.3, while closing sets DefaultTimeScale rather than going
// back to 0.3.
TEST_F(GameSettingsTest, OpeningFromAMenuKeepsTimeAndClosingRestoresTheDefault) {
  engine().time().timeScale = 0.3;
  settingsPanel_->OpenSettings(false);
  EXPECT_TRUE(panel_->activeSelf());
  EXPECT_EQ(cash_->text, "1234");
  // An ASSERT, since the next line dereferences the clip.
  ASSERT_TRUE(sound_->SFXAudioSource->clip());
  EXPECT_EQ(sound_->SFXAudioSource->clip()->name(), "Audio/Click");
  EXPECT_TRUE(sound_->SFXAudioSource->isPlaying());
  EXPECT_DOUBLE_EQ(TimeScale(), 0.3);
  settingsPanel_->CloseSettings();
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_DOUBLE_EQ(TimeScale(), settings().DefaultTimeScale);

  // With true, opening pauses the game by switching to PauseTimeScale.
  settingsPanel_->OpenSettings(true);
  EXPECT_DOUBLE_EQ(TimeScale(), settings().PauseTimeScale);
}

// SetValue goes through the slider's change handler to the panel and on to the mixer, while the
// save keeps its 0.4. Discarding then has a stored value to return to, and it must move the slider
// back as well as the mixer.
TEST_F(GameSettingsTest, MovingASliderPreviewsAndDiscardRestoresTheStoredVolume) {
  music_->SetValue(0.1f);
  sfx_->SetValue(0.2f);
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.1f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.2f);
  EXPECT_FLOAT_EQ(save().MusicVolume, 0.4f);  // nothing stored yet

  settingsPanel_->DiscardSettings();
  EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.4f);
  EXPECT_FLOAT_EQ(Mixer("SFXVolume"), 0.9f);
  EXPECT_FLOAT_EQ(music_->value(), 0.4f);
}

TEST_F(GameSettingsTest, SaveStoresTheControlsInTheFile) {
  music_->SetValue(0.7f);
  quality_->SetValue(2);
  settingsPanel_->SaveSettings();
  EXPECT_FALSE(panel_->activeSelf());
  // Dropping the instance in memory first makes the checks below read what was written to the
  // file, not what the panel left in the object.
  Controllers::SaveData::Instance.reset();
  Controllers::Brisk_SaveSystem::LoadProgress();
  EXPECT_FLOAT_EQ(save().MusicVolume, 0.7f);
  // The effects slider was never moved, so saving must write its 0.9 back unchanged.
  EXPECT_FLOAT_EQ(save().SFXVolume, 0.9f);
  EXPECT_EQ(save().GraphicsQuality, 2);
}

TEST_F(GameSettingsTest, ClosingRunsTheClosedListeners) {
  int closed = 0;
  // The event is static and the handler refers to the local counter, so the subscription is
  // declared after the counter and is destroyed before it.
  Platform::Subscription listener =
      Brisk_GameSettings::OnGameSettingsClosed.Subscribe([&] { ++closed; });
  settingsPanel_->OpenSettings(false);
  settingsPanel_->CloseSettingPanel();
  EXPECT_EQ(closed, 1);
}

// The fixture's panel already holds Instance, so the newcomer must give way and leave Instance
// pointing at the first.
TEST_F(GameSettingsTest, ASecondPanelDestroysItself) {
  Platform::GameObject& copy = engine().CreateObject("SettingsCopy");
  copy.AddComponent<Brisk_GameSettings>();
  EXPECT_TRUE(copy.IsDestroyed());
  EXPECT_EQ(Brisk_GameSettings::Instance.Get(), settingsPanel_);
}

}  // namespace
}  // namespace MirelGames::Briskwork::Testing
