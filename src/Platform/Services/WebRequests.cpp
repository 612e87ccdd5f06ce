/*
 * Turns a web request into a handle whose result appears on the engine's main thread. Send makes a
 * shared state and gives the transport a completion that holds this state only weakly; the
 * completion posts the response to the engine, where it is stored and marked done. Dropping or
 * aborting the handle releases the state, so a late response finds nothing to fill in. The
 * transport sits in a shared core that the state holds weakly too, so a handle may outlive the
 * service.
 */
#include "Platform/Services/WebRequests.h"

#include "Platform/Services/CurlWebTransport.h"
#include "Platform/Services/FetchWebTransport.h"

namespace Platform {

const char* WebErrorName(WebError error) {
  switch (error) {
    case WebError::None:
      return "none";
    case WebError::HttpStatus:
      return "HTTP status";
    case WebError::Timeout:
      return "time-out";
    case WebError::TooLarge:
      return "body too large";
    case WebError::Refused:
      return "refused";
    case WebError::Network:
      return "network";
    case WebError::Cancelled:
      return "cancelled";
  }
  return "unknown";
}

struct WebRequests::Core {
  std::unique_ptr<WebTransport> transport;
};

namespace detail {
struct WebRequestState {
  uint64_t id = 0;
  bool done = false;
  bool cancelled = false;
  WebResponse response;
  std::weak_ptr<WebRequests::Core> core;
};
}  // namespace detail

WebRequests::WebRequests() : core_(std::make_shared<Core>()) {}

WebRequests::~WebRequests() { Shutdown(); }

// Clears the shut-down flag as well, so installing a transport after Shutdown() lets new requests
// through again.
void WebRequests::Use(std::unique_ptr<WebTransport> transport) {
  if (core_->transport) core_->transport->Shutdown();
  core_->transport = std::move(transport);
  shutDown_ = false;
}

void WebRequests::Shutdown() {
  shutDown_ = true;
  if (core_->transport) core_->transport->Shutdown();
}

WebTransport& WebRequests::Transport() {
#ifdef __EMSCRIPTEN__
  if (!core_->transport) core_->transport = std::make_unique<FetchWebTransport>();
#else
  if (!core_->transport) core_->transport = std::make_unique<CurlWebTransport>();
#endif
  return *core_->transport;
}

// Assigning over a handle cancels the request it held. Without the self check, a handle assigned
// to itself would abort its own request.
WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
  if (this != &other) {
    Abort();
    state_ = std::move(other.state_);
  }
  return *this;
}

WebRequest WebRequest::Get(const std::string& url, int timeoutSeconds) {
  WebRequestOptions options = WebRequests::Get().defaults;
  options.url = url;
  options.timeoutSeconds = timeoutSeconds;
  return Send(std::move(options));
}

WebRequest WebRequest::Send(WebRequestOptions options) {
  Engine& engine = Engine::Current();
  WebRequests& service = engine.Service<WebRequests>();
  WebRequest request;
  request.state_ = std::make_shared<detail::WebRequestState>();
  request.state_->core = service.core_;
  std::weak_ptr<detail::WebRequestState> weak = request.state_;
  // The engine outlives the transport: the service shuts it down (joining its
  // threads) before the engine's own parts go.
  auto deliver = [&engine, weak](WebResponse response) {
    // The weak pointer is locked inside the posted call, not on the transport's thread, so an
    // Abort between the arrival and the post still drops the response.
    engine.Post([weak, response = std::move(response)]() mutable {
      auto state = weak.lock();
      if (!state || state->cancelled || state->done) return;
      state->response = std::move(response);
      state->done = true;
    });
  };
  // The refusal takes the same posted path as a real answer, so callers handle one kind of
  // delivery. No transport is created for it.
  if (service.shutDown_) {
    WebResponse response;
    response.error = WebError::Cancelled;
    response.message = "web requests have shut down";
    deliver(std::move(response));
    return request;
  }
  request.state_->id = service.Transport().Send(std::move(options), std::move(deliver));
  return request;
}

bool WebRequest::IsDone() const { return state_ && state_->done; }

const WebResponse& WebRequest::Response() const {
  static const WebResponse empty;
  return state_ ? state_->response : empty;
}

// An empty handle is not ready in await_ready, but its condition is true at the first check, so
// awaiting one ends instead of hanging.
void WebRequest::await_suspend(Routine::Handle routine) const {
  routine.promise().wait = {WaitKind::Condition, 0, [state = state_] { return !state || state->done; }, true, {}};
}

void WebRequest::Abort() {
  if (!state_) return;
  if (!state_->done) {
    // Set before the transport is told, since Cancel may still lead to a completion with
    // Cancelled, which the posted call then ignores.
    state_->cancelled = true;
    if (auto core = state_->core.lock(); core && core->transport) core->transport->Cancel(state_->id);
  }
  state_.reset();
}

}  // namespace Platform
