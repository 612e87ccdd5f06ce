/*
 * Drives background music from a playlist of names, resolved to clips only when a track is about
 * to start. Play hands the clip to the fader, records it in the history and arms
 * isCurrentlyPlaying and silenceLeft. Update waits for the source to fall silent, counts the
 * silence down and calls PlayNextTrack, which leads back to Play. Clearing isCurrentlyPlaying
 * breaks this cycle.
 */
#include "Audio/MusicPlayer.h"

#include <utility>

#include "Audio/AudioMixerGroups.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Time/Time.h"

namespace Audio {

namespace {
constexpr const char* kDefaultMusicGroup = "Music";
}  // namespace

REGISTER_TYPE(MusicPlayer) {
  // The cast picks the overload that takes a name; the private Play that takes a clip shares the
  // method name.
  type.Field("availableTracks", &MusicPlayer::availableTracks)
      .Field("additionalSilence", &MusicPlayer::additionalSilence)
      .Field("soundsFader", &MusicPlayer::soundsFader)
      .Method("Play", static_cast<void (MusicPlayer::*)(const std::string&)>(&MusicPlayer::Play))
      .Method("Stop", &MusicPlayer::Stop)
      .Method("StopPlaying", &MusicPlayer::StopPlaying);
}

void MusicPlayer::Awake() {
  if (!soundsFader) soundsFader = GetComponent<SoundsFader>();
  if (!soundsFader) {
    Platform::Log::Error("MusicPlayer on {0} has no SoundsFader (field \"soundsFader\"); no music is played",
                         gameObject()->Path());
    return;
  }
  const AudioMixerGroups* groups = AudioMixerGroups::Instance();
  soundsFader->RouteUnroutedSources(groups ? groups->Music() : std::string(kDefaultMusicGroup));
}

bool MusicPlayer::IsPlaying() const { return soundsFader && soundsFader->IsPlaying(); }

Platform::AudioSource* MusicPlayer::CurrentAudioSource() const {
  return soundsFader ? soundsFader->CurrentAudioSource() : nullptr;
}

const Platform::AudioClip* MusicPlayer::GetPlayingClip() const {
  return soundsFader && soundsFader->IsAudioSourcePlaying() ? soundsFader->Сlip() : nullptr;
}

std::optional<std::string> MusicPlayer::GetPlayingTrackName() const {
  if (const Platform::AudioClip* clip = GetPlayingClip()) return clip->name();
  return std::nullopt;
}

const Platform::AudioClip* MusicPlayer::GetAudioClip(std::string_view trackName) const {
  // The first match wins, so of two clips with the same name the later one cannot be reached.
  for (const auto& clip : availableTracks)
    if (clip && clip->name() == trackName) return clip.get();
  return nullptr;
}

Playlist MusicPlayer::GetDefaultPlaylist() const {
  std::vector<std::string> names;
  for (const auto& clip : availableTracks)
    if (clip) names.push_back(clip->name());
  return Playlist(std::move(names));
}

Playlist MusicPlayer::PlayableTracks(const Playlist& playlist) {
  std::vector<std::string> playable;
  bool missing = false;
  for (const std::string& name : playlist.trackNames()) {
    if (GetAudioClip(name)) {
      playable.push_back(name);
      continue;
    }
    missing = true;
    // The insert succeeds only for a name not seen before, which keeps the repeated calls from
    // PlayNextTrack from logging it again.
    if (reportedMissing_.insert(name).second)
      Platform::Log::Warning(
          "MusicPlayer on {0}: {1} names the track \"{2}\", which is not among the available "
          "tracks; it is skipped",
          gameObject()->Path(), playlist.ToString(), name);
  }
  return missing ? Playlist(std::move(playable)) : playlist;
}

void MusicPlayer::Play(const std::string& trackName) {
  const Platform::AudioClip* clip = GetAudioClip(trackName);
  if (!clip) {
    Platform::Log::Warning("MusicPlayer on {0} has no track named \"{1}\"; nothing is started", gameObject()->Path(),
                           trackName);
    return;
  }
  Play(clip);
}

void MusicPlayer::Play(const Platform::AudioClip* clip) {
  if (!clip || !soundsFader) return;
  // Recorded at the start of a track, whether chosen by name or from the playlist, so the next
  // selection takes both into account.
  playingHistory.push_back(clip->name());
  soundsFader->Play(clip);
  OnMusicChanged();
  isCurrentlyPlaying = true;
  silenceLeft = additionalSilence;
}

void MusicPlayer::PlayNextTrack() {
  if (!currentPlaylist) return;
  // The choice is made among playable names only, so the lookup finds a clip. With no name
  // selected, nothing starts.
  if (std::optional<std::string> name = PlayableTracks(*currentPlaylist).SelectTrack(playingHistory))
    Play(GetAudioClip(*name));
}

// Leaves isCurrentlyPlaying as it was, which is why Update goes on to the next track; StopPlaying
// clears it to prevent that.
void MusicPlayer::Stop() {
  if (soundsFader) soundsFader->Stop();
  OnMusicChanged();
}

void MusicPlayer::StopPlaying() {
  Stop();
  isCurrentlyPlaying = false;
}

void MusicPlayer::SetPlaylist(std::optional<Playlist> playlist, bool changeTrackNow) {
  // Only a missing value means every track; an empty Playlist is installed as it is. The list
  // keeps its unknown names, and PlayNextTrack filters them out each time.
  currentPlaylist = playlist ? std::move(*playlist) : GetDefaultPlaylist();
  PlayableTracks(*currentPlaylist);  // reports missing names when the list is set
  if (!changeTrackNow) return;
  if (soundsFader && soundsFader->IsAudioSourcePlaying() && soundsFader->Сlip() &&
      currentPlaylist->Contains(soundsFader->Сlip()->name()))
    return;
  Stop();
  PlayNextTrack();
}

void MusicPlayer::Update() {
  if (!isCurrentlyPlaying || !soundsFader || soundsFader->IsAudioSourcePlaying()) return;
  // Counts only frames in which the source is silent. With 2 seconds of silence and frames of 0.5,
  // the fourth such frame starts the next track; with 0, the first one does.
  silenceLeft -= Platform::Time::deltaTime();
  if (silenceLeft <= 0) {
    // Cleared before the selection and set again by Play. If no track can be chosen, the player
    // goes idle instead of trying again every frame.
    isCurrentlyPlaying = false;
    PlayNextTrack();
  }
}

void MusicPlayer::OnMusicChanged() { MusicChanged.Invoke(this); }

}  // namespace Audio
