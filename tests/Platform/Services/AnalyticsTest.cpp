/*
 * Sends the same four reports through the analytics service in both of its forms and compares the
 * exact text that results. A new Engine starts with an in-memory recorder; SetProfileFolder then
 * switches to a file of JSON lines, so it has to be called after the engine is created. The
 * remaining tests cover a file that cannot be opened for writing and a name that is not valid
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/JsonLinesAnalytics.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

namespace {

using namespace Platform;

// The calls differ in shape: no level, one parameter, two parameters, and a level name with quotes
// and non-ASCII letters, which the file must escape or keep.
void ReportSome(Analytics& analytics) {
  analytics.GameStart();
  analytics.LevelStart("Chapter1", {{"Character", "CHLOE"}});
  analytics.LevelComplete("Chapter1_MG", {{"Character", "CHLOE"}, {"Score", "3"}});
  analytics.LevelSkip("Глава \"2\"", {});
}

TEST(AnalyticsTest, ARunWithoutAProfileRecordsInMemory) {
  Engine engine;
  ReportSome(AnalyticsService::Get());
  ASSERT_NE(AnalyticsService::Recorder(), nullptr);
  EXPECT_EQ(AnalyticsService::Recorder()->Lines(),
            (std::vector<std::string>{"game_start", "level_start Chapter1 Character=CHLOE",
                                      "level_complete Chapter1_MG Character=CHLOE Score=3", "level_skip Глава \"2\""}));
  // A new run starts with nothing recorded.
  Engine next;
  EXPECT_TRUE(AnalyticsService::Recorder()->Events().empty());
}

TEST(AnalyticsTest, TheProfileFileGetsOneObjectPerLineAcrossRuns) {
  TestSupport::TempDir dir{"analytics"};
  // Each pass has its own engine but the same folder, so the second must append. The fixed clock
  // makes the lines of both passes identical.
  for (int run = 0; run < 2; ++run) {
    Engine engine;
    engine.WallClock().Set(*Clock::ParseIso("2026-12-22T10:00:00"));
    AnalyticsService::SetProfileFolder(dir.Path() / "profile");
    ReportSome(AnalyticsService::Get());
    // With a profile folder set there is no in-memory recorder to ask for.
    EXPECT_EQ(AnalyticsService::Recorder(), nullptr);
  }
  const std::string lines =
      R"({"time":"2026-12-22T10:00:00","event":"game_start","level":"","params":{}})"
      "\n"
      R"({"time":"2026-12-22T10:00:00","event":"level_start","level":"Chapter1","params":{"Character":"CHLOE"}})"
      "\n"
      R"({"time":"2026-12-22T10:00:00","event":"level_complete","level":"Chapter1_MG","params":{"Character":"CHLOE","Score":"3"}})"
      "\n"
      R"({"time":"2026-12-22T10:00:00","event":"level_skip","level":"Глава \"2\"","params":{}})"
      "\n";
  EXPECT_EQ(TestSupport::ReadFile(dir.Path() / "profile" / "analytics.jsonl"), lines + lines);
}

TEST(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  TestSupport::TempDir dir{"analytics"};
  Engine engine;
  LogCapture log;
  // A folder where the file should be.
  std::filesystem::create_directories(dir.Path() / JsonLinesAnalytics::kFileName);
  AnalyticsService::SetProfileFolder(dir.Path());
  ReportSome(AnalyticsService::Get());
  // Four events were reported, but only one error is logged.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("Analytics: cannot write " + (dir.Path() / "analytics.jsonl").string()));
}

TEST(AnalyticsTest, InvalidUtf8InANameIsReplacedNotThrown) {
  AnalyticsEvent event;
  event.kind = AnalyticsEventKind::LevelStart;
  event.level = "bad\xff";
  // The byte FF cannot occur in UTF-8. It becomes U+FFFD, which is EF BF BD when encoded.
  EXPECT_NE(JsonLinesAnalytics::Line(event).find("\"level\":\"bad\xEF\xBF\xBD\""), std::string::npos);
}

}  // namespace
