#pragma once
// Breaks styled runs into lines with the real font metrics: hard breaks at
// '\n', soft breaks between words when wrapping, and inside a word (at
// character boundaries, never inside a UTF-8 sequence) when the word alone
// is wider than the line. A line wider than kMaxLineWidth is cut.
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/UI/RichText.h"

namespace Platform {

struct TextLine {
  std::vector<TextRun> runs;
  // The line was wider than TextLayout::kMaxLineWidth and was cut there.
  bool cut = false;
  float x = 0;  // left edge, from the left of the label's rect
  float y = 0;  // top edge, downwards from the top of the label's rect
  float width = 0;
  float height = 0;  // line advance, line spacing included
  float ascent = 0;  // baseline below the top edge
};

// Horizontal and vertical placement of the text block in its rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class TextLayout {
 public:
  // No line is laid out wider than this (reference units, about seven and a
  // half screen widths): a longer one can never be seen whole, and drawing
  // it would take memory without bound. It is cut at a character boundary.
  static constexpr float kMaxLineWidth = 8192;

  struct Options {
    std::string fontFile;
    std::string boldFontFile;  // may be empty
    bool wrap = true;
    float maxWidth = 0;  // wrapping width; <= 0 never wraps
    float lineSpacing = 1;
    int baseFontSize = 40;  // for the height of empty lines
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 rectSize;  // for the alignment offsets
  };

  static std::vector<TextLine> Build(const std::vector<TextRun>& runs, const Options& options);
  // Width of the widest line and the summed line heights.
  static Vector2 Size(const std::vector<TextLine>& lines);
};

}  // namespace Platform
