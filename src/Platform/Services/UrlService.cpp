/*
 * Opens web and mail links outside the game. Open checks the URL, passes it to the opener of the
 * current engine's service and remembers it if the launch worked.
 */
#include "Platform/Services/UrlService.h"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "Platform/Core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace Platform {

bool DesktopUrlOpener::Launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // The URL is passed as data, never spliced into the script.
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  return true;
#else
  // Copies, because argv takes writable strings. The URL is an argument of its own, so no shell
  // reads it.
  std::string name = program;
  std::string argument = url;
  char* argv[] = {name.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of setting errno.
  const int status = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (status != 0) {
    Log::Error("The URL could not be opened: {0} did not start (error {1})", program, status);
    return false;
  }
  // The opener returns at once (it hands the URL to the desktop); reaping it
  // here keeps no zombie behind.
  int exitStatus = 0;
  // Waits for the opener to exit. Its exit status is not used: true means only that it started.
  waitpid(pid, &exitStatus, 0);
  return true;
#endif
}

bool UrlService::IsAllowed(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F || c == '\\') return false;
  }
  auto hasScheme = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return hasScheme("https://") || hasScheme("mailto:");
}

UrlOpener& UrlService::Opener() {
  // Until an opener is set, a recorder stands in, and Recorder() finds it.
  if (!opener_) opener_ = std::make_unique<UrlRecorder>();
  return *opener_;
}

bool UrlService::Open(const std::string& url) {
  if (!IsAllowed(url)) {
    const size_t colon = url.find(':');
    // Logs only what precedes the colon, at most 32 characters, so the rest of the address stays
    // out of the log.
    Log::Error("The URL is refused: only https: and mailto: URLs are opened (scheme \"{0}\")",
               colon == std::string::npos ? std::string() : url.substr(0, std::min<size_t>(colon, 32)));
    return false;
  }
  UrlService& self = Engine::Current().Service<UrlService>();
  if (!self.Opener().Launch(url)) return false;
  self.last_ = url;
  return true;
}

void UrlService::Use(std::unique_ptr<UrlOpener> opener) {
  // Where asserts are compiled out, a null leads Opener() to make a recorder.
  assert(opener && "UrlService::Use needs an opener");
  Engine::Current().Service<UrlService>().opener_ = std::move(opener);
}

UrlRecorder& UrlService::UseRecorder() {
  auto recorder = std::make_unique<UrlRecorder>();
  // Taken before the move; it stays valid until another Use replaces the opener.
  UrlRecorder& ref = *recorder;
  Use(std::move(recorder));
  return ref;
}

UrlRecorder* UrlService::Recorder() {
  // Null when the opener in use is not a recorder.
  return dynamic_cast<UrlRecorder*>(&Engine::Current().Service<UrlService>().Opener());
}

const std::string& UrlService::LastOpened() { return Engine::Current().Service<UrlService>().last_; }

std::string UrlService::Escape(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // The worst case, three characters for each byte.
  out.reserve(text.size() * 3);
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool alnum = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (alnum || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // Works byte by byte: a space (0x20) becomes "%20", and a two-byte UTF-8 letter becomes two
      // escapes.
      out += hex[u >> 4];
      out += hex[u & 0x0F];
    }
  }
  return out;
}

}  // namespace Platform
