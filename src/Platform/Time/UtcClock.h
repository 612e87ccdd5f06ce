#pragma once
// The wall clock in UTC, for what must not move when the time zone or
// summer time changes (the key timer's due time).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/Clock.h"

namespace Platform {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

class UtcClock {
 public:
  // The clock's moment in UTC. A set clock (--clock, tests)
  // has no time zone: its local time is taken as UTC, so such runs give the
  // same UTC times on every machine.
  static UtcTime Now(const Clock& clock);
  // "2026-12-22T10:00:00Z": ISO 8601, UTC, to the second (the fraction is
  // dropped), nothing else.
  static std::string Format(UtcTime moment);
  // Exactly the form Format writes (a real date, time within the day);
  // anything else is none.
  static std::optional<UtcTime> Parse(std::string_view text);
};

}  // namespace Platform
