/*
 * Runs HTTP GET requests with libcurl on one worker thread. Send() and Cancel() queue work under
 * the mutex and wake the worker; Run() takes the queues over, owns the easy handles, drives the
 * transfers and calls completions from that thread. Shutdown() raises the stopping flag, joins the
 * worker and only then frees the multi handle; requests still queued or in flight at that point
 * get no completion.
 */
#include "Platform/Services/CurlWebTransport.h"

// The web build asks the browser instead (FetchWebTransport).
#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Core/Log.h"

namespace Platform {

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Its address is given to curl for the body and the error text, so a Transfer must not move and
// must outlive its easy handle.
struct Transfer {
  uint64_t id = 0;
  WebRequestOptions options;
  WebTransport::Completion done;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  // With a limit of 100 and 60 bytes held, a block of 40 is kept and one of 41 aborts. This
  // catches bodies whose length was not announced.
  if (transfer->body.size() + bytes > transfer->options.maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // anything short of `bytes` aborts the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

// Must run before Drop(), as the status is read from the easy handle. It stays 0 when no HTTP
// response arrived.
WebResponse Finish(Transfer& transfer, CURLcode code) {
  WebResponse response;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  response.status = status;
  auto fail = [&](WebError error) {
    response.error = error;
    response.message = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(code);
  };
  switch (code) {
    case CURLE_OK:
      // To curl an error page is a successful transfer, so 400 and above become an error here; the
      // body is still handed over.
      if (status >= 400) {
        response.error = WebError::HttpStatus;
        response.message = "HTTP status " + std::to_string(status);
      }
      break;
    case CURLE_OPERATION_TIMEDOUT:
      fail(WebError::Timeout);
      break;
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
      // WriteBody's early return shows up as CURLE_WRITE_ERROR; tooLarge tells it from other write
      // failures.
      if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = WebError::TooLarge;
        response.message = "the body is larger than " + std::to_string(transfer.options.maxBodyBytes) + " bytes";
      } else {
        fail(WebError::Network);
      }
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS:
      fail(WebError::Refused);
      break;
    default:
      fail(WebError::Network);
      break;
  }
  // A failed request hands over no half-read body.
  if (response.error == WebError::None || response.error == WebError::HttpStatus)
    response.body = std::move(transfer.body);
  return response;
}

}  // namespace

struct CurlWebTransport::Impl {
  std::mutex mutex;
  CURLM* multi = nullptr;
  std::thread worker;
  bool stopping = false;
  bool stopped = false;
  uint64_t nextId = 0;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<uint64_t> cancels;

  // Worker only.
  std::map<CURL*, std::unique_ptr<Transfer>> active;

  bool Configure(Transfer& t) {
    CURL* e = t.easy;
    // At least one second, since curl takes 0 as no limit. With a total of 10 and a connect limit
    // of 30, connect becomes 10.
    const long total = std::max(1, t.options.timeoutSeconds);
    const long connect = std::clamp<long>(t.options.connectTimeoutSeconds, 1, total);
    bool ok = curl_easy_setopt(e, CURLOPT_URL, t.options.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // The game's own signal handlers stay in charge; time-outs need no SIGALRM.
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT, total) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, connect) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.options.maxRedirects > 0 ? 1L : 0L) == CURLE_OK;
    // Negative counts become 0, because curl reads -1 as unlimited redirects.
    ok = ok &&
         curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, t.options.maxRedirects))) == CURLE_OK;
    // A first request may use http, but a redirect may only lead to https.
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok &&
         curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.options.maxBodyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, "storygame") == CURLE_OK;
    // Removing a transfer while a name is still being resolved must not wait
    // for the resolver: quitting stays quick.
    ok = ok && curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK;
    return ok;
  }

  void Drop(CURL* easy) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }

  void Run() {
    for (;;) {
      std::vector<std::unique_ptr<Transfer>> started;
      std::vector<uint64_t> cancelled;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) break;
        // Swapping the queues out lets curl work and completions run without the mutex, so a
        // completion may itself call Send() or Cancel().
        started.swap(incoming);
        cancelled.swap(cancels);
      }
      for (auto& t : started) {
        t->easy = curl_easy_init();
        if (!t->easy || !Configure(*t) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
          if (t->easy) curl_easy_cleanup(t->easy);
          WebResponse response;
          response.error = WebError::Network;
          response.message = "the request could not be set up";
          t->done(std::move(response));
          continue;
        }
        CURL* easy = t->easy;
        active.emplace(easy, std::move(t));
      }
      for (uint64_t id : cancelled) {
        auto it = std::find_if(active.begin(), active.end(), [id](const auto& a) { return a.second->id == id; });
        // The transfer may have finished already; ids are not reused, so a stale cancel hits
        // nothing.
        if (it == active.end()) continue;
        // The handle goes first, as it still points into the Transfer that erase() frees.
        Drop(it->first);
        active.erase(it);
      }

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto it = active.find(message->easy_handle);
        if (it == active.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        // The result is read before Drop(), because removing the handle invalidates the message.
        WebResponse response = Finish(*t, message->data.result);
        Drop(t->easy);
        t->done(std::move(response));
      }
      // Sleeps for up to a second, less if a transfer has activity or curl_multi_wakeup() is
      // called; a wake-up sent before the wait begins still counts.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: transfers in flight end without their completions.
    for (auto& [easy, t] : active) Drop(easy);
    active.clear();
  }
};

CurlWebTransport::CurlWebTransport() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) {
    Log::Error("Web requests: the transfer engine could not start; every request will fail");
    // With both flags set, Send() answers Cancelled and Shutdown() returns before touching the
    // null handle.
    impl_->stopped = impl_->stopping = true;
    return;
  }
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

CurlWebTransport::~CurlWebTransport() { Shutdown(); }

uint64_t CurlWebTransport::Send(WebRequestOptions options, Completion done) {
  auto transfer = std::make_unique<Transfer>();
  transfer->options = std::move(options);
  transfer->done = std::move(done);
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    transfer->id = ++impl_->nextId;
    if (!impl_->stopping) {
      uint64_t id = transfer->id;
      impl_->incoming.push_back(std::move(transfer));
      // Called under the mutex with stopping unset, so Shutdown() cannot have freed the multi
      // handle yet.
      curl_multi_wakeup(impl_->multi);
      return id;
    }
  }
  WebResponse response;
  response.error = WebError::Cancelled;
  response.message = "web requests have shut down";
  // Runs on the caller's thread before Send() returns, so the caller does not know the id yet.
  transfer->done(std::move(response));
  return transfer->id;
}

void CurlWebTransport::Cancel(uint64_t id) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (impl_->stopping) return;
  // Drops a request not yet picked up; the id queued below covers one the worker already took.
  // Cancelling calls no completion, though a transfer that finishes first still runs its own.
  std::erase_if(impl_->incoming, [id](const auto& t) { return t->id == id; });
  impl_->cancels.push_back(id);
  curl_multi_wakeup(impl_->multi);
}

void CurlWebTransport::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (impl_->stopped) return;
    impl_->stopping = impl_->stopped = true;
    impl_->incoming.clear();
    curl_multi_wakeup(impl_->multi);
  }
  // Joining first leaves the multi handle with no other user. A completion on the worker must not
  // call Shutdown(), as the thread would be joining itself.
  if (impl_->worker.joinable()) impl_->worker.join();
  curl_multi_cleanup(impl_->multi);
  impl_->multi = nullptr;
}

}  // namespace Platform

#endif
