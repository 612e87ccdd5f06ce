#pragma once
// What carries web requests: libcurl on the desktop and phones
// (CurlWebTransport), the browser's fetch on the web. The interface names no
// library type, so either sits behind WebRequests.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

// How a request ended. Everything but Ok is a failed request.
enum class WebError {
  None,        // an answer arrived; see `status`
  HttpStatus,  // the server answered with a status of 400 or more
  Timeout,     // the connect or the total time-out ran out
  TooLarge,    // the body went past the cap; the rest was not read
  Refused,     // a scheme or redirect the policy does not allow, or too many redirects
  Network,     // name resolution, connection, TLS (certificate, host name) or transfer failure
  Cancelled,   // cancelled, or the service shut down
};

const char* WebErrorName(WebError error);

struct WebRequestOptions {
  std::string url;
  // Whole seconds, as the transports apply them. The connect time-out never
  // exceeds the total one.
  int timeoutSeconds = 10;
  int connectTimeoutSeconds = 10;
  size_t maxBodyBytes = 1024 * 1024;
  // Redirects are followed this many times at most, and only to https.
  int maxRedirects = 3;
};

struct WebResponse {
  WebError error = WebError::None;
  long status = 0;  // the last HTTP status; 0 without an answer
  std::string body;
  std::string message;  // why it failed, for the log; never holds the body

  bool IsOk() const { return error == WebError::None; }
};

class WebTransport {
 public:
  using Completion = std::function<void(WebResponse)>;
  virtual ~WebTransport() = default;

  // Starts a GET. `done` runs exactly once, on any thread, unless the
  // request is cancelled first (then it may still run with Cancelled).
  virtual uint64_t Send(WebRequestOptions options, Completion done) = 0;
  virtual void Cancel(uint64_t id) = 0;
  // Cancels everything in flight and stops the transport's threads; later
  // requests end at once with Cancelled. Returns when the threads are gone.
  virtual void Shutdown() = 0;
};

}  // namespace Platform
