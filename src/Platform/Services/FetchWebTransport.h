#pragma once
// Web requests on the web build: the browser's fetch. The page has no
// sockets of its own. The browser follows redirects and checks certificates
// itself; the scheme check, the total time-out and the body cap are ours.
// Completions run on the page's one thread, between frames.
#include <cstdint>
#include <map>
#include <memory>

#include "Platform/Services/WebTransport.h"

namespace Platform {

class FetchWebTransport : public WebTransport {
 public:
  FetchWebTransport();
  ~FetchWebTransport() override;

  uint64_t Send(WebRequestOptions options, Completion done) override;
  void Cancel(uint64_t id) override;
  void Shutdown() override;

  struct Transfer;

 private:
  // Shared with the callbacks, which may come after the transport is gone.
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace Platform
