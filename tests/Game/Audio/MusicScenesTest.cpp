// Music set by scenes and story steps: the scene controls, the steps and the
// saved playlist across a restart, the ambient player, and the game's own
// music system on the (dummy) sound device, under the music switch.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Audio/ActionMusicPlayer.h"
#include "Audio/ActionMusicStopper.h"
#include "Audio/AmbientControl.h"
#include "Audio/AmbientPlayer.h"
#include "Audio/AudioMixerSettings.h"
#include "Audio/MusicControl.h"
#include "Audio/MusicPlayer.h"
#include "Audio/MusicStartController.h"
#include "GameLogic/ActionSequence.h"
#include "MusicTestSupport.h"
#include "Persistence/SaveManager.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Data/DataLoader.h"

namespace {

using Audio::MusicControl;
using Audio::Playlist;
using Persistence::SaveManager;
using Platform::LogLevel;

using Names = std::vector<std::string>;

// Each test builds its own player through the shared fixture, then adds scene objects or story
// steps and checks what plays, which playlist is in force and what the save record holds.
class MusicScenesTest : public MusicTest::RunFixture {
 protected:
  // Tells no playlist at all ("none") from an empty one ("[Playlist: tracks: ]"). The two mean
  // different things here: clearing leaves an empty list in force.
  std::string PlaylistText() const {
    return player_->CurrentPlaylist() ? player_->CurrentPlaylist()->ToString() : "none";
  }
};

TEST_F(MusicScenesTest, AMusicControlSetsTheScenesMusicBeforeItsFirstFrame) {
  struct Case {
    MusicControl::WhatToDo what;
    Names list;
    bool immediate;
    // Sets, because the pick is random: any member is a correct result.
    std::set<std::string> playing;    // what plays afterwards
    std::set<std::string> playlists;  // the playlist in force afterwards
  };
  using W = MusicControl::WhatToDo;
  // SetPlaylist without an immediate change leaves the old track playing under the new list.
  // PlayOneTrackFromTheList is the reverse: the track changes even without that flag, but the old
  // list stays in force and takes over when the track ends.
  const std::vector<Case> cases = {
      {W::SetPlaylist, {"b", "c"}, true, {"b", "c"}, {"[Playlist: tracks: b,c]"}},
      {W::SetPlaylist, {"b", "c"}, false, {"a"}, {"[Playlist: tracks: b,c]"}},
      {W::SetRandomTrackAsPlaylist, {"b", "c"}, true, {"b", "c"}, {"[Playlist: tracks: b]", "[Playlist: tracks: c]"}},
      {W::PlayOneTrackFromTheList, {"b", "c"}, false, {"b", "c"}, {"[Playlist: tracks: a]"}},
      // The random modes need a name to pick: an empty list changes nothing.
      {W::SetRandomTrackAsPlaylist, {}, true, {"a"}, {"[Playlist: tracks: a]"}},
      {W::PlayOneTrackFromTheList, {}, true, {"a"}, {"[Playlist: tracks: a]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.what) << " " << Playlist(c.list).ToString());
    StartRun();
    // The capture lives as long as the fixture, so without this the warnings of earlier cases
    // would add to the count at the end of the loop.
    log_.Clear();
    MakePlayer({{"a", 30}, {"b", 30}, {"c", 30}});
    // A known state to change from: a list with a name that none of the cases uses.
    player_->SetPlaylist(Playlist(Names{"a"}), true);
    // The fields are filled after the component is added, which works because the control acts in
    // its first frame and not on creation.
    auto* control = Platform::GameObject::Create("SceneMusic")->AddComponent<MusicControl>();
    control->whatToDo = c.what;
    control->playlist = c.list;
    control->changeTrackImmediate = c.immediate;
    EXPECT_EQ(Playing(), "a") << "nothing before the first frame";
    engine_->Run(1);
    EXPECT_TRUE(c.playing.count(Playing())) << Playing();
    EXPECT_TRUE(c.playlists.count(PlaylistText())) << PlaylistText();
    // An empty list draws exactly one warning in the random modes, and a usable list draws none.
    EXPECT_EQ(log_.Count(LogLevel::Warning), c.list.empty() ? 1 : 0) << log_.Dump();
  }
}

TEST_F(MusicScenesTest, SceneControlsCanStopTheTrackAndClearThePlaylistWhenTheSceneEnds) {
  struct Case {
    bool stop, clear, startController;
    bool silenceAfter;
  };
  // Lasting silence depends on clearing alone. A mere stop ends the current track, but the
  // playlist remains and brings the next one, so the case with stop and without clear expects
  // music again.
  for (const Case& c : {Case{true, true, false, true}, Case{false, true, false, true}, Case{true, false, false, false},
                        Case{false, false, false, false}, Case{true, true, true, true}}) {
    SCOPED_TRACE(testing::Message() << "stop " << c.stop << " clear " << c.clear << " start " << c.startController);
    StartRun();
    MakePlayer({{"a", 5}, {"b", 5}});
    player_->SetPlaylist(Playlist(Names{"a", "b"}), true);
    Platform::GameObject* scene = Platform::GameObject::Create("SceneMusic");
    if (c.startController) {
      auto* start = scene->AddComponent<Audio::MusicStartController>();
      start->stopMusicOnDestroy = c.stop;
      start->clearPlaylistOnDestroy = c.clear;
      start->changeTrackImmediate = true;
    } else {
      auto* control = scene->AddComponent<MusicControl>();
      // The same names as the list in force, so the control does not interrupt the track while the
      // scene starts.
      control->playlist = {"a", "b"};
      control->stopMusicOnDestroy = c.stop;
      control->clearPlaylistOnDestroy = c.clear;
      control->changeTrackImmediate = true;
    }
    engine_->Run(1);
    // Taken before the scene goes, as the baseline for telling whether any track started
    // afterwards.
    const size_t started = player_->GetPlayingHistory().size();
    Platform::Destroy(scene);
    engine_->Run(1);
    // In the very next frame both options look alike, since each ends the current track. The long
    // run below tells them apart.
    EXPECT_EQ(Playing().empty(), c.stop || c.clear);
    engine_->Run(900);  // 15 s: three tracks' worth
    if (c.silenceAfter) {
      EXPECT_EQ(Playing(), "");
      EXPECT_EQ(player_->GetPlayingHistory().size(), started);
      // Clearing puts an empty playlist in force rather than taking the playlist away.
      EXPECT_EQ(PlaylistText(), "[Playlist: tracks: ]");
    } else {
      EXPECT_NE(Playing(), "");
      EXPECT_GT(player_->GetPlayingHistory().size(), started);
    }
  }

  // A control that outlives the player does nothing when it goes.
  StartRun();
  MakePlayer({{"a", 5}});
  Platform::GameObject* scene = Platform::GameObject::Create("SceneMusic");
  scene->AddComponent<MusicControl>()->stopMusicOnDestroy = true;
  engine_->Run(1);
  // The player goes first and gets a frame to be destroyed, so the control finds no instance when
  // its own turn comes, even though it is set to stop the music.
  Platform::Destroy(player_->gameObject());
  engine_->Run(1);
  Platform::Destroy(scene);
  engine_->Run(1);
  EXPECT_EQ(Audio::MusicPlayer::Instance(), nullptr);
}

TEST_F(MusicScenesTest, MusicStepsChangeThePlaylistAndTheRecordAndTheStoryGoesOnAtOnce) {
  MakePlayer({{"a", 30}, {"b", 30}, {"c", 30}});
  player_->SetPlaylist(Playlist(Names{"a"}), true);

  Platform::GameObject* root = Platform::GameObject::Create("Chapter");
  // The children of the sequence are its steps in order: the music step is index 0 and the plain
  // action after it is index 1.
  auto* sequence = root->AddComponent<GameLogic::ActionSequence>();
  auto* music =
      Platform::GameObject::Create("MusicPlayer", root->transform())->AddComponent<Audio::ActionMusicPlayer>();
  music->AddMusic("b");  // as the screenplay generator fills it
  music->AddMusic("c");
  music->changeTrackImmediate = true;
  Platform::GameObject::Create("Next", root->transform())->AddComponent<GameLogic::Action>();

  // No frame runs before the checks, so the step changes the music and the record, and hands over
  // to the next step, all within this call.
  sequence->Execute();
  EXPECT_EQ(sequence->currentActionIndex, 1) << "the step does not hold the story";
  EXPECT_EQ(SaveManager::SaveData().currentPlaylist, (Names{"b", "c"}));
  EXPECT_EQ(PlaylistText(), "[Playlist: tracks: b,c]");
  // Either name may have been drawn, so the result is kept for the check that the next step leaves
  // it playing.
  const std::string now = Playing();
  EXPECT_TRUE(now == "b" || now == "c") << now;

  // A step that keeps the playing track in its list does not interrupt it.
  music->playlist = {"c", "b"};
  music->Execute();
  EXPECT_EQ(Playing(), now);

  auto* stopper = Platform::GameObject::Create("MusicStopper")->AddComponent<Audio::ActionMusicStopper>();
  stopper->Execute();
  EXPECT_FALSE(stopper->IsExecuting());
  // In memory a stopped playlist is a missing value. Once saved and loaded it comes back as an
  // empty list, which the restart test checks.
  EXPECT_EQ(SaveManager::SaveData().currentPlaylist, std::nullopt);
  // 10 s leave time for the fade-out and for any further track that the player might wrongly
  // start.
  engine_->Run(600);
  EXPECT_EQ(Playing(), "");
  EXPECT_FALSE(player_->IsCurrentlyPlaying());
  // Checked at this point because the next part provokes a warning on purpose.
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0) << log_.Dump();

  // Without a player the record still takes the list, so a later run plays it.
  Platform::Destroy(player_->gameObject());
  engine_->Run(1);
  // The stopper left the record without a list, so the names found below must have been written by
  // this call.
  music->Execute();
  EXPECT_EQ(SaveManager::SaveData().currentPlaylist, (Names{"c", "b"}));
  EXPECT_TRUE(log_.Contains("no music player in the loaded scenes", LogLevel::Warning)) << log_.Dump();
}

TEST_F(MusicScenesTest, AfterARestartTheStorySceneResumesTheSavedPlaylist) {
  auto restartIntoStory = [&](const std::optional<std::string>& playingBefore) {
    // The stored values are copied before StartRun, which begins the next run with them. What was
    // not saved does not come along, just as in a real restart.
    auto durable = store_->DurableValues();
    StartRun(durable);
    MakePlayer({{"a", 30}, {"b", 30}, {"c", 30}});
    if (playingBefore) player_->Play(*playingBefore);  // say, the menu's music
    Platform::GameObject::Create("StoryMusic")->AddComponent<Audio::MusicStartController>();
    engine_->Run(1);
  };

  // A new record leaves the music alone.
  restartIntoStory("a");
  // With nothing recorded there is nothing to restore, so the controller must not silence what the
  // menu left playing.
  EXPECT_EQ(Playing(), "a");
  EXPECT_EQ(PlaylistText(), "none");

  auto* step = Platform::GameObject::Create("Music")->AddComponent<Audio::ActionMusicPlayer>();
  step->playlist = {"c"};
  step->Execute();
  // Executing the step changes the record in memory; the save is what carries it into the next
  // run.
  ASSERT_TRUE(SaveManager::Save());
  restartIntoStory("a");
  EXPECT_EQ(PlaylistText(), "[Playlist: tracks: c]");
  EXPECT_EQ(Playing(), "c");
  // The history starts afresh with the run: the track played before the story scene, then the one
  // that the saved list forced at once.
  EXPECT_EQ(player_->GetPlayingHistory(), (Names{"a", "c"}));

  // A stopped playlist is stored as an empty list: the music fades out.
  Platform::GameObject::Create("Stop")->AddComponent<Audio::ActionMusicStopper>()->Execute();
  ASSERT_TRUE(SaveManager::Save());
  restartIntoStory("a");
  // An empty list is not the same as no list: no list leaves the music alone, while an empty one
  // does not contain the playing track and so ends it.
  EXPECT_EQ(SaveManager::SaveData().currentPlaylist, Names{});
  EXPECT_EQ(Playing(), "");
  engine_->Run(600);
  EXPECT_EQ(Playing(), "");
  EXPECT_EQ(log_.Count(LogLevel::Warning) + log_.Count(LogLevel::Error), 0) << log_.Dump();
}

TEST_F(MusicScenesTest, AmbientSoundCrossFadesPerSceneAndKeepsTheSameClipPlaying) {
  Platform::GameObject* go = Platform::GameObject::Create("Ambient");
  // Inactive while it is put together, so that the fader and the player wake up with both sources
  // already on the object.
  go->SetActive(false);
  // A cross-fade needs two sources, one for the new clip and one for the clip on its way out.
  for (int i = 0; i < 2; ++i) {
    auto* source = go->AddComponent<Platform::AudioSource>();
    source->SetPlayOnAwake(false);
    // The clips last 3 s, and an ambient sound is meant to go on for as long as the scene does.
    source->SetLoop(true);
  }
  auto* fader = go->AddComponent<Audio::SoundsFader>();
  go->AddComponent<Audio::AmbientPlayer>();
  go->SetActive(true);
  auto clip = [](const char* name) {
    return Platform::AssetRef<Platform::AudioClip>(std::string("Test/") + name,
                                                   Platform::AudioClip::CreateSilent(name, 3));
  };
  // Stands for entering a scene: each call adds another object whose control asks for a clip. Like
  // the music control it can be filled in after creation, as it acts when frames run.
  auto control = [&](Platform::AssetRef<Platform::AudioClip> ambient, float delay) {
    auto* c = Platform::GameObject::Create("Scene")->AddComponent<Audio::AmbientControl>();
    c->ambientClip = std::move(ambient);
    c->delay = delay;
    return c;
  };
  auto playing = [&] { return fader->IsAudioSourcePlaying() ? fader->Clip()->name() : std::string(); };
  EXPECT_EQ(fader->CurrentAudioSource()->outputAudioMixerGroup(), "AmbientSound");

  const auto rain = clip("rain");
  control(rain, 1);
  // Half of the delay of 1 s. The next 40 frames make 70, ten past the 60 that the delay takes.
  engine_->Run(30);
  EXPECT_EQ(playing(), "");
  engine_->Run(40);
  EXPECT_EQ(playing(), "rain");
  Platform::AudioSource* rainSource = fader->CurrentAudioSource();

  control(rain, 0);  // the same clip goes on undisturbed
  engine_->Run(1);
  EXPECT_EQ(fader->CurrentAudioSource(), rainSource);
  // The clip began about ten frames ago, so its position is near 0.17 s; a restart would have put
  // it back to one frame at most, about 0.02 s.
  EXPECT_GT(rainSource->time(), 0.1f);

  control(clip("wind"), 0);
  engine_->Run(1);
  EXPECT_EQ(playing(), "wind");
  // The sources have changed places: the new clip took the idle one, and the old clip keeps its
  // own until it is silent.
  EXPECT_EQ(fader->SilentAudioSource(), rainSource);
  EXPECT_TRUE(rainSource->isPlaying()) << "fading out";

  control({}, 0);  // none fades the ambient out
  // Both sources must be silent by then, the clip that was just playing as well as the one already
  // fading out before this control came.
  engine_->Run(70);
  EXPECT_FALSE(fader->IsPlaying());
  EXPECT_FALSE(fader->CurrentAudioSource()->isPlaying());
  EXPECT_FALSE(fader->SilentAudioSource()->isPlaying());
}

// The game's music system from content, on the dummy sound device.
class GameMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.Scenes().CreateScene("Test");
    // Preferences are kept in memory, so the test neither depends on the machine's stored settings
    // nor changes them when it flips the music switch.
    Platform::Preferences::Use(std::make_unique<Platform::MemoryPreferencesStore>());
  }
  static std::vector<int> PlayingChannels() {
    std::vector<int> channels;
    // Passing -1 asks for the number of channels without changing it.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch)) channels.push_back(ch);
    return channels;
  }

