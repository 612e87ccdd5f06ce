// The audio source players: AudioSourcePlayer's delays, completion notices,
// loops and fade-out on stop; the pooled sound player; and
// VisibleObjectSound taking a pooled player while its object is on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Audio/AudioSourcePlayer.h"
#include "Audio/PooledSoundPlayer.h"
#include "Audio/VisibleObjectSound.h"
#include "ObjectsExtensionMethods/AudioSourceVolumeChanger.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Data/Template.h"
#include "Platform/Messages/Messages.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Screen.h"
#include "Pools/ResourcePool.h"
#include "Pools/ResourcePools.h"

namespace {

using Audio::AudioSourcePlayer;
using Audio::PooledSoundPlayer;
using Audio::VisibleObjectSound;
using Platform::GameObject;

// A power of two, so a sum of frames carries no rounding error: 64 frames are exactly one second.
// The tests rely on this to name the very frame on which a delay or a fade ends, as in 127 frames
// still waiting and 128 frames started for a delay of 2 s.
constexpr float kFrame = 1.0f / 64;  // adds up exactly

// Receives the completion message of the players on its object.
class PlayerWatcher : public Platform::Behaviour {
  PLATFORM_OBJECT(PlayerWatcher, Platform::Behaviour)

 public:
  int notices = 0;
  // Reached by name through the registration at the end of the file. A notice without a player is
  // not counted, so a count of 1 also proves that the sender passed itself along.
  void OnIPlayerPlayingCompleted(AudioSourcePlayer* player) {
    if (player) ++notices;
  }
};

class AudioPlayersTest : public ::testing::Test {
 protected:
  // The work is done in the constructor rather than in SetUp because VisibleSoundTest creates game
  // objects in its own constructor, which runs after this one and needs the engine and a scene.
  AudioPlayersTest() {
    Platform::AudioDevice::SetAllowed(false);
    Platform::Screen::Reset();
    engine_ = std::make_unique<Platform::Engine>();
    engine_->Scenes().CreateScene("Test");
  }
  ~AudioPlayersTest() override {
    // Destroyed by hand, since the member would otherwise outlive this body: the engine and its
    // objects have to go before the screen is reset and the device is allowed again.
    engine_.reset();
    Platform::Screen::Reset();
    Platform::AudioDevice::SetAllowed(true);
  }

  void Frames(int n) { engine_->Run(n, kFrame); }
  // The clip itself carries the bare name and the asset reference the one with "Test/" in front;
  // checks on clip()->name() compare with the bare one.
  static Platform::AssetRef<Platform::AudioClip> Clip(const char* name, double seconds) {
    return Platform::AssetRef<Platform::AudioClip>(std::string("Test/") + name,
                                                   Platform::AudioClip::CreateSilent(name, seconds));
  }
  // A player (no source of its own yet), with the completion notices counted.
  AudioSourcePlayer* MakePlayer(double clipSeconds) {
    GameObject* go = GameObject::Create("Knock");
    watcher_ = go->AddComponent<PlayerWatcher>();
    auto* player = go->AddComponent<AudioSourcePlayer>();
    player->audioClip = Clip("knock", clipSeconds);
    // Counts the event apart from the message that the watcher receives, so a test can tell
    // whether both routes reported the end. The lambda holds the fixture, which owns the engine
    // and so outlives the player.
    player->PlayingCompleted().Add([this](AudioSourcePlayer*) { ++events_; });
    return player;
  }

