#pragma once
// Opened fonts per (file, size, style) for measuring and drawing text. The
// font library is started on first use; it needs no video device, so
// headless runs measure text with the real faces.
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "Platform/Core/Engine.h"

namespace Platform {

class FontCache : public EngineService {
 public:
  FontCache() = default;
  ~FontCache() override;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  static FontCache& Get() { return Engine::Current().Service<FontCache>(); }

  // The face of `file` at `size` pixels. A file that cannot be opened is
  // reported once and the default face is used; null only when that fails
  // too. `boldFile` (may be empty) is preferred for bold text.
  TTF_Font* Open(const std::string& file, const std::string& boldFile, int size, bool bold, bool italic);

  // Advance width of one line of UTF-8 text; 0 without a font.
  static float Width(TTF_Font* font, std::string_view text);
  static float LineSkip(TTF_Font* font);
  static float Ascent(TTF_Font* font);

  static constexpr int kMinSize = 1;
  static constexpr int kMaxSize = 500;

 private:
  TTF_Font* OpenExact(const std::string& file, int size, bool bold, bool italic, bool synthetic);
  bool Start();

  std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts_;
  std::set<std::string> failed_;
  bool started_ = false;
  bool startFailed_ = false;
};

}  // namespace Platform
