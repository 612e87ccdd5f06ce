// The automation snapshot's "music": the track the music player plays now
// (null while none plays, also during the fade-out after a stop).
#include "Audio/MusicPlayer.h"
#include "Platform/Automation/Snapshot.h"

namespace Audio {
namespace {

[[maybe_unused]] const bool musicRegistered = [] {
  Platform::Snapshot::RegisterField("music", [] {
    const MusicPlayer* player = MusicPlayer::Instance();
    std::optional<std::string> track = player ? player->GetPlayingTrackName() : std::nullopt;
    return Platform::Json{{"track", track ? Platform::Json(*track) : Platform::Json(nullptr)}};
  });
  return true;
}();

}  // namespace
}  // namespace Audio
