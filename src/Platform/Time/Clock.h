#pragma once
// The wall clock: local date and time, as the player's device shows it.
// Real by default; set to a fixed moment it moves on with the frames'
// real time, so runs with --clock are repeatable.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Local civil time in milliseconds (no time zone attached).
using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

class Clock {
 public:
  LocalTime Now() const;
  bool IsFixed() const { return fixed_.has_value(); }
  void Set(LocalTime moment) {
    fixed_ = moment;
    elapsedSeconds_ = 0;
  }
  void UseSystemTime() {
    fixed_.reset();
    offset_ = {};
  }
  // Moves the clock forward (either mode).
  void Advance(std::chrono::milliseconds amount);
  // Called once a frame with the frame's real seconds.
  void Tick(double realSeconds);

  // "2026-12-22T10:00:00" (seconds and the T optional: "2026-12-22 10:00").
  static std::optional<LocalTime> ParseIso(std::string_view text);
  static std::string FormatIso(LocalTime moment);

 private:
  std::optional<LocalTime> fixed_;
  std::chrono::milliseconds offset_{0};
  double elapsedSeconds_ = 0;  // real time since the fixed moment was set
};

}  // namespace Platform
