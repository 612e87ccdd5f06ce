/*
 * Opens fonts on demand, keeps them in fonts_ for reuse and measures text with them. Open starts
 * the library, then tries the bold file, the regular file and finally the default face, each
 * through OpenExact. The cache owns the fonts and closes them in its destructor, so callers must
 * not close a returned pointer or use it after the cache is gone.
 */
#include "Platform/UI/FontCache.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/UI/Font.h"

namespace Platform {

FontCache::~FontCache() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  // The fonts have to be closed before the library shuts down.
  fonts_.clear();
  if (started_) TTF_Quit();  // reference counted by the library
}

bool FontCache::Start() {
  if (started_) return true;
  // A failed start is not tried again, so the error is logged once and not for every label.
  if (startFailed_) return false;
  if (TTF_Init() != 0) {
    Log::Error("Text: the font library did not start: {0}", TTF_GetError());
    startFailed_ = true;
    return false;
  }
  started_ = true;
  return true;
}

TTF_Font* FontCache::OpenExact(const std::string& file, int size, bool bold, bool italic, bool synthetic) {
  // Only bold made by the library enters the key. A real bold file differs by its path and must
  // not be emboldened again.
  auto key = std::make_tuple(file, size, synthetic && bold, italic);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Failure is remembered per file, not per size: one that failed at size 20 is not tried at 30.
  if (failed_.count(file)) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) {
    Log::Error("Text: cannot open font {0}: {1}", file, TTF_GetError());
    failed_.insert(file);
    return nullptr;
  }
  int style = TTF_STYLE_NORMAL;
  if (synthetic && bold) style |= TTF_STYLE_BOLD;
  if (italic) style |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, style);
  fonts_[key] = font;
  return font;
}

TTF_Font* FontCache::Open(const std::string& file, const std::string& boldFile, int size, bool bold, bool italic) {
  if (!Start()) return nullptr;
  size = std::clamp(size, kMinSize, kMaxSize);
  if (bold && !boldFile.empty())
    if (TTF_Font* f = OpenExact(boldFile, size, true, italic, false)) return f;
  if (TTF_Font* f = OpenExact(file, size, bold, italic, true)) return f;
  const std::string fallback = Font::DefaultPath().string();
  if (file == fallback) return nullptr;
  static const std::string fallbackBold = Font::FindBoldSibling(Font::DefaultPath()).string();
  // Recurses once at most, because the nested call has the fallback as its file and returns null
  // above if that fails.
  return Open(fallback, fallbackBold, size, bold, italic);
}

float FontCache::Width(TTF_Font* font, std::string_view text) {
  if (!font || text.empty()) return 0;
  std::string copy(text);  // the library wants a terminated string
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float FontCache::LineSkip(TTF_Font* font) { return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0; }
float FontCache::Ascent(TTF_Font* font) { return font ? static_cast<float>(TTF_FontAscent(font)) : 0; }

}  // namespace Platform
