// Clips and sources with the dummy sound device open, and with no device at all.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Support/SoundDevice.h"
#include "Support/TempDir.h"

using namespace Platform;
using namespace AudioTestSupport;

namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().CreateScene("Test");
    // The numbers are rate, channels, bits and frames: 11025 / 22050 gives 0.5 s here, and 88200 /
    // 44100 gives 2 s for the long clip.
    WriteFile(content.Resource("Sounds/beep.wav"), MakeWav({22050, 2, 16, 11025}));
    WriteFile(content.Resource("Sounds/long.wav"), MakeWav({44100, 1, 16, 88200}));
    WriteFile(content.Resource("Sounds/tone.ogg"), ReadFile(Fixture("tone_22050_400ms.ogg")));
    // Has the RIFF tag but ends inside the size field that follows it.
    WriteFile(content.Resource("Sounds/broken.wav"), {'R', 'I', 'F', 'F', 1, 2, 3});
    Resources::Get().SetContentRoot(content.Root());
  }
  AudioSource* Source(const char* clip) {
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AssetRef<AudioClip>(clip));
    return source;
  }
  // The channel SDL_mixer plays on; -1 when none plays.
  static int PlayingChannel() {
    // Mix_AllocateChannels(-1) returns the number of channels without changing it.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch)) return ch;
    return -1;
  }

  // Members are destroyed in reverse order, so the engine goes first, while the content folder and
  // the sound driver setting are still there.
  TestSupport::DummySoundDevice device;  // put back for later tests, whichever driver a test named
  TestSupport::ContentDir content{"audio-device"};
  Engine engine;
};

TEST_F(AudioDeviceTest, ClipsDecodeWithTheirLengthAndShortName) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "SDL's dummy sound driver mixes on a thread, and the wasm build has none";
#endif
  ASSERT_TRUE(AudioDevice::EnsureOpen());
  auto wav = Resources::Get().Load<AudioClip>("Sounds/beep");
  auto ogg = Resources::Get().Load<AudioClip>("Sounds/tone");
  ASSERT_TRUE(wav && ogg);
  EXPECT_EQ(wav->name(), "beep");
  EXPECT_NEAR(wav->length(), 0.5, 1e-6);
  EXPECT_EQ(wav->frequency(), 22050);
  EXPECT_EQ(wav->channels(), 2);
  EXPECT_NE(wav->chunk(), nullptr);
  EXPECT_NEAR(ogg->length(), 0.4, 1e-4);
  EXPECT_NE(ogg->chunk(), nullptr);

  // Capturing starts after the good clips are loaded, so the error found below comes from the
  // broken one.
  LogCapture log;
  EXPECT_EQ(Resources::Get().Load<AudioClip>("Sounds/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.wav", LogLevel::Error)) << log.Dump();
}

TEST_F(AudioDeviceTest, ChannelsFollowTheSourceAndItsGroupGain) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "SDL's dummy sound driver mixes on a thread, and the wasm build has none";
#endif
  ASSERT_TRUE(AudioDevice::EnsureOpen());
  AudioMixer& mixer = AudioMixer::Get();
  mixer.AddGroup("Music");
  mixer.SetGroupVolume("Music", -6.0206f);  // half
  AudioSource* source = Source("Sounds/long");
  source->SetOutputAudioMixerGroup("Music");
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 1);
  int channel = PlayingChannel();
  ASSERT_GE(channel, 0);
  // The group's gain 0.5 times the source's volume 0.5 is 0.25, so a full volume of 128 becomes
  // 32. Passing -1 to Mix_Volume reads the level without setting it.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);

  // Mixer changes reach the channel on the next frame; mute silences it.
  mixer.SetGroupVolume("Music", 0);
  engine.Step(1.0f / 60);
  // At 0 dB the group's gain is 1, which leaves the source's own 0.5. The mixer change needed a
  // step to arrive, while SetMute below acts at once.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source->SetMute(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  source->SetMute(false);

  // Pause and stopped game time hold the channel.
  source->Pause();
  EXPECT_EQ(Mix_Paused(channel), 1);
  source->UnPause();
  EXPECT_EQ(Mix_Paused(channel), 0);
  engine.TimeData().timeScale = 0;
  // Unlike Pause, a changed time scale reaches the channel with the next frame, so a step comes
  // before each check.
  engine.Step(1.0f / 60);
  EXPECT_EQ(Mix_Paused(channel), 1);
  engine.TimeData().timeScale = 1;
  engine.Step(1.0f / 60);
  EXPECT_EQ(Mix_Paused(channel), 0);

  // The one-shot takes a second channel beside the main clip, and Stop gives both back.
  source->PlayOneShot(source->clip());
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 2);
  source->Stop();
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
  EXPECT_EQ(PlayingChannel(), -1);

  // Disabling, destroying and the clip's end all give the channel back.
  source->Play();
  source->SetEnabled(false);
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
  source->SetEnabled(true);
  source->Play();
  engine.Run(120);  // the clip's two seconds
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
  source->Play();
  Destroy(source->gameObject());
  engine.Step(1.0f / 60);
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);

  // A run that ends as a kill (no hooks) lets go of its channels too.
  {
    Engine run;
    run.Scenes().CreateScene("Killed");
    // The content root is set again for this second engine before the clip is loaded by name.
    Resources::Get().SetContentRoot(content.Root());
    Source("Sounds/long")->Play();
    EXPECT_EQ(AudioDevice::ChannelsInUse(), 1);
  }
  // Checked after the inner engine has left its scope, so its destruction alone must have freed
  // the channel.
  EXPECT_EQ(AudioDevice::ChannelsInUse(), 0);
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameRunsSilentWithOneWarningAndTrueTiming) {
  AudioDevice::Close();
  // The device is closed first so that the next use has to open it again, and the final 1 replaces
  // the dummy driver's name in the environment.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto wav = Resources::Get().Load<AudioClip>("Sounds/beep");
  auto ogg = Resources::Get().Load<AudioClip>("Sounds/tone");
  ASSERT_TRUE(wav && ogg);
  EXPECT_FALSE(AudioDevice::IsOpen());
  // No device means no decoded samples, yet the length is known: 11025 / 22050 is 0.5 s and 8820 /
  // 22050 is 0.4 s.
  EXPECT_EQ(wav->chunk(), nullptr);
  EXPECT_NEAR(wav->lengthPrecise(), 0.5, 1e-9);
  EXPECT_NEAR(ogg->lengthPrecise(), 0.4, 1e-9);
  // Loading two clips without a device gives one warning together, and playing a source below must
  // not add another.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();

  AudioSource* source = Source("Sounds/tone");
  source->Play();
  // 23 frames are about 0.383 s, just short of the clip's 0.4 s.
  engine.Run(23);
  EXPECT_TRUE(source->isPlaying());
  engine.Run(1);  // 24 frames = 0.4 s
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
}

TEST_F(AudioDeviceTest, AForbiddenDeviceStaysClosedWithoutAWarning) {
  AudioDevice::SetAllowed(false);
  LogCapture log;
  auto wav = Resources::Get().Load<AudioClip>("Sounds/beep");
  // Allowed again before the ASSERT, which leaves the test when it fails and would otherwise keep
  // the device forbidden for later tests.
  AudioDevice::SetAllowed(true);
  ASSERT_TRUE(wav);
  EXPECT_EQ(wav->chunk(), nullptr);
  EXPECT_NEAR(wav->lengthPrecise(), 0.5, 1e-9);
  // A forbidden device is a choice and not a failure, so nothing is logged at any level, while the
  // length is still read.
  EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

}  // namespace
