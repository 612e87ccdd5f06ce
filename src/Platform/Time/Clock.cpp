/*
 * Reads local civil time in one of two modes and converts it to and from ISO text. With a fixed
 * moment set, Now is that moment plus the seconds gathered by Tick; otherwise it is the system
 * clock in local time plus an offset. Advance shifts whichever of the two is in use.
 */
#include "Platform/Time/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace Platform {

using namespace std::chrono;

LocalTime Clock::Now() const {
  // Rounded only here, so fractions of a millisecond add up over frames: three ticks of 0.0004 s
  // read as 1 ms, not 0.
  if (fixed_) return *fixed_ + milliseconds(std::llround(elapsedSeconds_ * 1000.0));
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  auto offset = seconds(local.tm_gmtoff);
  auto ms = time_point_cast<milliseconds>(now).time_since_epoch();
  return LocalTime(ms + offset + offset_);
}

void Clock::Advance(milliseconds amount) {
  if (fixed_)
    *fixed_ += amount;
  else
    offset_ += amount;
}

void Clock::Tick(double realSeconds) {
  if (fixed_) elapsedSeconds_ += realSeconds;
}

std::optional<LocalTime> Clock::ParseIso(std::string_view text) {
  // Exactly YYYY-MM-DD, optionally followed by T or a space and HH:MM[:SS].
  auto digits = [&](size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h = 0, mi = 0, s = 0;
  // The order matters: digits checks its own range, and the length test must come before text[4]
  // and text[7] are read.
  if (!digits(0, 4, y) || text.size() < 10 || text[4] != '-' || !digits(5, 2, mo) || text[7] != '-' || !digits(8, 2, d))
    return std::nullopt;
  if (text.size() > 10) {
    if ((text[10] != 'T' && text[10] != ' ') || !digits(11, 2, h) || text.size() < 16 || text[13] != ':' ||
        !digits(14, 2, mi))
      return std::nullopt;
    // Leaves 10, 16 and 19 as the only accepted lengths; a single seconds digit fails in digits.
    if (text.size() > 16 && (text[16] != ':' || !digits(17, 2, s) || text.size() != 19)) return std::nullopt;
  }
  year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  local_days days{ymd};
  return LocalTime(duration_cast<milliseconds>(days.time_since_epoch()) + hours(h) + minutes(mi) + seconds(s));
}

std::string Clock::FormatIso(LocalTime moment) {
  // floor rather than truncation keeps the time of day from going negative: 1 ms before 1970 gives
  // 1969-12-31T23:59:59.
  auto days = floor<std::chrono::days>(moment);
  year_month_day ymd{days};
  hh_mm_ss<milliseconds> tod{moment - days};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()));
  return buf;
}

}  // namespace Platform
