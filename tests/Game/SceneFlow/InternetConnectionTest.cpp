// The internet check against probe servers on 127.0.0.1 started by the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Game/Presentation/StoryUiFixture.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/LocalHttpServer.h"
#include "Platform/Services/WebRequests.h"
#include "Platform/UI/Text.h"
#include "SceneFlow/InternetConnection.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/LoadAnimationWindow.h"
#include "Windows/WindowManager.h"

namespace {

using Platform::LogLevel;
using SceneFlow::InternetConnection;
using TestSupport::LocalHttpServer;

// Both probes are set up to look for this text in the answer. A page without it does not count as
// proof of a connection, even with status 200.
constexpr const char* kMarker = "genuine-probe-page";

// Sets up the two windows a check can touch, the checker itself and a local server with one route
// for each kind of answer. Tests choose two routes with Probes, start a check, let frames run
// until it ends and then read the callback counters, the request counts and the windows.
struct InternetConnectionTest : StoryUi::Fixture {
  InternetConnectionTest() {
    Platform::GameObject* managerObject = Rect("Windows", Canvas("WindowsCanvas", 20), {540, 960}, {1080, 1920});
    managerObject->AddComponent<Windows::WindowManager>();
    inform = MakeWindow<Windows::InformWindow>(managerObject, "InformWindow");
    inform->text = Rect("Text", inform->gameObject(), {400, 300}, {700, 300})->AddComponent<Platform::Text>();
    loading = MakeWindow<Windows::LoadAnimationWindow>(managerObject, "Loading");
    internet = Platform::GameObject::Create("Internet")->AddComponent<InternetConnection>();
    server.Route("/genuine", {200, std::string("<html>") + kMarker + "</html>"});
    server.Route("/hotspot", {200, "<html>Please log in to the free hotspot</html>"});
    server.Route("/hang", LocalHttpServer::Hang());
    server.Route("/error-with-marker", {503, kMarker});
    // The redirect leads to a page that would pass the check. If it were followed, the check would
    // succeed and the request count of /genuine would rise, so a test can notice either.
    server.Route("/to-plain-http", LocalHttpServer::Redirect(server.Url("/genuine")));
  }
  // Replaces the static probe list, so it has to be called before the check is started.
  void Probes(const std::string& first, const std::string& second) {
    InternetConnection::SetProbes({{server.Url(first), kMarker}, {server.Url(second), kMarker}});
  }
  // Frames with a little real time each, until `done` or 20 s of real time.
  bool RunUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Asks once more after the loop, so a condition that came true just at the deadline still
    // counts. The condition is therefore called repeatedly and must not change anything.
    return done();
  }
  // Holds at once when no check is running, so call it only after a check has been started.
  bool CheckEnds() {
    return RunUntil([this] { return internet->ChecksRunning() == 0; });
  }

  LocalHttpServer server;
  Platform::LogCapture log;
  Windows::InformWindow* inform = nullptr;
  Windows::LoadAnimationWindow* loading = nullptr;
  InternetConnection* internet = nullptr;
  int connected = 0;
  int notConnected = 0;
};

TEST_F(InternetConnectionTest, AGenuineFirstProbeIsEnoughAndTheSecondIsNeverAsked) {
  Probes("/genuine", "/genuine-2");
  // The last argument asks for the loading indicator to be closed on success as well. The
  // indicator's count goes up within this call, before any frame has run.
  InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, true);
  EXPECT_EQ(loading->increment, 1);
  ASSERT_TRUE(CheckEnds());
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(notConnected, 0);
  EXPECT_EQ(server.Requests("/genuine"), 1);
  EXPECT_EQ(server.Requests("/genuine-2"), 0);
  EXPECT_TRUE(log.Contains("Internet1 is ok", LogLevel::Info));
  EXPECT_EQ(internet->LastResult(), true);
  EXPECT_EQ(loading->increment, 0);
  // The count is back at 0 as soon as the check ends, but the window is given a second before it
  // is expected to be closed.
  Seconds(1);
  EXPECT_FALSE(loading->IsOpened());
  EXPECT_FALSE(inform->IsOpened());
}

TEST_F(InternetConnectionTest, AFirstProbeThatTimesOutAfterTwoSecondsFallsBackToTheSecond) {
  // The first route never answers, so only the time-out can move the check on to the second probe.
  Probes("/hang", "/genuine");
  auto start = std::chrono::steady_clock::now();
  InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, true);
  ASSERT_TRUE(CheckEnds());
  EXPECT_EQ(connected, 1);
  EXPECT_EQ(server.Requests("/genuine"), 1);
  // The time-out ran its course (2 whole seconds), not some other failure.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
  // The text is the same as for a successful first probe, so it does not show which one answered.
  // The request count above does.
  EXPECT_TRUE(log.Contains("Internet1 is ok", LogLevel::Info));
}

