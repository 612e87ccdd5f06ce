#pragma once
// Background music of the whole run: plays the tracks of the current
// playlist one after another, each picked at random (never the one that has
// just played while the playlist offers another), with a cross-fade between
// tracks (SoundsFader on the same object) and an optional silence after each.
//
// Tracks are the clips of `availableTracks`; a track's name is its clip's
// name ("Audio/Music/sad" plays as "sad"). A playlist name that no clip has
// is skipped with one warning per name (see docs/music.md).
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Audio/Playlist.h"
#include "Audio/SoundsFader.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Resources/AssetRef.h"

namespace Audio {

class MusicPlayer : public Platform::SingletonMono<MusicPlayer> {
  PLATFORM_OBJECT(MusicPlayer, Platform::SingletonMono<MusicPlayer>)

 public:
  // The fader has a clip started and not stopped.
  bool IsPlaying() const;
  Platform::AudioSource* CurrentAudioSource() const;
  // After every track start and every stop, with the player.
  Platform::Event<MusicPlayer*> MusicChanged;

  // Starts the named track at once (cross-fading), whatever the playlist.
  // An unknown name starts nothing and is reported.
  void Play(const std::string& trackName);
  // The track fades out; the playlist goes on after the silence.
  void Stop();
  // Stop(), and nothing follows until a playlist is set or a track started.
  void StopPlaying();

  // The current source's clip while it plays, else null.
  const Platform::AudioClip* GetPlayingClip() const;
  std::optional<std::string> GetPlayingTrackName() const;
  // Every available track, in list order.
  Playlist GetDefaultPlaylist() const;
  // Installs `playlist` (none: every available track). With changeTrackNow
  // the playing track goes on if the new list has it, else the next one
  // fades in now; without, the list is used from the next track change.
  void SetPlaylist(std::optional<Playlist> playlist, bool changeTrackNow);
  const std::vector<std::string>& GetPlayingHistory() const { return playingHistory; }

  const std::optional<Playlist>& CurrentPlaylist() const { return currentPlaylist; }
  bool IsCurrentlyPlaying() const { return isCurrentlyPlaying; }
  float SilenceLeft() const { return silenceLeft; }

  std::vector<Platform::AssetRef<Platform::AudioClip>> availableTracks;
  float additionalSilence = 0;
  Platform::Ref<SoundsFader> soundsFader;

 protected:
  virtual void OnMusicChanged();

  // Takes the fader on this object when none is set, and routes its sources
  // to the mixer's music group (under the music switch) unless the scene
  // routed them already.
  void Awake() override;
  void Update() override;

 private:
  void Play(const Platform::AudioClip* clip);
  void PlayNextTrack();
  const Platform::AudioClip* GetAudioClip(std::string_view trackName) const;
  // The playlist without the names that no clip has; each of those is
  // reported once per player.
  Playlist PlayableTracks(const Playlist& playlist);

  float silenceLeft = 0;
  std::optional<Playlist> currentPlaylist;
  std::vector<std::string> playingHistory;
  bool isCurrentlyPlaying = false;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace Audio