  std::unique_ptr<Platform::Engine> engine_;
  Platform::LogCapture log_;
  // Null until MakePlayer runs, then the watcher of the latest player. The component belongs to
  // its game object, so the fixture does not delete it.
  PlayerWatcher* watcher_ = nullptr;
  int events_ = 0;
};

TEST_F(AudioPlayersTest, ADelayedPlayCountsAsPlayingWhileItWaitsAndEndsWithOneNotice) {
  AudioSourcePlayer* player = MakePlayer(0.5);
  player->actionDelay = 2;
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->isWaitingForPlaying);
  EXPECT_EQ(player->AudioSource(), nullptr);  // made when the play starts
  // The delay of 2 s is 128 frames; after 127 the play must still be pending.
  Frames(127);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->AudioSource(), nullptr);
  Frames(1);  // two seconds: the source is made, routed and started
  ASSERT_NE(player->AudioSource(), nullptr);
  EXPECT_FALSE(player->isWaitingForPlaying);
  EXPECT_TRUE(player->AudioSource()->isPlaying());
  EXPECT_FALSE(player->AudioSource()->playOnAwake());
  EXPECT_EQ(player->AudioSource()->outputAudioMixerGroup(), "NormalSound");
  EXPECT_EQ(events_, 0);
  // The clip lasts 0.5 s, which is 32 frames, so 40 frames take it past its end with a few to
  // spare.
  Frames(40);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(events_, 1);
  EXPECT_EQ(watcher_->notices, 1);
  // Another second of idling would expose a notice that is sent again on each frame after the end.
  Frames(64);
  EXPECT_EQ(events_, 1);  // one notice per play

  // Played again at once (no delay) as a one-shot.
  player->actionDelay = 0;
  player->playOneShot = true;
  // Execute leads to the same playback as Play. With no delay the source from the first play is
  // running before any frame passes, and this play earns a notice of its own, which brings the
  // count to 2.
  player->Execute();
  EXPECT_TRUE(player->AudioSource()->isPlaying());
  EXPECT_FALSE(player->isWaitingForPlaying);
  Frames(40);
  EXPECT_EQ(events_, 2);
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
}

TEST_F(AudioPlayersTest, ALoopNeverEndsByItselfAndAStopRaisesNoNotice) {
  AudioSourcePlayer* player = MakePlayer(0.25);
  player->loop = true;
  player->Play();
  // 3.125 s, or twelve and a half rounds of the 0.25 s clip. A player that took the end of a round
  // for the end of the play would have raised notices by now.
  Frames(200);
  EXPECT_TRUE(player->IsPlaying());
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  Frames(10);
  EXPECT_EQ(events_, 0);
  EXPECT_EQ(watcher_->notices, 0);

  // A stop during the delay cancels the pending play.
  player->actionDelay = 1;
  player->Play();
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  // Twice the delay of 1 s. The player still loops, so a play that had slipped through the stop
  // would be heard at the check and could not have ended unnoticed.
  Frames(128);
  EXPECT_FALSE(player->AudioSource()->isPlaying());
}

TEST_F(AudioPlayersTest, AStopWithAFadeFallsToSilenceOverItsTimeAndPutsTheVolumeBack) {
  // The clip is far longer than the few seconds this test runs, so a source that stops here was
  // stopped by the player and did not run out.
  AudioSourcePlayer* player = MakePlayer(30);
  player->stopFadeTime = 1;
  player->Play();
  Frames(1);
  // A volume other than 1 tells putting the old volume back apart from merely resetting it to
  // full.
  player->AudioSource()->SetVolume(0.8f);
  player->Stop();
  // Half of the 64 frames of the fade: the volume falls in a straight line from where it stood,
  // 0.8 * (1 - 32/64) = 0.4.
  Frames(32);
  EXPECT_FLOAT_EQ(player->AudioSource()->volume(), 0.4f);
  EXPECT_TRUE(player->AudioSource()->isPlaying());
  // 63 frames into the fade, one short of its end; the next frame is the one that stops the source
  // and restores 0.8.
  Frames(31);
  EXPECT_TRUE(player->AudioSource()->isPlaying());
  Frames(1);
  EXPECT_FALSE(player->AudioSource()->isPlaying());
  EXPECT_FLOAT_EQ(player->AudioSource()->volume(), 0.8f);
  EXPECT_EQ(events_, 0);

  // A play in the middle of a fade-out ends it and plays at the old volume.
  player->Play();
  Frames(1);
  player->Stop();
  // A quarter of the fade, so the volume is down to about 0.6 when the new play comes in.
  Frames(16);
  player->Play();
  EXPECT_FLOAT_EQ(player->AudioSource()->volume(), 0.8f);
  // Longer than the 48 frames the fade still had to go. Had it survived the new play, it would
  // have lowered the volume or stopped the source by now.
  Frames(64);
  EXPECT_FLOAT_EQ(player->AudioSource()->volume(), 0.8f);
  EXPECT_TRUE(player->AudioSource()->isPlaying());
  // The fade went through the source's volume changer, which is idle now.
  auto* changer = player->gameObject()->GetComponent<ObjectsExtensionMethods::AudioSourceVolumeChanger>();
  ASSERT_NE(changer, nullptr);
  EXPECT_FALSE(changer->enabled());

  // Without a fade time the source stops at once.
  player->stopFadeTime = 0;
  player->Stop();
  EXPECT_FALSE(player->AudioSource()->isPlaying());
}

