/*
 * Checks when sources start, hold and stop, using silent clips that have a length but need no
 * sound file. Position follows the frames: each step adds frame time multiplied by time scale and
 * pitch, so the expected numbers can be worked out from the step counts. The audio system tracks
 * what is playing and lets go of finished or destroyed sources during a frame, which is why tests
 * step before they look at its count.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Audio/AudioSystem.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Support/SoundDevice.h"

using namespace Platform;

namespace {

constexpr float kFrame = 1.0f / 60;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.Scenes().CreateScene("Test"); }
  AudioSource* Source(std::shared_ptr<const AudioClip> clip, const char* name = "Speaker") {
    GameObject* go = GameObject::Create(name);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
  // Frames run until the source stops (at most `limit`).
  int FramesUntilSilent(AudioSource* source, int limit = 1000) {
    int frames = 0;
    // The limit ends the loop for a source that does not stop; the limit itself is then returned
    // and fails the comparison.
    while (source->isPlaying() && frames < limit) {
      engine.Step(kFrame);
      ++frames;
    }
    return frames;
  }
  TestSupport::DummySoundDevice device;
  Engine engine;
};

TEST_F(AudioSourceTest, PlayEndsWhenTheClipWouldHaveEnded) {
  struct Case {
    double length;
    float pitch;
    int frames;  // the first frame after which it no longer plays
  };
  // The count is length / pitch * 60 rounded up: 0.5 s at pitch 0.5 takes 60 frames, and 1/7 s
  // takes 8.57, so 9. A clip of length 0 still plays until the first frame.
  const Case cases[] = {{0.25, 1, 15}, {0.5, 2, 15}, {0.5, 0.5, 60}, {1.0 / 7, 1, 9}, {0, 1, 1}};
  for (const Case& c : cases) {
    AudioSource* source = Source(AudioClip::CreateSilent("clip", c.length));
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    // Stops one frame early, so that the checks see the last frame in which it plays and the step
    // after them the end.
    for (int i = 1; i < c.frames; ++i) engine.Step(kFrame);
    EXPECT_TRUE(source->isPlaying()) << c.length << " at pitch " << c.pitch;
    // Time is the position in the clip, so pitch scales it: 59 frames at pitch 0.5 give about
    // 0.492 s.
    EXPECT_NEAR(source->time(), (c.frames - 1) * kFrame * c.pitch, 1e-5);
    engine.Step(kFrame);
    EXPECT_FALSE(source->isPlaying()) << c.length << " at pitch " << c.pitch;
    EXPECT_EQ(source->time(), 0);
  }
  engine.Step(kFrame);
  // One more frame after the last clip's end leaves nothing tracked.
  EXPECT_EQ(engine.Service<AudioSystem>().TrackedCount(), 0u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndEndsAtTheClipEndOnceSwitchedOff) {
  AudioSource* source = Source(AudioClip::CreateSilent("loop", 0.25));
  source->SetLoop(true);
  source->Play();
  engine.Run(20);
  EXPECT_TRUE(source->isPlaying());
  // 20 frames are 0.333 s; less one round of 0.25 s, the position is 0.083 s.
  EXPECT_NEAR(source->time(), 20 * kFrame - 0.25, 1e-5);
  source->SetLoop(false);
  // Switching the loop off lets the current round finish: the remaining 0.167 s are 10 frames.
  EXPECT_EQ(FramesUntilSilent(source), 10);
}

TEST_F(AudioSourceTest, PauseAndStoppedGameTimeHoldThePosition) {
  AudioSource* source = Source(AudioClip::CreateSilent("clip", 0.5));
  source->Play();
  engine.Run(6);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  engine.Run(100);
  // The 6 frames before the pause gave 0.1 s, and the 100 after it add nothing.
  EXPECT_NEAR(source->time(), 0.1, 1e-5);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());

  engine.TimeData().timeScale = 0;
  engine.Run(100);
  EXPECT_NEAR(source->time(), 0.1, 1e-5);
  EXPECT_TRUE(engine.Service<AudioSystem>().TimeStopped());
  engine.TimeData().timeScale = 0.5f;
  engine.Run(12);
  // 12 frames at half speed add 0.1 s to the 0.1 s held so far.
  EXPECT_NEAR(source->time(), 0.2, 1e-5);

  // Play restarts; Stop ends and forgets the position.
  source->Play();
  EXPECT_EQ(source->time(), 0);
  engine.Run(3);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndAreTrackedLikeTheClip) {
  auto shortClip = AudioClip::CreateSilent("short", 0.25);
  auto longClip = AudioClip::CreateSilent("long", 0.5);
  AudioSource* source = Source(nullptr);
  source->PlayOneShot(shortClip.get());
  engine.Run(5);
  source->PlayOneShot(longClip.get(), 0.5f);
  // A null clip is accepted and does not disturb the one-shots already playing.
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);  // no main clip
  // The long one started at frame 5 and lasts 30 frames.
  EXPECT_EQ(FramesUntilSilent(source), 30);

  // A one-shot goes on when the main clip stops by itself, and Stop ends it.
  source->SetClip(shortClip);
  source->Play();
  source->PlayOneShot(longClip.get());
  // The main clip ended after 15 frames, and the one-shot has 10 of its 30 left. The time is back
  // at 0 because it belongs to the main clip.
  engine.Run(20);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  // One-shots follow the source's pitch.
  source->SetPitch(2);
  source->PlayOneShot(longClip.get());
  // 0.5 s at pitch 2 is 0.25 s, or 15 frames.
  EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
  auto clip = AudioClip::CreateSilent("clip", 1.0);
  GameObject* go = GameObject::Create("Speaker");
  // Inactive before the source is added, so that the clip can be set before the activation that
  // plays it.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  EXPECT_TRUE(source->playOnAwake());
  source->SetClip(clip);
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());

  engine.Run(10);
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  go->SetActive(true);  // plays again from the start
  EXPECT_EQ(source->time(), 0);
  EXPECT_TRUE(source->isPlaying());

  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  {
    LogCapture log;
    source->Play();
    source->PlayOneShot(clip.get());
    EXPECT_FALSE(source->isPlaying());
    // Both calls on a disabled source are refused with a warning of their own, which names the
    // object by its path.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << log.Dump();
    EXPECT_TRUE(log.Contains("/Speaker")) << log.Dump();
  }

  // Turned off before the source is enabled, since enabling is what would start the clip.
  source->SetPlayOnAwake(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());

  // A source destroyed while playing is dropped by the frame.
  source->Play();
  engine.Step(kFrame);
  Destroy(go);
  // The object was destroyed in mid-play without a Stop, so the system has to drop the source by
  // itself.
  engine.Run(2);
  EXPECT_EQ(engine.Service<AudioSystem>().TrackedCount(), 0u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
  AudioSource* source = Source(AudioClip::CreateSilent("a", 1.0));
  source->Play();
  engine.Run(3);
  source->SetClip(AudioClip::CreateSilent("b", 1.0));
  // The new clip does not start by itself; it waits for a Play.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip()->name(), "b");
  source->SetClip(nullptr);
  source->Play();  // no clip: nothing plays, nothing is reported
  EXPECT_FALSE(source->isPlaying());
}

// A context for reading single fields from JSON. Errors are copied into strings, because a
// string_view need not outlive the call, and references are dropped, since the values read here
// name no objects.
class NullReadContext : public ReadContext {
 public:
  void Error(std::string_view message) override { errors.emplace_back(message); }
  void DeferReference(std::string, const TypeInfo&, std::function<void(Object*)>) override {}
  std::vector<std::string> errors;
};

TEST_F(AudioSourceTest, DataFieldsUseTheSettersLimits) {
  AudioSource* source = Source(nullptr);
  const TypeInfo& type = AudioSource::StaticType();
  for (const char* name : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute", "outputAudioMixerGroup"})
    EXPECT_NE(type.FindField(name), nullptr) << name;
  NullReadContext ctx;
  // Reading a field clamps as the setter does: 1.5 becomes 1, and a pitch of -2 becomes 0. Such a
  // value counts as read, so the call returns true and no error is noted.
  EXPECT_TRUE(type.FindField("volume")->read(*source, Json(1.5), ctx));
  EXPECT_EQ(source->volume(), 1);
  source->SetVolume(-0.5f);
  EXPECT_EQ(source->volume(), 0);
  EXPECT_TRUE(type.FindField("pitch")->read(*source, Json(-2), ctx));
  EXPECT_EQ(source->pitch(), 0);
  EXPECT_TRUE(type.FindField("outputAudioMixerGroup")->read(*source, Json("Music"), ctx));
  EXPECT_EQ(source->outputAudioMixerGroup(), "Music");
  EXPECT_TRUE(ctx.errors.empty());
  // These methods must also be found by name, as the fields above are.
  for (const char* method : {"Play", "Stop", "Pause", "UnPause"}) EXPECT_NE(type.FindMethod(method), nullptr) << method;
}

}  // namespace
