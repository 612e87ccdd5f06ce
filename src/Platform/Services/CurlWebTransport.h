#pragma once
// Web requests on libcurl: one worker thread drives a multi handle with
// every transfer in flight. Each transfer has its connect and total
// time-outs, certificate and host-name checks, no signals, a body cap that
// fails the request, and follows at most `maxRedirects` redirects, to https
// only. The first URL may be http or https: a URL the game is configured with
// is trusted, a place a server redirects to is not.
//
// Shutdown() wakes the worker at once: it drops every transfer and exits
// without waiting for servers, so the join is quick.
#include <memory>

#include "Platform/Services/WebTransport.h"

namespace Platform {

class CurlWebTransport : public WebTransport {
 public:
  CurlWebTransport();
  ~CurlWebTransport() override;

  uint64_t Send(WebRequestOptions options, Completion done) override;
  void Cancel(uint64_t id) override;
  void Shutdown() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
