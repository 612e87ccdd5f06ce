/*
 * Runs GET requests through the browser's fetch and turns the outcome into a WebResponse. Send
 * makes a heap Transfer, files it under its id and passes it to the fetch as userData, which is
 * how Finish gets it back. Finish and Cancel both take the transfer off the map and delete it
 * before they call the completion.
 */
#include "Platform/Services/FetchWebTransport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace Platform {

struct FetchWebTransport::State {
  uint64_t nextId = 1;
  bool shutDown = false;
  // Plain pointers: a transfer must leave this map before it is deleted.
  std::map<uint64_t, Transfer*> inFlight;
};

struct FetchWebTransport::Transfer {
  // Weak, so a callback that comes after the transport is gone finds no state instead of a
  // dangling one.
  std::weak_ptr<State> state;
  uint64_t id = 0;
  WebRequestOptions options;
  Completion done;
  emscripten_fetch_t* fetch = nullptr;
};

namespace {

using Transfer = FetchWebTransport::Transfer;

void Finish(emscripten_fetch_t* fetch, bool succeeded) {
  auto* transfer = static_cast<Transfer*>(fetch->userData);
  WebResponse response;
  response.status = fetch->status;
  if (!succeeded) {
    // A status of 0 means no answer: the network, a refused cross-origin
    // read, or the time-out.
    response.error = fetch->status == 0 ? WebError::Network : WebError::HttpStatus;
    response.message = fetch->status == 0 ? "the request failed" : "status " + std::to_string(fetch->status);
  } else if (fetch->status >= 400) {
    response.error = WebError::HttpStatus;
    response.message = "status " + std::to_string(fetch->status);
  } else if (fetch->numBytes > transfer->options.maxBodyBytes) {
    // The cap is tested once the whole body has been loaded; a body of exactly maxBodyBytes still
    // passes.
    response.error = WebError::TooLarge;
    response.message = "the body is larger than " + std::to_string(transfer->options.maxBodyBytes) + " bytes";
  } else {
    // Copied out here, because closing the fetch below frees its data.
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  // Moved out first and called last, so the completion can use the transport again while nothing
  // here still needs the transfer.
  WebTransport::Completion done = std::move(transfer->done);
  if (auto state = transfer->state.lock()) state->inFlight.erase(transfer->id);
  emscripten_fetch_close(fetch);
  delete transfer;
  if (done) done(std::move(response));
}

void Succeeded(emscripten_fetch_t* fetch) { Finish(fetch, true); }
void Failed(emscripten_fetch_t* fetch) { Finish(fetch, false); }

bool AllowedScheme(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

FetchWebTransport::FetchWebTransport() : state_(std::make_shared<State>()) {}

FetchWebTransport::~FetchWebTransport() { Shutdown(); }

uint64_t FetchWebTransport::Send(WebRequestOptions options, Completion done) {
  const uint64_t id = state_->nextId++;
  // A request refused here completes inside the call, before the caller has its id; the id is used
  // up all the same.
  if (state_->shutDown || !AllowedScheme(options.url)) {
    WebResponse response;
    response.error = state_->shutDown ? WebError::Cancelled : WebError::Refused;
    response.message = state_->shutDown ? "the web service has shut down" : "only http and https are allowed";
    if (done) done(std::move(response));
    return id;
  }
  auto* transfer = new Transfer{state_, id, std::move(options), std::move(done), nullptr};
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // At least one second, since a time-out of 0 would mean none: 0 gives 1000 ms, 15 gives 15000.
  attr.timeoutMSecs = static_cast<unsigned long>(std::max(1, transfer->options.timeoutSeconds)) * 1000u;
  attr.onsuccess = &Succeeded;
  attr.onerror = &Failed;
  attr.userData = transfer;
  state_->inFlight[id] = transfer;
  transfer->fetch = emscripten_fetch(&attr, transfer->options.url.c_str());
  return id;
}

// An id that is unknown or already finished is ignored.
void FetchWebTransport::Cancel(uint64_t id) {
  auto it = state_->inFlight.find(id);
  if (it == state_->inFlight.end()) return;
  Transfer* transfer = it->second;
  state_->inFlight.erase(it);
  // Closing a fetch in flight aborts it; its callbacks do not run after.
  if (transfer->fetch) emscripten_fetch_close(transfer->fetch);
  WebTransport::Completion done = std::move(transfer->done);
  delete transfer;
  WebResponse response;
  response.error = WebError::Cancelled;
  response.message = "cancelled";
  if (done) done(std::move(response));
}

void FetchWebTransport::Shutdown() {
  // Set before the loop, so a completion that sends again is answered at once and adds nothing to
  // the map being emptied.
  state_->shutDown = true;
  while (!state_->inFlight.empty()) Cancel(state_->inFlight.begin()->first);
}

}  // namespace Platform

#endif
