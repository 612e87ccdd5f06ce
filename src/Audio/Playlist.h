#pragma once
// A list of music track names from which the music player picks the next
// track at random, never the one that has just played while the list offers
// another. The list is shared, not copied, between copies of a playlist.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Audio {

class Playlist {
 public:
  explicit Playlist(std::vector<std::string> trackNames);
  explicit Playlist(std::shared_ptr<const std::vector<std::string>> trackNames);

  const std::vector<std::string>& trackNames() const { return *trackNames_; }
  bool Contains(std::string_view trackName) const;

  // The next track given the music player's history: a lone track always
  // (even if it just played); otherwise a uniformly random one of the list
  // without the first occurrence of the last played name; none when nothing
  // is left. Random numbers come from the run's generator (--seed).
  std::optional<std::string> SelectTrack() const;
  std::optional<std::string> SelectTrack(const std::vector<std::string>& history) const;

  // "[Playlist: tracks: sad,funny]"
  std::string ToString() const;

 private:
  std::shared_ptr<const std::vector<std::string>> trackNames_;
};

}  // namespace Audio
