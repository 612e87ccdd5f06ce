/*
 * Brings back the playlist held in the save record when a scene starts, and ends the scene's music
 * as MusicControl does. With no saved playlist, Start leaves the player alone.
 */
#include "Audio/MusicStartController.h"

#include "Audio/MusicControl.h"
#include "Audio/MusicPlayer.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

REGISTER_TYPE(MusicStartController) {
  type.Field("stopMusicOnDestroy", &MusicStartController::stopMusicOnDestroy)
      .Field("clearPlaylistOnDestroy", &MusicStartController::clearPlaylistOnDestroy)
      .Field("changeTrackImmediate", &MusicStartController::changeTrackImmediate);
}

void MusicStartController::Start() {
  const auto& saved = Persistence::SaveManager::SaveData().currentPlaylist;
  if (!saved) return;
  MusicPlayer* player = MusicPlayer::Instance();
  if (!player) {
    Platform::Log::Warning(
        "MusicStartController on {0}: no music player in the loaded scenes; the saved music is "
        "not restored",
        gameObject()->Path());
    return;
  }
  // Always asks for an immediate change; changeTrackImmediate counts only in OnDestroy. A playing
  // track that the saved list contains still goes on undisturbed.
  player->SetPlaylist(Playlist(*saved), true);
}

void MusicStartController::OnDestroy() {
  MusicControl::OnSceneMusicEnds(stopMusicOnDestroy, clearPlaylistOnDestroy, changeTrackImmediate);
}

}  // namespace Audio
