#include "Platform/Time/Clock.h"

#include <cstdio>
#include <ctime>

namespace Platform {

using namespace std::chrono;

LocalTime Clock::Now() const {
  if (fixed_) return *fixed_ + duration_cast<milliseconds>(duration<double>(pendingSeconds_));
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
  if (!fixed_) return;
  // Whole milliseconds move the clock; the rest waits for the next frame.
  pendingSeconds_ += realSeconds;
  auto whole = duration_cast<milliseconds>(duration<double>(pendingSeconds_));
  *fixed_ += whole;
  pendingSeconds_ -= duration<double>(whole).count();
}

std::optional<LocalTime> Clock::ParseIso(std::string_view text) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  char sep = 'T';
  std::string str(text);
  int n = std::sscanf(str.c_str(), "%d-%d-%d%c%d:%d:%d", &y, &mo, &d, &sep, &h, &mi, &s);
  if (n != 3 && n < 6) return std::nullopt;
  if (n >= 4 && sep != 'T' && sep != ' ') return std::nullopt;
  year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return std::nullopt;
  local_days days{ymd};
  return LocalTime(duration_cast<milliseconds>(days.time_since_epoch()) + hours(h) + minutes(mi) + seconds(s));
}

std::string Clock::FormatIso(LocalTime moment) {
  auto days = floor<std::chrono::days>(moment);
  year_month_day ymd{days};
  hh_mm_ss<milliseconds> tod{moment - days};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(tod.hours().count()),
                static_cast<int>(tod.minutes().count()), static_cast<int>(tod.seconds().count()));
  return buf;
}

}  // namespace Platform
