#pragma once
// Story step: makes `playlist` the music (kept in the save record, so a
// resumed story plays it again) and goes on at once.
#include <string>
#include <vector>

#include "GameLogic/Action.h"

namespace Audio {

class ActionMusicPlayer : public GameLogic::Action {
  PLATFORM_OBJECT(ActionMusicPlayer, GameLogic::Action)

 public:
  bool changeTrackImmediate = false;
  std::vector<std::string> playlist;

  // Appends a track name (the screenplay generator adds the line's song).
  void AddMusic(const std::string& song) { playlist.push_back(song); }

  void Execute() override;
};

}  // namespace Audio
