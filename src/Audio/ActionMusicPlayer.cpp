#include "Audio/ActionMusicPlayer.h"

#include "Audio/MusicPlayer.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace Audio {

REGISTER_TYPE(ActionMusicPlayer) {
  type.Field("changeTrackImmediate", &ActionMusicPlayer::changeTrackImmediate)
      .Field("playlist", &ActionMusicPlayer::playlist)
      .Method("AddMusic", &ActionMusicPlayer::AddMusic);
}

void ActionMusicPlayer::Execute() {
  // The record takes the list even without a player, so a later run plays it.
  Persistence::SaveManager::SaveData().currentPlaylist = playlist;
  MusicPlayer* player = MusicPlayer::Instance();
  if (!player) {
    Platform::Log::Warning("ActionMusicPlayer on {0}: no music player in the loaded scenes; the music is not changed",
                           gameObject()->Path());
    return;
  }
  player->SetPlaylist(Playlist(playlist), changeTrackImmediate);
}

}  // namespace Audio
