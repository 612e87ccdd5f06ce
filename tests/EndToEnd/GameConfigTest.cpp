// content/game.json: the internet probes.
#include <gtest/gtest.h>

#include "App/Common/GameConfig.h"
#include "EndToEndSupport.h"
#include "Platform/Core/Log.h"

namespace {

// Every row goes through the same game.json in one temporary folder, each write replacing the
// last, so the rows do not depend on each other.
TEST(GameConfig, ReadsTheProbesAndLeavesBrokenOnesOut) {
  EndToEnd::TempDir dir;
  struct Case {
    const char* probes;
    size_t kept;
    // Counts logged errors, not rejected probes. An empty and a missing marker cost one error
    // each, giving 0 kept and 2 errors, while a list of three well-formed probes is dropped whole
    // with a single error.
    int errors;
  };
  const Case cases[] = {
      {R"([{"url": "https://a.example/", "marker": "A"}, {"url": "http://127.0.0.1:9/", "marker": "B"}])", 2, 0},
      {R"([{"url": "ftp://a.example/", "marker": "A"}, {"url": "https://b.example/", "marker": "B"}])", 1, 1},
      {R"([{"url": "https://a.example/", "marker": ""}, {"url": "https://b.example/"}])", 0, 2},
      {R"([{"url": "https://a.example/", "marker": "A", "extra": 1}])", 0, 1},
      {R"([{"url": "https://a/", "marker": "A"}, {"url": "https://b/", "marker": "B"}, {"url": "https://c/", "marker": "C"}])",
       0, 1},
      {R"("https://a.example/")", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.probes);
    EndToEnd::WriteFile(dir.Path() / "game.json",
                        std::string(R"({"firstScene": "Start", "internetProbes": )") + c.probes + "}");
    // Created anew for each row and before Load, so the count starts at zero and covers that load
    // alone.
    Platform::LogCapture log;
    App::GameConfig config = App::GameConfig::Load(dir.Path());
    EXPECT_EQ(config.internetProbes.size(), c.kept);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), c.errors) << log.Dump();
  }
  // The shipped content has two probes on two hosts.
  Platform::LogCapture log;
  App::GameConfig shipped = App::GameConfig::Load(std::filesystem::path(STORYGAME_SOURCE_DIR) / "content");
  // Fatal on a mismatch, because the next check indexes both entries.
  ASSERT_EQ(shipped.internetProbes.size(), 2u);
  EXPECT_NE(shipped.internetProbes[0].url, shipped.internetProbes[1].url);
  EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << log.Dump();
}

}  // namespace
