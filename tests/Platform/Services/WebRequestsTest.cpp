// Web requests against servers on 127.0.0.1 that the tests start themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "Platform/Core/Engine.h"
#include "Platform/Services/LocalHttpServer.h"
#include "Platform/Services/WebRequests.h"

namespace {

using namespace Platform;
using TestSupport::LocalHttpServer;

// Steps frames until the request is done, or gives up after `limit` of real
// time (a hang fails the test instead of blocking the suite).
bool StepUntilDone(Engine& engine, const WebRequest& request, std::chrono::seconds limit = std::chrono::seconds(20)) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
    engine.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return request.IsDone();
}

class WebRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(server.Error(), ""); }
  LocalHttpServer server;
  Engine engine;
};

TEST_F(WebRequestsTest, HowEachKindOfAnswerEnds) {
  server.Route("/page", {200, "<html>hello</html>"});
  server.Route("/missing", {404, "gone"});
  server.Route("/server-error", {503, "busy"});
  server.Route("/to-plain-http", LocalHttpServer::Redirect(server.Url("/page")));
  server.Route("/big", {200, std::string(5 * 1024 * 1024, 'x')});
  LocalHttpServer::Response unannounced{200, std::string(5 * 1024 * 1024, 'x')};
  unannounced.announceLength = false;
  server.Route("/big-unannounced", unannounced);
  server.Route("/just-below-the-cap", {200, std::string(1024 * 1024, 'y')});
  struct Case {
    std::string url;
    WebError error;
    long status;
    size_t bodySize;
  };
  const Case cases[] = {
      {server.Url("/page"), WebError::None, 200, 18},
      {server.Url("/missing"), WebError::HttpStatus, 404, 4},
      {server.Url("/server-error"), WebError::HttpStatus, 503, 4},
      // Redirects go to https only; the page behind it is never asked for.
      {server.Url("/to-plain-http"), WebError::Refused, 302, 0},
      // A body past the 1 MB cap fails the request and hands over nothing.
      {server.Url("/big"), WebError::TooLarge, 200, 0},
      {server.Url("/big-unannounced"), WebError::TooLarge, 200, 0},
      {server.Url("/just-below-the-cap"), WebError::None, 200, 1024 * 1024},
      {"ftp://127.0.0.1/file", WebError::Refused, 0, 0},
      {"file:///etc/hostname", WebError::Refused, 0, 0},
      // Nothing listens on port 1.
      {"http://127.0.0.1:1/", WebError::Network, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    WebRequest request = WebRequest::Get(c.url, 5);
    ASSERT_TRUE(StepUntilDone(engine, request));
    EXPECT_EQ(request.Response().error, c.error) << request.Response().message;
    EXPECT_EQ(request.Response().status, c.status);
    EXPECT_EQ(request.Response().body.size(), c.bodySize);
    if (c.error != WebError::None) {
      EXPECT_NE(request.Response().message, "");
    }
  }
  EXPECT_EQ(server.Requests("/page"), 1);
}

TEST_F(WebRequestsTest, ResultsArriveOnTheMainThreadInTheFramesFirstPhase) {
  server.Route("/page", {200, "ok"});
  bool seenInWorkerPhase = false;
  WebRequest request = WebRequest::Get(server.Url("/page"), 5);
  // The result is already there when the phase right after the posted tasks runs.
  engine.AddPhaseHandler(FramePhase::WorkerResults, [&] { seenInWorkerPhase = seenInWorkerPhase || request.IsDone(); });
  EXPECT_FALSE(request.IsDone());
  ASSERT_TRUE(StepUntilDone(engine, request));
  EXPECT_TRUE(seenInWorkerPhase);
  EXPECT_EQ(request.Response().body, "ok");
}

TEST_F(WebRequestsTest, AServerThatNeverAnswersTimesOut) {
  server.Route("/hang", LocalHttpServer::Hang());
  auto start = std::chrono::steady_clock::now();
  WebRequest request = WebRequest::Get(server.Url("/hang"), 1);
  ASSERT_TRUE(StepUntilDone(engine, request));
  EXPECT_EQ(request.Response().error, WebError::Timeout) << request.Response().message;
  // Not a speed check: the time-out must have run, not some other failure.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(WebRequestsTest, ADroppedRequestIsCancelledAndNeverDelivered) {
  server.Route("/hang", LocalHttpServer::Hang());
  {
    WebRequest request = WebRequest::Get(server.Url("/hang"), 30);
    for (int i = 0; i < 200 && server.Requests("/hang") == 0; ++i) {
      engine.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.Requests("/hang"), 1);
  }
  // The transport closed the connection long before the 30 s time-out.
  for (int i = 0; i < 400 && server.ClosedByClient() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.ClosedByClient(), 1);
}

TEST_F(WebRequestsTest, ShutdownWithARequestInFlightCancelsItAndLaterRequestsFailAtOnce) {
  server.Route("/hang", LocalHttpServer::Hang());
  WebRequest request = WebRequest::Get(server.Url("/hang"), 30);
  for (int i = 0; i < 200 && server.Requests("/hang") == 0; ++i) {
    engine.Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(server.Requests("/hang"), 1);
  WebRequests::Get().Shutdown();
  engine.Run(2);
  EXPECT_FALSE(request.IsDone());
  for (int i = 0; i < 400 && server.ClosedByClient() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.ClosedByClient(), 1);

  WebRequest late = WebRequest::Get(server.Url("/hang"), 30);
  engine.Run(1);
  ASSERT_TRUE(late.IsDone());
  EXPECT_EQ(late.Response().error, WebError::Cancelled);
}

TEST_F(WebRequestsTest, EndingTheRunWithARequestInFlightJoinsTheWorker) {
  server.Route("/hang", LocalHttpServer::Hang());
  WebRequest kept;  // outlives the run; dropping it afterwards must be harmless
  {
    Engine run;
    WebRequest request = WebRequest::Get(server.Url("/hang"), 30);
    for (int i = 0; i < 200 && server.Requests("/hang") == 0; ++i) {
      run.Step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.Requests("/hang"), 1);
    kept = std::move(request);
  }
  for (int i = 0; i < 400 && server.ClosedByClient() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(server.ClosedByClient(), 1);
}

}  // namespace
