/*
 * Gives a label its styled runs, font files and laid-out lines, and answers size questions from
 * those lines. Layout is the centre: it gathers its inputs in a key, returns the cached lines when
 * the key matches, and otherwise passes Runs and the options to TextLayout::Build. Setters just
 * store values, and the next query notices the change through the key. The caches are filled from
 * const methods without a lock, so even reads of one label must not overlap between threads.
 */
#include "Platform/UI/Text.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/FontCache.h"

namespace Platform {

REGISTER_TYPE(Text) {
  type.Property(
          "text", [](const Text& t) { return t.text(); }, [](Text& t, std::string v) { t.SetText(std::move(v)); })
      .Property(
          "font", [](const Text& t) { return t.font(); }, [](Text& t, AssetRef<Font> f) { t.SetFont(std::move(f)); })
      .Property(
          "fontSize", [](const Text& t) { return t.fontSize(); }, [](Text& t, int v) { t.SetFontSize(v); })
      .Property(
          "fontStyle", [](const Text& t) { return t.fontStyle(); }, [](Text& t, FontStyle v) { t.SetFontStyle(v); })
      .Property(
          "alignment", [](const Text& t) { return t.alignment(); }, [](Text& t, TextAnchor v) { t.SetAlignment(v); })
      .Property(
          "horizontalOverflow", [](const Text& t) { return t.horizontalOverflow(); },
          [](Text& t, HorizontalWrapMode v) { t.SetHorizontalOverflow(v); })
      .Property(
          "lineSpacing", [](const Text& t) { return t.lineSpacing(); }, [](Text& t, float v) { t.SetLineSpacing(v); })
      .Property(
          "richText", [](const Text& t) { return t.richText(); }, [](Text& t, bool v) { t.SetRichText(v); })
      .Method("SetText", &Text::SetText);
}

void Text::SetFontSize(int size) {
  // With limits 1..500, size 0 becomes 1 and 900 becomes 500; the warning appears only when the
  // size was altered.
  int clamped = std::clamp(size, FontCache::kMinSize, FontCache::kMaxSize);
  if (clamped != size)
    Log::Warning("Text on {0}: font size {1} is outside {2}..{3}; using {4}",
                 gameObject() ? gameObject()->Path() : std::string("?"), size, FontCache::kMinSize, FontCache::kMaxSize,
                 clamped);
  fontSize_ = clamped;
}

std::string Text::PlainText() const { return richText_ ? RichText::PlainText(text_) : text_; }

std::vector<TextRun> Text::Runs() const {
  RichText::Style style;
  // The label's own size and style are the starting point that rich-text tags build on.
  style.fontSize = fontSize_;
  style.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
  style.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
  if (richText_) return RichText::Parse(text_, style);
  // No runs means no lines in TextLayout::Build, so an empty plain label has zero preferred height
  // rather than one blank line.
  if (text_.empty()) return {};
  TextRun run;
  run.text = text_;
  run.fontSize = style.fontSize;
  run.bold = style.bold;
  run.italic = style.italic;
  return {run};
}

std::string Text::fontFile() const {
  if (const Font* f = font_.get()) return f->path.string();
  return Font::DefaultPath().string();
}

std::string Text::boldFontFile() const {
  // An assigned font answers with its own bold path; the default bold is never mixed into it.
  if (const Font* f = font_.get()) return f->boldPath.string();
  // Static, so the search for the default bold file runs once and later calls reuse its result.
  static const std::string defaultBold = Font::FindBoldSibling(Font::DefaultPath()).string();
  return defaultBold;
}

const std::vector<TextLine>& Text::Layout(LayoutCache& cache, bool wrap, Vector2 rect) const {
  // Whatever affects the result of Build must be part of this key, or a change to it would keep
  // showing the old lines. A new layout option therefore needs a field in LayoutKey as well.
  LayoutKey key{text_,      fontFile(), boldFontFile(), fontSize_,    fontStyle_,
                alignment_, richText_,  wrap,           lineSpacing_, rect};
  if (cache.valid && cache.key == key) return cache.lines;
  TextLayout::Options options;
  options.fontFile = key.font;
  options.boldFontFile = key.bold;
  options.wrap = wrap;
  options.maxWidth = rect.x;
  options.lineSpacing = lineSpacing_;
  options.baseFontSize = fontSize_;
  options.alignment = alignment_;
  options.rectSize = rect;
  cache.lines = TextLayout::Build(Runs(), options);
  // The key is replaced only after Build has returned, so an exception there leaves the old lines
  // paired with their old key.
  cache.key = std::move(key);
  cache.valid = true;
  const bool cut = std::any_of(cache.lines.begin(), cache.lines.end(), [](const TextLine& l) { return l.cut; });
  // Once per label until its text fits again: a line typed out letter by
  // letter would otherwise say it every frame.
  if (cut && !cutReported_)
    Log::Error(
        "Text on {0}: a line of its {1} bytes of text is wider than the {2} units a line may be; it is cut there",
        gameObject() ? gameObject()->Path() : std::string("?"), text_.size(), TextLayout::kMaxLineWidth);
  cutReported_ = cut;
  return cache.lines;
}

// Has a cache of its own, so that it and LayoutLines do not evict each other. The empty rect keeps
// resizing from invalidating it, and only shifts line offsets, which Size does not read.
float Text::preferredWidth() const { return TextLayout::Size(Layout(unwrapped_, false, {})).x; }

// Wrapping depends on the current rect width, so the width must be settled before this is asked.
float Text::preferredHeight() const { return TextLayout::Size(LayoutLines()).y; }

const std::vector<TextLine>& Text::LayoutLines() const {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  // Without a RectTransform the size is zero, and Build does not wrap at zero width, so the text
  // breaks only at its hard breaks.
  Vector2 size = rt ? rt->rect().size() : Vector2{};
  return Layout(current_, horizontalOverflow_ == HorizontalWrapMode::Wrap, size);
}

}  // namespace Platform
