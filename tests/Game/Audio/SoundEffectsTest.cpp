// Named sound effects: the effect player, the buttons, taps and story steps
// that use it, and the game's own effect files.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "Audio/ActionPlayClipSFX.h"
#include "Audio/ActionPlayNamedSFX.h"
#include "Audio/AudioMixerSettings.h"
#include "Audio/ButtonSFX.h"
#include "Audio/ClickSFX.h"
#include "Audio/SFXPlayer.h"
#include "GameLogic/ActionSequence.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Support/SoundDevice.h"

namespace {

using Audio::SFXPlayer;

// Every effect the game plays by name.
const char* const kNamedEffects[] = {"button_click", "window_open", "window_close", "chat_panel_fly", "monolog",
                                     "coin",         "clock",       "key",          "beep",           "wrong"};

// A clip with no audible content but a real length, which is all these tests measure.
std::shared_ptr<Platform::AudioClip> Silent(const char* name, double seconds) {
  return Platform::AudioClip::CreateSilent(name, seconds);
}

// Effects with silent clips: what plays is told apart by how long it plays.
class SoundEffectsTest : public ::testing::Test {
 protected:
  // The object stays inactive until the clips are listed, so its components first become active
  // with the list complete. The source is added before the player, which is to pick it up as its
  // own.
  void SetUp() override {
    engine_.Scenes().CreateScene("Test");
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
    Platform::GameObject* go = Platform::GameObject::Create("SFX");
    go->SetActive(false);
    source_ = go->AddComponent<Platform::AudioSource>();
    source_->SetPlayOnAwake(false);
    player_ = go->AddComponent<SFXPlayer>();
    // Each length is a different number of 1/60 s frames, so a count tells which clip ran: 0.25 s
    // is 15 frames, 0.5 s is 30 and 1.0 s is 60.
    for (auto [name, seconds] : {std::pair{"button_click", 0.25}, {"coin", 1.0}, {"custom", 0.5}})
      player_->audioClips.emplace_back(name, Silent(name, seconds));
    go->SetActive(true);
  }

  // Frames until the effect source falls silent (0 when it is silent now).
  int FramesPlaying(int limit = 300) {
    // The limit of 300 frames is 5 s, longer than the longest clip here (2 s). A source that never
    // falls silent therefore shows up as a wrong count and not as an endless loop.
    int frames = 0;
    while (source_->isPlaying() && frames < limit) {
      engine_.Run(1);
      ++frames;
    }
    return frames;
  }

