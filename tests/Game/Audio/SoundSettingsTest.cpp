// The music and sound switches turned into mixer levels, and the game's
// mixer layout.
#include <gtest/gtest.h>

#include <memory>

#include "Audio/AudioMixerGroups.h"
#include "Audio/AudioMixerSettings.h"
#include "Persistence/SaveManager.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Support/SoundDevice.h"

namespace {

using Audio::AudioMixerSettings;

class SoundSettingsTest : public ::testing::Test {
 protected:
  // No settings component is made here, because it reads the switches from the record when it is
  // added, and a test may want to change the record first.
  void SetUp() override {
    engine_.Scenes().CreateScene("Test");
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  }

  static Persistence::SaveData& Record() { return Persistence::SaveManager::SaveData(); }
  static float Parameter(const char* name) {
    // A start value that no test expects, so a read that leaves it untouched can't pass for a
    // level.
    float value = 12345;
    EXPECT_TRUE(Platform::AudioMixer::Get().GetFloat(name, value)) << name;
    return value;
  }

  TestSupport::NoSoundDevice noSound_;
  Platform::LogCapture log_;
  Platform::Engine engine_;
};

// The points above the cut lie on 13 - 53 * (1 - level)^2 decibels. Level 0.5 gives 13 - 13.25 =
// -0.25, and 0.07 gives 13 - 45.84 = -32.84. Level 0.068 would give -33.04, which is below -33, so
// the result jumps to -80. Level 0 would give only -40 without that cut.
TEST(MixerLevelCurve, MapsLevelsToDecibelsAndCutsTheQuietEndToSilence) {
  struct Case {
    double level;
    float dB;
  };
  const Case cases[] = {
      {0.0, -80},   {0.06, -80},  // below about 0.068 the curve is under -33
      {0.068, -80}, {0.07, -32.8397f}, {0.25, -16.8125f}, {0.5, -0.25f}, {0.75, 9.6875f}, {1.0, 13},
  };
  for (const Case& c : cases) EXPECT_NEAR(AudioMixerSettings::RecalcVolume(c.level), c.dB, 1e-4) << c.level;
}

TEST_F(SoundSettingsTest, TheSwitchesComeFromTheRecordAndLevelsStartAtHalf) {
  // Set before the component exists, since it takes the switches over as it is added.
  Record().isMusicOn = false;
  auto* settings = Platform::GameObject::Create("Audio")->AddComponent<AudioMixerSettings>();
  EXPECT_FALSE(settings->IsMusicOn());
  EXPECT_TRUE(settings->IsSoundOn());
  EXPECT_EQ(settings->MusicVolume(), 0.5f);
  // The switched-off value is a constant and can be compared exactly. The sound level is computed
  // from 0.5, hence the tolerance below.
  EXPECT_EQ(Parameter("MusicVolume"), -80);
  EXPECT_NEAR(Parameter("SoundVolume"), -0.25f, 1e-5);
  EXPECT_EQ(AudioMixerSettings::Instance(), settings);
}

TEST_F(SoundSettingsTest, SwitchesAreKeptInTheRecordAndLevelsAreNot) {
  auto* settings = Platform::GameObject::Create("Audio")->AddComponent<AudioMixerSettings>();

  settings->SetMusicVolume(1);
  EXPECT_NEAR(Parameter("MusicVolume"), 13, 1e-5);
  settings->SetIsMusicOn(false);
  EXPECT_FALSE(Record().isMusicOn);
  EXPECT_EQ(Parameter("MusicVolume"), -80);  // whatever the level holds
  // A level set while the switch is off is remembered but doesn't reach the mixer. Switching on
  // again applies it: 0.75 gives 13 - 3.3125 = 9.6875.
  settings->SetMusicVolume(0.75f);
  EXPECT_EQ(Parameter("MusicVolume"), -80);
  settings->SetIsMusicOn(true);
  EXPECT_TRUE(Record().isMusicOn);
  EXPECT_NEAR(Parameter("MusicVolume"), 9.6875f, 1e-4);

  settings->SetIsSoundOn(false);
  EXPECT_FALSE(Record().isSoundOn);
  EXPECT_EQ(Parameter("SoundVolume"), -80);
  EXPECT_NEAR(Parameter("MusicVolume"), 9.6875f, 1e-4);  // music is its own

  // Memory only: nothing was stored, and a new scene starts the levels at half.
  EXPECT_FALSE(Platform::Preferences::Store().HasKey("SaveData"));
  // Destroyed at once, so that the next component starts alone. It takes the sound switch from the
  // record, still off, but not the music level of 0.75, which goes back to 0.5 and so to -0.25 dB.
  Platform::DestroyImmediate(settings->gameObject());
  Platform::GameObject::Create("Audio")->AddComponent<AudioMixerSettings>();
  EXPECT_NEAR(Parameter("MusicVolume"), -0.25f, 1e-5);
  EXPECT_EQ(Parameter("SoundVolume"), -80);
}

TEST_F(SoundSettingsTest, TheGameLayoutHasEveryGroupUnderTheSwitchesAndLoadsCleanly) {
  Platform::AudioMixer& mixer = Platform::AudioMixer::Get();  // reads Audio/Mixer of the game content
  // Checked before the groups component is added, so an error here comes from reading the mixer
  // layout.
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
  auto* groups = Platform::GameObject::Create("Audio")->AddComponent<Audio::AudioMixerGroups>();
  EXPECT_EQ(log_.Count(Platform::LogLevel::Warning), 0) << log_.Dump();

  EXPECT_EQ(mixer.GroupParent(groups->Music()), "Master");
  EXPECT_EQ(mixer.GroupParent(groups->Sound()), "Master");
  for (const std::string& name :
       {groups->NormalSound(), groups->AmbientSound(), groups->CutsceneSound(), groups->Voice(), groups->ComicsVoice()})
    EXPECT_EQ(mixer.GroupParent(name), "Sound") << name;

  // The sound switch silences every effect group; music is apart.
  ASSERT_TRUE(mixer.SetFloat("SoundVolume", -80));
  // The gain is exactly zero, though -80 dB by the usual formula would be 0.0001: the mixer treats
  // this level as silence. The zero also carries down from "Sound" to the groups under it.
  EXPECT_EQ(mixer.GroupGain(groups->NormalSound()), 0.0f);
  EXPECT_EQ(mixer.GroupGain(groups->Voice()), 0.0f);
  EXPECT_EQ(mixer.GroupGain(groups->Music()), 1.0f);
  ASSERT_TRUE(mixer.SetFloat("MusicVolume", -80));
  EXPECT_EQ(mixer.GroupGain(groups->Music()), 0.0f);
}

TEST_F(SoundSettingsTest, GroupNamesTheMixerLacksAreReported) {
  Platform::GameObject* go = Platform::GameObject::Create("Audio");
  // Kept inactive so that the wrong name is in place before the component checks its names on
  // activation.
  go->SetActive(false);
  auto* groups = go->AddComponent<Audio::AudioMixerGroups>();
  groups->voice = "Voices";
  go->SetActive(true);
  EXPECT_TRUE(log_.Contains("field \"voice\" names group \"Voices\"", Platform::LogLevel::Warning)) << log_.Dump();
  // One warning in all, so the names left at their defaults are still found in the mixer.
  EXPECT_EQ(log_.Count(Platform::LogLevel::Warning), 1);
}

}  // namespace
