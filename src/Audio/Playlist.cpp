/*
 * Picks the next music track at random from a list of names that is never modified after
 * construction. The plain SelectTrack fetches the history from the music player and passes it to
 * the overload that does the choosing. That overload removes names from a copy, so other playlists
 * sharing the list are not affected.
 */
#include "Audio/Playlist.h"

#include <algorithm>
#include <utility>

#include "Audio/MusicPlayer.h"
#include "Platform/Core/Random.h"

namespace Audio {

Playlist::Playlist(std::vector<std::string> trackNames)
    : trackNames_(std::make_shared<const std::vector<std::string>>(std::move(trackNames))) {}

// A null pointer becomes an empty list, so the other methods can dereference trackNames_ without a
// check.
Playlist::Playlist(std::shared_ptr<const std::vector<std::string>> trackNames)
    : trackNames_(trackNames ? std::move(trackNames) : std::make_shared<const std::vector<std::string>>()) {}

bool Playlist::Contains(std::string_view trackName) const {
  return std::find(trackNames_->begin(), trackNames_->end(), trackName) != trackNames_->end();
}

std::optional<std::string> Playlist::SelectTrack() const {
  static const std::vector<std::string> noHistory;
  const MusicPlayer* player = MusicPlayer::Instance();
  return SelectTrack(player ? player->GetPlayingHistory() : noHistory);
}

std::optional<std::string> Playlist::SelectTrack(const std::vector<std::string>& history) const {
  std::vector<std::string> names = *trackNames_;
  // Has to come before the history is looked at: a lone name that has just played would be removed
  // below and nothing would be left.
  if (names.size() == 1) return names.front();
  // With a, b, c and a history ending in b, the draw is between a and c.
  if (!history.empty())
    if (auto it = std::find(names.begin(), names.end(), history.back()); it != names.end()) names.erase(it);
  if (names.empty()) return std::nullopt;
  return names[static_cast<size_t>(Platform::Random::Get().Range(0, static_cast<int>(names.size())))];
}

std::string Playlist::ToString() const {
  std::string joined;
  for (size_t i = 0; i < trackNames_->size(); ++i) {
    if (i > 0) joined += ',';
    joined += (*trackNames_)[i];
  }
  return "[Playlist: tracks: " + joined + "]";
}

}  // namespace Audio
