#pragma once
// Opening a URL outside the game (the store page, a feedback mail). Only
// "https:" and "mailto:" URLs are handed on; anything else is refused with
// an error, so text that reached a URL can never start another program.
//
// The run's opener is a recorder unless the app installs the desktop one
// (headless runs and tests keep the recorder, which opens nothing). The
// service remembers the last URL it handed on for the snapshot ("opened").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Engine.h"

namespace Platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Hands a checked URL to the system; false when that failed.
  virtual bool Launch(const std::string& url) = 0;
};

// Opens nothing; keeps what it was asked to open, oldest first.
class UrlRecorder : public UrlOpener {
 public:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

// The desktop's opener program, started without a shell with the URL as its
// one argument; in the browser build a new tab.
class DesktopUrlOpener : public UrlOpener {
 public:
  static constexpr const char* program = "xdg-open";
  bool Launch(const std::string& url) override;
};

class UrlService : public EngineService {
 public:
  // Checks the URL and hands it to the run's opener; false (with an error
  // naming the URL's scheme) when refused or when the opener failed.
  static bool Open(const std::string& url);
  // "https:" or "mailto:" (letters of the scheme in any case), with no
  // blank, control character or backslash anywhere in the URL.
  static bool IsAllowed(std::string_view url);
  static void Use(std::unique_ptr<UrlOpener> opener);
  static UrlRecorder& UseRecorder();
  // The run's opener when it is a recorder, else nullptr.
  static UrlRecorder* Recorder();
  // The last URL handed on in this run ("" when none).
  static const std::string& LastOpened();

  // Percent-encoding of a URL component (RFC 3986): every byte except
  // letters, digits and "-._~" becomes %XX (upper-case hex), so blanks are
  // %20 and UTF-8 text is encoded byte by byte.
  static std::string Escape(std::string_view text);

 private:
  UrlOpener& Opener();
  std::unique_ptr<UrlOpener> opener_;
  std::string last_;
};

}  // namespace Platform
