// The internet check in the real game: a story step that needs the network,
// with the probes pointed at a server on 127.0.0.1 that this test runs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Services/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;
using TestSupport::LocalHttpServer;

// The game's content with CHLOE's story replaced by one whose first step
// needs the network (tests/fixtures/network-story).
class InternetCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(server.Error(), "");
    fs::copy(fs::path(STORYGAME_SOURCE_DIR) / "content", Content(), fs::copy_options::recursive);
    fs::copy_file(fs::path(STORYGAME_TESTS_DIR) / "fixtures" / "network-story" / "CHLOE.prefab.json",
                  Content() / "Resources/CharactersLogic/CHLOE.prefab.json", fs::copy_options::overwrite_existing);
    server.Route("/hotspot", {200, "<html>Welcome! Log in to use the free hotspot.</html>"});
    server.Route("/hang", LocalHttpServer::Hang());
  }
  fs::path Content() const { return dir.Path() / "content"; }
  GameResult Play(const std::string& script, const std::string& probe) {
    EndToEnd::WriteFile(dir.Path() / "script.txt", script);
    return EndToEnd::RunGame(
        {"--headless", "--scene", "Life", "--seed", "1", "--script", (dir.Path() / "script.txt").string(), "--profile",
         (dir.Path() / "profile").string(), "--content", Content().string(), "--system-language", "English",
         "--probe-url", server.Url(probe)},
        dir.Path());
  }

  EndToEnd::TempDir dir;
  LocalHttpServer server;
};

TEST_F(InternetCheck, AHotspotPageMeansNoInternetAndTheStoryGoesOnAfterTheNotice) {
  // Both probes end within their 2 s time-outs, whatever the machine.
  GameResult result =
      Play("wait 1\nwait-real 4.5\ndump -\ntap /Windows/InformWindow/Close\nwait 2\ndump -\n", "/hotspot");
  ASSERT_EQ(result.status, 0) << result.err << result.out;
  EXPECT_NE(result.err.find("No Internet connection"), std::string::npos) << result.err;
  // --probe-url given once serves both probes.
  EXPECT_EQ(server.Requests("/hotspot"), 2);
  std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 2u) << result.out;

  EXPECT_EQ(dumps[0]["internet"], (Json{{"checking", 0}, {"connected", false}}));
  ASSERT_TRUE(dumps[0]["inform"].is_object()) << dumps[0].dump();
  EXPECT_EQ(dumps[0]["inform"]["text"], "No internet connection.\nCheck your network and try again.");
  EXPECT_EQ(dumps[0]["dialog"]["window"], "none");

  EXPECT_EQ(dumps[1]["inform"], nullptr);
  EXPECT_EQ(dumps[1]["dialog"]["window"], "narrative");
  EXPECT_EQ(dumps[1]["windows"], Json::array());
}

TEST_F(InternetCheck, QuittingWithAProbeInFlightCancelsIt) {
  // Half a second of real time for the probe to reach the server; its
  // time-out is 2 s.
  GameResult result = Play("frames 5\nwait-real 0.5\ndump -\nquit\n", "/hang");
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<Json> dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 1u) << result.out;
  EXPECT_EQ(dumps[0]["internet"]["checking"], 1);
  EXPECT_EQ(dumps[0]["windows"], Json::array({"LoadAnimationWindow"}));
  // The game ended before the probe's time-out: no result, and the server
  // saw the connection go.
  EXPECT_EQ(result.err.find("No Internet connection"), std::string::npos) << result.err;
  ASSERT_GE(server.Requests("/hang"), 1);
  for (int i = 0; i < 200 && server.ClosedByClient() < server.Requests("/hang"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.ClosedByClient(), server.Requests("/hang"));
}

}  // namespace
