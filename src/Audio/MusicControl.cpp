/*
 * Applies a scene's music choice to the shared MusicPlayer at Start and, if asked, undoes it in
 * OnDestroy. It keeps no playback state of its own. The ending step is static so that
 * MusicStartController can use the same one.
 */
#include "Audio/MusicControl.h"

#include "Audio/MusicPlayer.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"

namespace Audio {

REGISTER_TYPE(MusicControl) {
  type.Field("whatToDo", &MusicControl::whatToDo)
      .Field("stopMusicOnDestroy", &MusicControl::stopMusicOnDestroy)
      .Field("clearPlaylistOnDestroy", &MusicControl::clearPlaylistOnDestroy)
      .Field("changeTrackImmediate", &MusicControl::changeTrackImmediate)
      .Field("playlist", &MusicControl::playlist);
}

void MusicControl::Start() {
  MusicPlayer* player = MusicPlayer::Instance();
  if (!player) {
    Platform::Log::Warning("MusicControl on {0}: no music player in the loaded scenes; the scene's music is not set",
                           gameObject()->Path());
    return;
  }
  if (whatToDo == WhatToDo::SetPlaylist) {
    // An empty list is accepted in this mode and installs a playlist without tracks.
    player->SetPlaylist(Playlist(playlist), changeTrackImmediate);
    return;
  }
  // The random modes need a name to pick; an empty list leaves the music alone.
  if (playlist.empty()) {
    Platform::Log::Warning("MusicControl on {0}: field \"playlist\" is empty; the music is left as it is",
                           gameObject()->Path());
    return;
  }
  // Relies on Range leaving out its upper bound: three names must give index 0, 1 or 2.
  const std::string& track = playlist[static_cast<size_t>(Platform::Random::Get().Range(0, int(playlist.size())))];
  if (whatToDo == WhatToDo::SetRandomTrackAsPlaylist)
    player->SetPlaylist(Playlist(std::vector<std::string>{track}), changeTrackImmediate);
  else
    player->Play(track);
}

void MusicControl::OnSceneMusicEnds(bool stopMusic, bool clearPlaylist, bool changeTrackImmediate) {
  MusicPlayer* player = MusicPlayer::Instance();
  if (!player) return;
  // Stopping does not touch the playlist, so with stopMusic alone the player moves on to another
  // track after its silence.
  if (stopMusic) player->Stop();
  // Passes an empty Playlist rather than none, because none would install every available track.
  if (clearPlaylist) player->SetPlaylist(Playlist(std::vector<std::string>{}), changeTrackImmediate);
}

void MusicControl::OnDestroy() { OnSceneMusicEnds(stopMusicOnDestroy, clearPlaylistOnDestroy, changeTrackImmediate); }

}  // namespace Audio
