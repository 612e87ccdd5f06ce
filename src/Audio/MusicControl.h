#pragma once
// Sets the music of a scene before its first frame: a playlist, one random
// track of the list as the playlist, or one random track played at once with
// the playlist left as it is. Can stop the track and clear the playlist when
// the scene ends.
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Reflection/FieldCodec.h"

namespace Audio {

class MusicPlayer;

class MusicControl : public Platform::Behaviour {
  PLATFORM_OBJECT(MusicControl, Platform::Behaviour)

 public:
  enum class WhatToDo { SetPlaylist = 0, SetRandomTrackAsPlaylist = 1, PlayOneTrackFromTheList = 2 };

  WhatToDo whatToDo = WhatToDo::SetPlaylist;
  bool stopMusicOnDestroy = false;
  bool clearPlaylistOnDestroy = false;
  bool changeTrackImmediate = false;
  std::vector<std::string> playlist;

  // What MusicControl and MusicStartController do when they are destroyed,
  // if a music player is still there.
  static void OnSceneMusicEnds(bool stopMusic, bool clearPlaylist, bool changeTrackImmediate);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Audio

REFLECT_ENUM(Audio::MusicControl::WhatToDo, {"SetPlaylist", 0}, {"SetRandomTrackAsPlaylist", 1},
             {"PlayOneTrackFromTheList", 2})
