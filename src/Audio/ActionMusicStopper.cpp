/*
 * Clears the playlist in the save record first, so it is forgotten even when no music player
 * exists.
 */
#include "Audio/ActionMusicStopper.h"

#include "Audio/MusicPlayer.h"
#include "Persistence/SaveManager.h"

namespace Audio {

REGISTER_TYPE(ActionMusicStopper) {}

void ActionMusicStopper::Execute() {
  Persistence::SaveManager::SaveData().currentPlaylist.reset();
  if (MusicPlayer* player = MusicPlayer::Instance()) player->StopPlaying();
}

}  // namespace Audio
