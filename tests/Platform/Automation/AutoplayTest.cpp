// The self-play loop on a bare engine whose "story" is a few snapshot fields
// of this test: the key presses reach the run, the transcript is written,
// and the run ends with the status the policy gives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AutomationTestHost.h"
#include "Platform/Automation/Autoplay.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/KeyInput.h"

namespace {

using Platform::Json;

// Lines told one after another; "space" advances, as the dialog layer does.
struct FakeStory {
  explicit FakeStory(std::vector<std::string> told, int blocked = 0) : lines(std::move(told)), blockers(blocked) {
    Platform::KeyInput::Get().keyPressed.Add([this](const std::string& key) {
      if (key == "space" && blockers == 0 && shown < lines.size()) ++shown;
    });
    Platform::Snapshot::AddField("inputBlocked", [this] { return Json(blockers); });
    Platform::Snapshot::AddField("story", [this] { return Json{{"chapter", "Test"}, {"path", {shown}}}; });
    Platform::Snapshot::AddField("dialog", [this] {
      if (shown >= lines.size()) return Json{{"window", "none"}};
      return Json{{"window", "character"}, {"speaker", "Anna"}, {"emotion", "Calm"}, {"text", lines[shown]}};
    });
  }
  std::vector<std::string> lines;
  int blockers;
  size_t shown = 0;
};

TEST(Autoplay, TellsTheStoryToItsEndThroughKeyPresses) {
  AutomationTest::TestHost host;
  FakeStory story({"One", "Two", "Three"});
  std::ostringstream out;
  Platform::Autoplay player({});
  EXPECT_EQ(player.Run(host.Driver(), out, false, std::nullopt), 0);
  EXPECT_EQ(story.shown, 3u);
  EXPECT_EQ(out.str(),
            "chapter: Test\n[Anna/Calm] One\n[Anna/Calm] Two\n[Anna/Calm] Three\nend: no step left to run\n");
}

TEST(Autoplay, SkipRunsGameTimeFastAndAStuckRunFails) {
  AutomationTest::TestHost host;
  FakeStory story({"Never taken"}, 1);
  std::ostringstream out;
  Platform::Autoplay player({});
  EXPECT_EQ(player.Run(host.Driver(), out, true, std::nullopt), Platform::AutoplayPolicy::kExitStuck);
  EXPECT_EQ(Platform::Time::timeScale(), Platform::Autoplay::kSkipTimeScale);
  // 60 s of game time in a twentieth of the frames.
  EXPECT_LE(host.engine->TimeData().frameCount, 60 * 60 / 20 + 2);
  EXPECT_NE(out.str().find("\nstuck: no progress for 60 s"), std::string::npos) << out.str();
}

TEST(Autoplay, AFrameLimitEndsTheRun) {
  AutomationTest::TestHost host;
  FakeStory story({"A"}, 1);
  std::ostringstream out;
  Platform::Autoplay player({});
  EXPECT_EQ(player.Run(host.Driver(), out, false, 30), 0);
  EXPECT_EQ(host.engine->TimeData().frameCount, 30);
  EXPECT_EQ(out.str(), "chapter: Test\nend: frame limit\n");
}

}  // namespace