  // Members are destroyed in reverse order, so the engine goes first, while the log capture and
  // the sound device setup still exist. Keep both declared above it.
  TestSupport::NoSoundDevice noSound_;
  Platform::LogCapture log_;
  Platform::Engine engine_;
  // Plain pointers into the object built in SetUp. The fixture doesn't delete them, and they are
  // dead once that object is destroyed.
  Platform::AudioSource* source_ = nullptr;
  SFXPlayer* player_ = nullptr;
};

TEST_F(SoundEffectsTest, AnEffectIsAOneShotOfTheClipWithThatExactName) {
  EXPECT_EQ(SFXPlayer::Instance(), player_);
  // The source takes the player's own, routed under the sound switch.
  EXPECT_EQ(player_->audioSource.get(), source_);
  EXPECT_EQ(source_->outputAudioMixerGroup(), "NormalSound");

  player_->PlayOneShot("button_click", 1);
  EXPECT_EQ(FramesPlaying(), 15);  // 0.25 s

  // One-shots overlap: the short one does not cut the long one.
  player_->PlayOneShot("coin", 1);
  player_->PlayOneShot("button_click", 1);
  // Both were started with no frame between them, so the count is that of the longer clip. Had the
  // second replaced the first, it would be 15.
  EXPECT_EQ(FramesPlaying(), 60);

  // Neither a different case nor an added file extension matches the listed name "coin", so both
  // requests play nothing.
  player_->PlayOneShot("Coin", 1);
  player_->PlayOneShot("coin.ogg", 1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(SoundEffectsTest, UnknownNamesPlayNothingAndAreReportedOncePerName) {
  // Three requests for one unknown name and one for another make two warnings, not four: the
  // report is kept per name.
  for (int i = 0; i < 3; ++i) player_->PlayOneShot("fanfare", 1);
  player_->PlayOneShot("drum", 1);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(log_.Contains("SFXPlayer on /SFX has no clip named \"fanfare\"", Platform::LogLevel::Warning))
      << log_.Dump();
  EXPECT_EQ(log_.Count(Platform::LogLevel::Warning), 2);

  // The cast selects the overload that takes a clip rather than a name. A null clip is accepted
  // and plays nothing.
  player_->PlayOneShot(static_cast<const Platform::AudioClip*>(nullptr), 1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(SoundEffectsTest, ButtonsPlayTheirEffectOnClickWhileTheComponentIsEnabled) {
  Platform::GameObject* go = Platform::GameObject::Create("Play");
  auto* button = go->AddComponent<Platform::Button>();
  auto* sfx = go->AddComponent<Audio::ButtonSFX>();
  // No frame is run between adding the component and the press, so the effect must be hooked to
  // the button as soon as it is added.
  button->Press();
  EXPECT_EQ(FramesPlaying(), 15);  // the default, "button_click"

  // The name is read at the press, not when the component starts listening, so a change counts
  // from the next press on: 60 frames is "coin".
  sfx->sfxName = "coin";
  button->Press();
  EXPECT_EQ(FramesPlaying(), 60);

  // Disabling must take the listener off the button, and enabling must add exactly one. A leftover
  // would make the count below 2 and play the effect twice per press.
  sfx->SetEnabled(false);
  button->Press();
  EXPECT_FALSE(source_->isPlaying());
  sfx->SetEnabled(true);  // listens again, once
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);

  // Without a button there is nothing to listen to, and nothing fails.
  Platform::GameObject::Create("Plain")->AddComponent<Audio::ButtonSFX>();
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
}

TEST_F(SoundEffectsTest, ATapOnAnAreaWithClickSfxPlaysItsEffect) {
  Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
  canvas->UseRectTransform();
  canvas->AddComponent<Platform::Canvas>();
  Platform::GameObject* area = Platform::GameObject::Create("Area", canvas->transform());
  area->UseRectTransform();
  area->AddComponent<Platform::Image>();
  // The area has no Button, so the sound can come only from this component.
  area->AddComponent<Audio::ClickSFX>()->sfxName = "custom";

  Platform::EventSystem::Get().Tap({540, 960});
  // This frame handles the tap. The count after it is still the full 30, so the frame uses up none
  // of the clip.
  engine_.Run(1);
  EXPECT_EQ(FramesPlaying(), 30);  // 0.5 s from the tap's frame on
}

TEST_F(SoundEffectsTest, EffectStepsPlayAndLetTheStoryGoOnAtOnce) {
  Platform::GameObject* root = Platform::GameObject::Create("Scene");
  auto* sequence = root->AddComponent<GameLogic::ActionSequence>();
  Platform::GameObject* named = Platform::GameObject::Create("Ding", root->transform());
  named->AddComponent<Audio::ActionPlayNamedSFX>()->sfxName = "button_click";
  Platform::GameObject* clipped = Platform::GameObject::Create("Boom", root->transform());
  // The clip belongs to the step and isn't in the player's list, so it plays without a lookup by
  // name. At 2 s it also outlasts each listed clip.
  clipped->AddComponent<Audio::ActionPlayClipSFX>()->clip =
      Platform::AssetRef<Platform::AudioClip>("Test/boom", Silent("boom", 2.0));

  // No frame is run before the checks, so both steps must finish inside this call. The index stays
  // on the last step, 1, and doesn't move past it.
  sequence->Execute();
  EXPECT_FALSE(sequence->IsExecuting());
  EXPECT_EQ(sequence->currentActionIndex, 1);
  EXPECT_EQ(FramesPlaying(), 120);  // the step's own clip, over the click
}

TEST_F(SoundEffectsTest, WithoutAPlayerEffectsAreSkippedWithOneWarning) {
  // From here on player_ and source_ point to destroyed components, so this test can't use
  // FramesPlaying and judges by the log alone.
  Platform::DestroyImmediate(player_->gameObject());
  auto* step = Platform::GameObject::Create("Ding")->AddComponent<Audio::ActionPlayNamedSFX>();
  step->sfxName = "coin";
  step->Execute();
  step->Execute();
  // The requests use two names, "coin" and "clock", yet one warning is expected: a missing player
  // is reported once, not once per name as an unknown clip is.
  SFXPlayer::Play("clock");
  EXPECT_EQ(log_.Count(Platform::LogLevel::Warning), 1) << log_.Dump();
  EXPECT_TRUE(log_.Contains("no effect player in the loaded scenes", Platform::LogLevel::Warning));
}

// The game's own effects, from content, on the (dummy) sound device.
class GameEffectsTest : public ::testing::Test {
 protected:
  // No player is built here. Each test instantiates the sound system template itself, so that the
  // log covers its loading.
  void SetUp() override {
    engine_.Scenes().CreateScene("Test");
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  }
  // The channel that plays, or -1.
  static int PlayingChannel() {
    // With -1, Mix_AllocateChannels changes nothing and returns the number of channels.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch)) return ch;
    return -1;
  }

  TestSupport::DummySoundDevice device_;
  Platform::LogCapture log_;
  Platform::Engine engine_;
};

TEST_F(GameEffectsTest, TheSoundSystemTemplateHasEveryNamedEffectAsAShortClip) {
  Platform::GameObject* audio = Platform::Instantiate("Audio/SoundSystem");
  ASSERT_NE(audio, nullptr);
  // These counts come before the lookups, so they cover only setup and the loading of the
  // template.
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
  EXPECT_EQ(log_.Count(Platform::LogLevel::Warning), 0) << log_.Dump();
  SFXPlayer* player = SFXPlayer::Instance();
  ASSERT_NE(player, nullptr);
  for (const char* name : kNamedEffects) {
    const Platform::AudioClip* clip = player->FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    // The lower bound catches a clip that loaded empty, the upper one a long recording listed as
    // an effect.
    EXPECT_GT(clip->length(), 0.01f) << name;
    EXPECT_LT(clip->length(), 1.0f) << name;
  }
  // All the names were found above, so an equal count means that the template lists no effect
  // missing from kNamedEffects. Adding one to either place requires adding it to the other.
  EXPECT_EQ(player->audioClips.size(), std::size(kNamedEffects));
}

TEST_F(GameEffectsTest, EffectsPlayAtTheirVolumeThroughTheSoundGroupAndTheSwitch) {
  ASSERT_TRUE(Platform::AudioDevice::EnsureOpen());
  ASSERT_NE(Platform::Instantiate("Audio/SoundSystem"), nullptr);
  Platform::AudioMixer& mixer = Platform::AudioMixer::Get();
  // The level is in decibels: 10^(-6.0206 / 20) is 0.5.
  ASSERT_TRUE(mixer.SetFloat("SoundVolume", -6.0206f));  // half gain

  SFXPlayer::Play("coin", 0.5f);
  int channel = PlayingChannel();
  ASSERT_GE(channel, 0);
  // The request's 0.5 times the group's 0.5 is a quarter of full volume, 128 / 4 = 32. Passing -1
  // reads the volume without setting it.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  EXPECT_TRUE(SFXPlayer::Instance()->audioSource->isPlaying());

  // The switch silences what plays from the next frame on; music stays.
  Audio::AudioMixerSettings::Instance()->SetIsSoundOn(false);
  // A channel that already plays gets its new volume during a frame, so one has to run before the
  // check.
  engine_.Run(1);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_GT(mixer.GroupGain("Music"), 0.9f);

  // The coin chime is under half a second.
  engine_.Run(30);
  // Both sides are checked: the source's own state and the SDL_mixer channels.
  EXPECT_FALSE(SFXPlayer::Instance()->audioSource->isPlaying());
  EXPECT_EQ(PlayingChannel(), -1);
}

}  // namespace