TEST_F(InternetConnectionTest, AnswersWithoutTheMarkerOrWithAnErrorCountAsOffline) {
  struct Case {
    const char* first;
    const char* second;
  };
  // A hotspot's login page; an error status (even with the marker); a
  // redirect to plain http (refused, so its target is never fetched).
  for (const Case& c : {Case{"/hotspot", "/hotspot"}, Case{"/error-with-marker", "/to-plain-http"}}) {
    SCOPED_TRACE(c.first);
    Probes(c.first, c.second);
    log.Clear();
    // The server keeps counting through both cases, so the test compares with the count taken here
    // and not with zero.
    const int genuineBefore = server.Requests("/genuine");
    connected = notConnected = 0;
    // The indicator closes on this path whatever the caller asked.
    InternetConnection::CheckInternetConnected([this] { ++connected; }, false);
    // This check overlaps the one started just before, which has no callback for failure. That is
    // why two offline lines are logged below but notConnected is only 1.
    InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, false);
    ASSERT_TRUE(CheckEnds());
    EXPECT_EQ(connected, 0);
    EXPECT_EQ(notConnected, 1);
    EXPECT_EQ(server.Requests("/genuine"), genuineBefore);
    EXPECT_EQ(internet->LastResult(), false);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
    int offline = 0;
    for (const auto& line : log.Lines()) offline += line.text == "No Internet connection";
    EXPECT_EQ(offline, 2);
    EXPECT_EQ(loading->increment, 0);
    // Only the first check asked for the notice.
    ASSERT_TRUE(inform->IsOpened());
    EXPECT_EQ(inform->text->text(), Text::GameStrings::GetString(InternetConnection::notConnectedTextKey));
    // The comparison above would also pass if both sides held the same placeholder for a missing
    // string, so the placeholder is ruled out separately.
    EXPECT_EQ(inform->text->text().find("NO STRING"), std::string::npos) << inform->text->text();
    // Closes the notice and lets a second pass, so that the next case cannot mistake this notice
    // for its own.
    inform->Close();
    Seconds(1);
  }
}

TEST_F(InternetConnectionTest, OverlappingChecksHoldTheIndicatorUntilTheSecondEnds) {
  Probes("/hang", "/genuine");
  InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, true);
  // The second check starts half a second of real time later.
  auto later = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  // With a two-second time-out, the first check falls back at about 2 s and the second at about
  // 2.5 s. The half second between them is where only one check holds the indicator.
  ASSERT_TRUE(RunUntil([&] { return std::chrono::steady_clock::now() >= later; }));
  InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, true);
  EXPECT_EQ(loading->increment, 2);
  ASSERT_TRUE(RunUntil([this] { return connected == 1; }));
  EXPECT_EQ(internet->ChecksRunning(), 1);
  // Gives the window time to close if the end of the first check had released it. It must stay
  // open, because the second check still holds a count of 1.
  Seconds(0.5f);
  EXPECT_TRUE(loading->IsOpened());
  EXPECT_EQ(loading->increment, 1);
  ASSERT_TRUE(CheckEnds());
  EXPECT_EQ(connected, 2);
  Seconds(0.7f);
  EXPECT_EQ(loading->increment, 0);
  EXPECT_FALSE(loading->IsOpened());
}

TEST_F(InternetConnectionTest, AConnectedCheckMayLeaveTheIndicatorToItsCaller) {
  Probes("/genuine", "/genuine");
  // With false, a successful check keeps its count on the indicator. Whoever starts such a check
  // has to release it, or the window stays open, as the end of this test shows.
  InternetConnection::CheckInternetConnected([this] { ++connected; }, false);
  ASSERT_TRUE(CheckEnds());
  EXPECT_EQ(connected, 1);
  Seconds(1);
  EXPECT_EQ(loading->increment, 1);
  EXPECT_TRUE(loading->IsOpened());
}

TEST_F(InternetConnectionTest, ACheckStoppedWithItsObjectCancelsTheRequestAndLetsTheIndicatorGo) {
  Probes("/hang", "/genuine");
  InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, true);
  // Waits until the request has reached the server, so that the stop hits a check in progress and
  // not one that has yet to send anything.
  ASSERT_TRUE(RunUntil([this] { return server.Requests("/hang") == 1; }));
  internet->gameObject()->SetActive(false);
  // The count drops within the deactivation itself, with no frame in between.
  EXPECT_EQ(loading->increment, 0);
  // The server sees the connection closed from the other side, which shows that the request was
  // cancelled and not just ignored.
  ASSERT_TRUE(RunUntil([this] { return server.ClosedByClient() == 1; }));
  Seconds(1);
  // A stopped check reports neither result, and it does not go on to the second probe.
  EXPECT_EQ(connected + notConnected, 0);
  EXPECT_EQ(server.Requests("/genuine"), 0);
  EXPECT_FALSE(loading->IsOpened());
}

TEST_F(InternetConnectionTest, WithoutAnInstanceTheAlternativeRuns) {
  // Destroyed immediately, so the call on the next line already finds no instance. The alternative
  // then runs inside that call, since no frames follow before the counter is read.
  Platform::DestroyImmediate(internet->gameObject());
  InternetConnection::CheckInternetConnected([this] { ++connected; }, [this] { ++notConnected; }, true);
  EXPECT_EQ(notConnected, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_FALSE(loading->IsOpened());
}

}  // namespace
