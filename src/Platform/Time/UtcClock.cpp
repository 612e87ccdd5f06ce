/*
 * Converts a Clock's reading to UTC and writes or reads UTC moments in one fixed text form. Now
 * takes off the zone offset that Clock::Now added, except for a fixed clock, whose count is reused
 * unchanged. Parse reads back what Format writes, less the milliseconds that Format drops.
 */
#include "Platform/Time/UtcClock.h"

#include <cstdio>
#include <ctime>

namespace Platform {

using namespace std::chrono;

UtcTime UtcClock::Now(const Clock& clock) {
  const LocalTime local = clock.Now();
  if (clock.IsFixed()) return UtcTime(local.time_since_epoch());
  // The local reading less the zone's offset at this moment.
  std::time_t t = system_clock::to_time_t(system_clock::now());
  std::tm tm{};
#if defined(_WIN32)
  localtime_s(&tm, &t);
  long offset = 0;
  _get_timezone(&offset);
  const seconds zone(-offset);
#else
  localtime_r(&t, &tm);
  const seconds zone(tm.tm_gmtoff);
#endif
  // The zone belongs to the system's present moment, not to the clock's reading, so Advance moves
  // the UTC result by the same amount. With an offset of 3600 s, 11:00 local gives 10:00 UTC.
  return UtcTime(local.time_since_epoch() - zone);
}

std::string UtcClock::Format(UtcTime moment) {
  const auto days = floor<std::chrono::days>(moment);
  const year_month_day ymd{days};
  const hh_mm_ss<seconds> tod{floor<seconds>(moment) - days};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(tod.hours().count()), static_cast<int>(tod.minutes().count()),
                static_cast<int>(tod.seconds().count()));
  return buf;
}

std::optional<UtcTime> UtcClock::Parse(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ, 20 characters.
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z')
    return std::nullopt;
  // Needs no range check of its own, because the length has already been fixed at 20.
  auto number = [&](size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  if (!number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi) ||
      !number(17, 2, s))
    return std::nullopt;
  const year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // ok() refuses days such as 30 February; 24:00:00 and a leap second written as :60 are refused
  // too.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return UtcTime(sys_days(ymd).time_since_epoch() + hours(h) + minutes(mi) + seconds(s));
}

}  // namespace Platform
