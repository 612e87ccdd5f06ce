#pragma once
// A run for the music tests: an engine with one scene, the in-memory
// preferences store (starting with what an earlier run left durable), no
// sound device, and a music player built in code over silent clips, so that
// what plays is told apart by name and timed by frames of 1/60 s.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Audio/MusicPlayer.h"
#include "Audio/SoundsFader.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Support/SoundDevice.h"

namespace MusicTest {

struct Track {
  const char* name;
  double seconds;
};

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override { StartRun(); }
  void TearDown() override { engine_.reset(); }

  // A new engine, as a new process would start, finding `durable` stored.
  void StartRun(std::map<std::string, std::string> durable = {}) {
    engine_.reset();
    engine_ = std::make_unique<Platform::Engine>();
    engine_->Scenes().CreateScene("Test");
    auto store = std::make_unique<Platform::MemoryPreferencesStore>(std::move(durable));
    store_ = store.get();
    Platform::Preferences::Use(std::move(store));
  }

  // A player with two sources and the given tracks, awake and enabled.
  Audio::MusicPlayer* MakePlayer(const std::vector<Track>& tracks, float silence = 0) {
    Platform::GameObject* go = Platform::GameObject::Create("Music");
    go->SetActive(false);
    for (int i = 0; i < 2; ++i) go->AddComponent<Platform::AudioSource>()->SetPlayOnAwake(false);
    fader_ = go->AddComponent<Audio::SoundsFader>();
    player_ = go->AddComponent<Audio::MusicPlayer>();
    for (const Track& t : tracks)
      player_->availableTracks.emplace_back(std::string("Test/") + t.name,
                                            Platform::AudioClip::CreateSilent(t.name, t.seconds));
    player_->additionalSilence = silence;
    go->SetActive(true);
    return player_;
  }

  // The name of the track the current source plays, or "" for silence.
  std::string Playing() const { return player_->GetPlayingTrackName().value_or(""); }

  // Runs frames until the player starts a track (its history grows), at
  // most `limit` frames; the number of frames run. The started track is
  // player_->GetPlayingHistory().back().
  int RunUntilNextStart(int limit) {
    const size_t before = player_->GetPlayingHistory().size();
    int n = 0;
    while (n < limit && player_->GetPlayingHistory().size() == before) {
      engine_->Run(1);
      ++n;
    }
    return n;
  }

  TestSupport::NoSoundDevice noSound_;
  Platform::LogCapture log_;
  std::unique_ptr<Platform::Engine> engine_;
  Platform::MemoryPreferencesStore* store_ = nullptr;
  Audio::MusicPlayer* player_ = nullptr;
  Audio::SoundsFader* fader_ = nullptr;
};

}  // namespace MusicTest
