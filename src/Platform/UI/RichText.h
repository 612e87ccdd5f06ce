#pragma once
// Rich-text markup of labels: <color=#RRGGBB|#RRGGBBAA|name>...</color>,
// <size=N>...</size>, <b>...</b>, <i>...</i>. A tag counts only when it is
// well formed and properly closed; anything else (unknown tags, bad values,
// a close without its open, crossed nesting, an open never closed) is shown
// as the literal characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

// A stretch of text in one style.
struct TextRun {
  std::string text;
  std::optional<Color> color;  // set by a colour tag; else the label's colour
  int fontSize = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  struct Style {
    int fontSize = 40;
    bool bold = false;
    bool italic = false;
  };

  // Runs in order; adjacent runs always differ in style. Empty text: none.
  static std::vector<TextRun> Parse(std::string_view text, const Style& base);
  // The text without the tags that count.
  static std::string PlainText(std::string_view text);
  // "red", "#FF000080"...: false when the value is not a colour.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace Platform