  // Declared before the engine, and so created before it and destroyed after it: the sources in
  // the engine never outlive the device they play on.
  TestSupport::DummySoundDevice device_;
  Platform::LogCapture log_;
  Platform::Engine engine_;
};

TEST_F(GameMusicTest, TheMusicSystemHasATrackPerSongAndPlaysItUnderTheMusicSwitch) {
  // Without a music player the snapshot still has the entry, with a null track, so its readers
  // need not handle a missing key.
  EXPECT_EQ(Platform::Snapshot::Take()["music"], (Platform::Json{{"track", nullptr}}));
  ASSERT_TRUE(Platform::AudioDevice::EnsureOpen());
  ASSERT_NE(Platform::Instantiate("Audio/SoundSystem"), nullptr);
  ASSERT_NE(Platform::Instantiate("Audio/MusicSystem"), nullptr);
  EXPECT_EQ(log_.Count(LogLevel::Error) + log_.Count(LogLevel::Warning), 0) << log_.Dump();

  Audio::MusicPlayer* player = Audio::MusicPlayer::Instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetDefaultPlaylist().ToString(),
            "[Playlist: tracks: disturbing,funny,neutral,romantic,sad,solemn]");
  // The length limits guard the content: each song has to be present and last between 15 and 30 s.
  for (const auto& track : player->availableTracks) {
    ASSERT_TRUE(track) << track.name();
    EXPECT_GE(track->length(), 15.0f) << track.name();
    EXPECT_LE(track->length(), 30.0f) << track.name();
  }
  // Both sources are checked because tracks alternate between them; a wrong group on one of them
  // would show with every other track only.
  for (Platform::AudioSource* source :
       {player->soundsFader->CurrentAudioSource(), player->soundsFader->SilentAudioSource()}) {
    EXPECT_EQ(source->outputAudioMixerGroup(), "Music");
    EXPECT_FALSE(source->loop()) << "the player, not the source, repeats a track";
  }
  ASSERT_NE(Audio::AmbientPlayer::Instance(), nullptr);
  EXPECT_EQ(Audio::AmbientPlayer::Instance()->soundsFader->CurrentAudioSource()->outputAudioMixerGroup(),
            "AmbientSound");

  player->SetPlaylist(Playlist(Names{"sad"}), true);
  EXPECT_EQ(Platform::Snapshot::Take()["music"], (Platform::Json{{"track", "sad"}}));
  // Nothing else has been started, so the one busy channel is the music. Its number is kept for
  // the volume checks below.
  const std::vector<int> channels = PlayingChannels();
  ASSERT_EQ(channels.size(), 1u);
  // A volume of -1 reads the channel without setting it. The bound is 128 * 9 / 10 = 115, which
  // allows for a little loss on the way through the mixer.
  EXPECT_GT(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME * 9 / 10);

  // The switch mutes the music group from the next frame on; effects stay.
  Audio::AudioMixerSettings::Instance()->SetIsMusicOn(false);
  // The new group gain reaches the channels while a frame runs, so the volume would still be the
  // old one without this step.
  engine_.Run(1);
  EXPECT_EQ(Mix_Volume(channels[0], -1), 0);
  EXPECT_TRUE(player->CurrentAudioSource()->isPlaying()) << "muted, not stopped";
  EXPECT_GT(Platform::AudioMixer::Get().GroupGain("NormalSound"), 0.9f);
  Audio::AudioMixerSettings::Instance()->SetIsMusicOn(true);
  engine_.Run(1);
  // The same channel is loud again, so the song went on silently and was not started anew
  // elsewhere.
  EXPECT_GT(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME * 9 / 10);

  player->StopPlaying();
  // The track is gone from the snapshot without any frame in between, so the snapshot does not
  // wait for a fade-out.
  EXPECT_EQ(Platform::Snapshot::Take()["music"], (Platform::Json{{"track", nullptr}}));
}

TEST_F(GameMusicTest, TheSceneTemplatesLoadCleanly) {
  // The music system comes first, because the two scene templates act on its player when the frame
  // below runs.
  ASSERT_NE(Platform::Instantiate("Audio/MusicSystem"), nullptr);
  for (const char* name : {"Audio/StoryMusic", "Audio/MenuMusic"}) ASSERT_NE(Platform::Instantiate(name), nullptr);
  // The scene controls do their work in their first frame; loading alone would not show a playlist
  // or any warnings about its names.
  engine_.Run(1);
  EXPECT_EQ(log_.Count(LogLevel::Error) + log_.Count(LogLevel::Warning), 0) << log_.Dump();
  // The menu's playlist is in force; the new record has none to restore.
  EXPECT_EQ(Audio::MusicPlayer::Instance()->CurrentPlaylist()->ToString(), "[Playlist: tracks: neutral,romantic]");
}

}  // namespace
