#pragma once
// The story scene's music on arrival: the playlist that the save record
// keeps (the last music step's), installed with an immediate change, so a
// resumed game plays what it played. A record without one leaves the music
// alone.
#include "Platform/Core/Behaviour.h"

namespace Audio {

class MusicStartController : public Platform::Behaviour {
  PLATFORM_OBJECT(MusicStartController, Platform::Behaviour)

 public:
  bool stopMusicOnDestroy = false;
  bool clearPlaylistOnDestroy = false;
  bool changeTrackImmediate = false;

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Audio