TEST_F(AudioPlayersTest, ThePlayModesChooseTheirDelays) {
  struct Case {
    Audio::EventMode when;
    bool loop;
    const char* call;
    float startsAfter;  // seconds; -1: does not play
  };
  // The two delays differ, so the start time shows which one was used: 0.25 s is actionDelay and
  // 0.5 s is delayOnLoad. A looping player uses the load delay for SetCompletedState, while one
  // without a loop ignores that call.
  const Case cases[] = {
      {Audio::EventMode::OnStart, false, "", 0.5f},
      {Audio::EventMode::OnEvent, false, "", -1},
      {Audio::EventMode::OnEvent, false, "ChangeToCompletedState", 0.25f},
      {Audio::EventMode::OnStart, false, "ChangeToCompletedState", 0.5f},  // only the start's play
      {Audio::EventMode::OnEvent, true, "SetCompletedState", 0.5f},
      {Audio::EventMode::OnEvent, false, "SetCompletedState", -1},
      {Audio::EventMode::OnEvent, false, "ShowLastFrame", -1},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("Player");
    // Kept inactive while the fields are filled in, so that the player comes to life with its
    // mode, loop and delays already set.
    go->SetActive(false);
    auto* player = go->AddComponent<AudioSourcePlayer>();
    player->audioClip = Clip("bell", 10);
    player->when = c.when;
    player->loop = c.loop;
    player->actionDelay = 0.25f;
    player->delayOnLoad = 0.5f;
    go->SetActive(true);
    if (*c.call) Platform::Messages::Call(*player, c.call, {});
    int frame = 0;
    // The source may not exist until the play starts, hence the null check first. The limit of 100
    // frames lies well above the latest expected start, 33 frames, so reaching it means that
    // nothing plays.
    while (frame < 100 && !(player->AudioSource() && player->AudioSource()->isPlaying())) {
      Frames(1);
      ++frame;
    }
    // Expected frames: 0.25 s after an event is 16, and 0.5 s from the start is 32 plus the one
    // frame in which the start happens, 33.
    if (c.startsAfter < 0)
      EXPECT_EQ(frame, 100) << c.call;
    else
      // The play of the start waits from the first frame on.
      EXPECT_EQ(frame, static_cast<int>(c.startsAfter * 64) + (c.when == Audio::EventMode::OnStart ? 1 : 0))
          << c.call << " " << static_cast<int>(c.when);
    Platform::DestroyImmediate(go);
  }
}

TEST_F(AudioPlayersTest, TheSourceKeepsItsGroupWhenAskedNotToSetOne) {
  GameObject* go = GameObject::Create("Voice");
  auto* source = go->AddComponent<Platform::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetOutputAudioMixerGroup("Voice");
  auto* player = go->AddComponent<AudioSourcePlayer>();
  // The player is given a source that already has a group, instead of making one. DoNotSet must
  // leave that group alone but still hand over the clip.
  player->audioSource = source;
  player->audioClip = Clip("line", 1);
  player->mixerGroup = Audio::MixerGroup::DoNotSet;
  player->Play();
  EXPECT_EQ(source->outputAudioMixerGroup(), "Voice");
  EXPECT_EQ(source->clip()->name(), "line");
  player->mixerGroup = Audio::MixerGroup::NormalSound;
  // The same player and source again: the group setting is read at each play, so a change between
  // two plays takes effect.
  player->Play();
  EXPECT_EQ(source->outputAudioMixerGroup(), "NormalSound");
}

