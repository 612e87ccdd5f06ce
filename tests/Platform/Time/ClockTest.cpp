/*
 * Checks which ISO texts Clock reads and how a clock that was set moves on by ticks and jumps.
 */
#include <gtest/gtest.h>

#include "Platform/Time/Clock.h"

using Platform::Clock;

TEST(ClockTest, ParsesIsoMomentsStrictly) {
  struct Case {
    const char* text;
    const char* expected;  // null: refused
  };
  const Case cases[] = {
      {"2026-12-22T10:00:00", "2026-12-22T10:00:00"},
      {"2026-12-22 10:05", "2026-12-22T10:05:00"},
      {"2026-12-22", "2026-12-22T00:00:00"},
      {"2028-02-29T23:59:59", "2028-02-29T23:59:59"},
      {"2026-02-29T10:00:00", nullptr},
      {"2026-12-22T24:00:00", nullptr},
      {"2026-12-22T10:00:00Z", nullptr},
      {"-2026-12-22", nullptr},
      {"2026-12-22T 1:00", nullptr},
      {"2026-1-2", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto parsed = Clock::ParseIso(c.text);
    if (!c.expected) {
      EXPECT_FALSE(parsed) << c.text;
      // A refused text yields an empty result, so the loop moves on before the value is read
      // below.
      continue;
    }
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(Clock::FormatIso(*parsed), c.expected);
  }
}

TEST(ClockTest, FixedClockMovesWithFramesAndAdvances) {
  Clock clock;
  clock.Set(*Clock::ParseIso("2026-12-22T10:00:00"));
  // Sixty ticks of 1/60 s make one second; a clock that dropped the fraction in each tick would
  // still show 10:00:00.
  for (int i = 0; i < 60; ++i) clock.Tick(1.0 / 60);
  EXPECT_EQ(Clock::FormatIso(clock.Now()), "2026-12-22T10:00:01");
  clock.Advance(std::chrono::minutes(90));
  EXPECT_EQ(Clock::FormatIso(clock.Now()), "2026-12-22T11:30:01");
}
