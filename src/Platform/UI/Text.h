#pragma once
// A label: UTF-8 text with optional rich-text tags, measured and broken into
// lines with the real font (the renderer draws the lines it is given).
#include <string>
#include <vector>

#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/TextLayout.h"

namespace Platform {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
  PLATFORM_OBJECT(Text, Graphic)

 public:
  static constexpr int kDefaultFontSize = 40;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Empty: the default face.
  const AssetRef<Font>& font() const { return font_; }
  void SetFont(AssetRef<Font> font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  // Clamped to 1..500.
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool richText() const { return richText_; }
  void SetRichText(bool v) { richText_ = v; }

  // The text as the player reads it (tags that count removed).
  std::string PlainText() const;
  // Styled runs of the whole text.
  std::vector<TextRun> Runs() const;
  // The font files used for drawing.
  std::string fontFile() const;
  std::string boldFontFile() const;

  // Width of the text on one line per hard break (no wrapping).
  float preferredWidth() const;
  // Height of the text as wrapped to the current rect width.
  float preferredHeight() const;
  // The lines as drawn in the current rect, with their offsets. The
  // reference stays valid until the label or its rect changes.
  const std::vector<TextLine>& LayoutLines() const;

 private:
  struct LayoutKey {
    std::string text, font, bold;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rich = true, wrap = true;
    float lineSpacing = 1;
    Vector2 rect;
    bool operator==(const LayoutKey&) const = default;
  };
  struct LayoutCache {
    bool valid = false;
    LayoutKey key;
    std::vector<TextLine> lines;
  };
  const std::vector<TextLine>& Layout(LayoutCache& cache, bool wrap, Vector2 rect) const;

  std::string text_;
  AssetRef<Font> font_;
  int fontSize_ = kDefaultFontSize;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  float lineSpacing_ = 1;
  bool richText_ = true;
  mutable LayoutCache unwrapped_, current_;
  mutable bool cutReported_ = false;
};

}  // namespace Platform

REFLECT_ENUM(Platform::HorizontalWrapMode, {"Wrap", 0}, {"Overflow", 1})
REFLECT_ENUM(Platform::FontStyle, {"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3})
REFLECT_ENUM(Platform::TextAnchor, {"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
             {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8})