// A screen canvas with pools of sound players, as the persistent scene has.
class VisibleSoundTest : public AudioPlayersTest {
 protected:
  VisibleSoundTest() {
    GameObject* poolsObject = GameObject::Create("Pools");
    poolsObject->AddComponent<Pools::ResourcePools>();
    GameObject* poolObject = GameObject::Create("SoundPlayers", poolsObject->transform());
    pool_ = poolObject->AddComponent<Pools::ResourcePool>();
    auto tpl = std::make_shared<Platform::Template>();
    tpl->name = "Audio/SoundPlayer";
    // The source is listed before the player, whose audioSource field points to it by component
    // name. The object's name here is also the one a player gets back on its return to the pool.
    tpl->data = Platform::Json::parse(R"({"name": "PooledSoundPlayer", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "PooledSoundPlayer", "audioSource": ":AudioSource"}]})");
    pool_->resourceTemplate = Platform::AssetRef<Platform::Template>(tpl->name, tpl);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->UseRectTransform();
    canvas->AddComponent<Platform::Canvas>();
    GameObject* lake = GameObject::Create("Lake", canvas->transform());
    lake->UseRectTransform();
    // The cast is valid because UseRectTransform was called on this object just before.
    rect_ = static_cast<Platform::RectTransform*>(lake->transform());
    rect_->SetSizeDelta({200, 200});
    // Inactive until the clip and the fade times are set, so the sound does not start with half of
    // its settings.
    lake->SetActive(false);
    lake->AddComponent<Platform::Image>();
    sound_ = lake->AddComponent<VisibleObjectSound>();
    sound_->clip = Clip("water", 60);
    // In frames: 32 to fade in and 64 to fade out. The frame counts in the tests below follow from
    // these two values.
    sound_->volumeUpDuration = 0.5f;
    sound_->volumeDownDuration = 1;
    lake->SetActive(true);
  }

  void OffScreen() { rect_->SetAnchoredPosition({3000, 0}); }
  void OnScreen() { rect_->SetAnchoredPosition({0, 0}); }

  Pools::ResourcePool* pool_ = nullptr;
  Platform::RectTransform* rect_ = nullptr;
  VisibleObjectSound* sound_ = nullptr;
};

TEST_F(VisibleSoundTest, APooledPlayerPlaysWhileOnScreenAndANewOneComesWhenTheObjectComesBack) {
  Frames(1);
  PooledSoundPlayer* first = sound_->soundPlayer.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "water");
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(first->audioSource->volume(), 0);  // fading in
  Frames(32);
  EXPECT_FLOAT_EQ(first->audioSource->volume(), 1);

  // Off screen and back within the fade-out: a second player plays while
  // the first fades out and goes back to the pool.
  OffScreen();
  // One frame is enough to notice that the object left. The sound lets go of its player at once,
  // and the player finishes the fade-out on its own.
  Frames(1);
  EXPECT_EQ(sound_->soundPlayer.get(), nullptr);
  EXPECT_TRUE(first->IsPlaying());
  Frames(16);
  OnScreen();
  Frames(1);
  PooledSoundPlayer* second = sound_->soundPlayer.get();
  ASSERT_NE(second, nullptr);
  // The first player is still fading and has not gone back, so the pool has to supply another one.
  EXPECT_NE(second, first);
  EXPECT_GT(first->audioSource->volume(), 0);
  // With the 18 frames since the object left this makes 66, past the 64 of the fade-out. The first
  // player is then back in the pool, without its clip and its borrowed name.
  Frames(48);
  EXPECT_FALSE(first->IsActive());
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_EQ(first->gameObject()->name(), "PooledSoundPlayer");
  EXPECT_EQ(first->audioSource->clip(), nullptr);
  EXPECT_EQ(pool_->IdleCount(), 1u);
  EXPECT_TRUE(second->IsPlaying());

  // Deactivating the object counts as leaving; the next visit reuses the
  // player that went back last.
  sound_->gameObject()->SetActive(false);
  // The 64 frames of the fade-out and one to spare.
  Frames(65);
  EXPECT_EQ(pool_->IdleCount(), 2u);
  sound_->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(sound_->soundPlayer.get(), second);
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
}

TEST_F(VisibleSoundTest, APooledPlayerStoppedWithoutAFadeGoesBackAtOnce) {
  Frames(1);
  PooledSoundPlayer* player = sound_->soundPlayer.get();
  ASSERT_NE(player, nullptr);
  // The second argument asks for the return to the pool. Without it the player falls silent but
  // stays active and taken.
  player->Stop(0, false);
  EXPECT_TRUE(player->IsActive());  // not asked to go back
  // Stopping a player that is already silent must still return it, or it would be lost to the
  // pool.
  player->Stop(0, true);
  EXPECT_FALSE(player->IsActive());
  EXPECT_EQ(pool_->IdleCount(), 1u);
}

}  // namespace

// Makes the method callable by its name, which has to match the message's name exactly. Without
// this entry the watcher would count nothing.
REGISTER_TYPE(PlayerWatcher) { type.Method("OnIPlayerPlayingCompleted", &PlayerWatcher::OnIPlayerPlayingCompleted); }
