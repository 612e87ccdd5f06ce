#pragma once
// Web requests of the current run. A request's result reaches the main
// thread through Engine::Post and so shows in the frame's first phase
// (worker results); nothing of the game runs on the transport's threads.
//
//   Platform::WebRequest request = Platform::WebRequest::Get(url, 2);
//   co_await request;  // checked once a frame
//   if (request.Response().IsOk()) ...
//
// A WebRequest handle owns its request: destroying it (a routine that is
// stopped, a component that goes) cancels the request, and its result is
// never delivered. The run's transport is libcurl unless a test or the web
// build installs another one with Use(). Shutdown() (at quit, and when the
// run ends) cancels what is in flight and joins the transport's threads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Core/Engine.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Services/WebTransport.h"

namespace Platform {

namespace detail {
struct WebRequestState;
}

class WebRequest {
 public:
  WebRequest() = default;
  ~WebRequest() { Abort(); }
  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest&& other) noexcept;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // A GET through the current run's service, with a total time-out of
  // `timeoutSeconds` (whole seconds; the connect time-out is the same or less).
  static WebRequest Get(const std::string& url, int timeoutSeconds);
  static WebRequest Send(WebRequestOptions options);

  // The result has been delivered on the main thread.
  bool IsDone() const;
  // The delivered result (an empty one before that).
  const WebResponse& Response() const;
  // A routine waits on the request itself (`co_await request`) until
  // IsDone(), checked once a frame. No temporary owns anything in that
  // expression (g++ 12 destroys such temporaries of a co_await twice).
  bool await_ready() const noexcept { return IsDone(); }
  void await_suspend(Routine::Handle routine) const;
  void await_resume() const noexcept {}
  // Cancels the request when it is still in flight; its result is dropped.
  void Abort();

 private:
  std::shared_ptr<detail::WebRequestState> state_;
};

class WebRequests : public EngineService {
 public:
  WebRequests();
  ~WebRequests() override;

  static WebRequests& Get() { return Engine::Current().Service<WebRequests>(); }

  // Replaces the transport (shutting the old one down). Tests and the web
  // build use this; a run that never does gets libcurl on first use.
  void Use(std::unique_ptr<WebTransport> transport);
  // Cancels everything in flight and joins the transport's threads; later
  // requests fail at once with Cancelled.
  void Shutdown();
  bool IsShutDown() const { return shutDown_; }

  // The options every request starts from (the connect time-out and the
  // body cap); the URL and total time-out come from each request.
  WebRequestOptions defaults;

  // What request handles keep a weak hold on (opaque).
  struct Core;

 private:
  friend class WebRequest;
  WebTransport& Transport();

  std::shared_ptr<Core> core_;
  bool shutDown_ = false;
};

}  // namespace Platform
