/*
 * Turns label markup into styled runs or into plain text. Both paths start from Tokenize, which
 * cuts the string into text and tag tokens and then marks the tags that form proper pairs. Parse
 * walks the tokens with a stack of colours, a stack of sizes and two depth counters, while
 * PlainText just drops the marked tags. Tags left unmarked go out as literal characters in both,
 * so the two agree on the visible text.
 */
#include "Platform/UI/RichText.h"

#include <charconv>
#include <cstring>

#include "Platform/Reflection/FieldCodec.h"
#include "Platform/UI/FontCache.h"

namespace Platform {

namespace {

enum class TagKind { Color, Size, Bold, Italic };

struct Token {
  bool isTag = false;
  bool closing = false;
  bool honoured = false;
  TagKind kind = TagKind::Bold;
  // A view into the string given to Tokenize, so tokens must not outlive it.
  std::string_view raw;  // the characters as written
  Color color;
  int size = 0;
};

std::string_view Unquote(std::string_view v) {
  // Strips one pair of matching quotes; a lone or mismatched quote stays and makes the value fail
  // later.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Reads one tag "<...>" at the start of `s`; false when it is not a tag we
// know with a valid value.
bool ReadTag(std::string_view s, Token& token) {
  size_t end = s.find('>');
  if (end == std::string_view::npos) return false;
  std::string_view inner = s.substr(1, end - 1);
  // A second '<' before the '>' makes the first one literal. In "a < <b>x</b>" the first '<' is
  // rejected here, and the scan goes on to find "<b>".
  if (inner.find('<') != std::string_view::npos) return false;
  token.raw = s.substr(0, end + 1);
  token.isTag = true;
  if (!inner.empty() && inner[0] == '/') {
    token.closing = true;
    inner.remove_prefix(1);
    if (inner == "color")
      token.kind = TagKind::Color;
    else if (inner == "size")
      token.kind = TagKind::Size;
    else if (inner == "b")
      token.kind = TagKind::Bold;
    else if (inner == "i")
      token.kind = TagKind::Italic;
    else
      return false;
    return true;
  }
  if (inner == "b") {
    token.kind = TagKind::Bold;
    return true;
  }
  if (inner == "i") {
    token.kind = TagKind::Italic;
    return true;
  }
  size_t eq = inner.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view name = inner.substr(0, eq);
  std::string_view value = Unquote(inner.substr(eq + 1));
  if (name == "color") {
    token.kind = TagKind::Color;
    return RichText::ParseColor(value, token.color);
  }
  if (name == "size") {
    token.kind = TagKind::Size;
    int size = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must fill the whole value, so "12px" is refused rather than read as 12.
    if (ec != std::errc() || ptr != value.data() + value.size()) return false;
    if (size < FontCache::kMinSize || size > FontCache::kMaxSize) return false;
    token.size = size;
    return true;
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  auto flushText = [&](size_t end) {
    if (end > textStart)
      tokens.push_back({false, false, false, TagKind::Bold, text.substr(textStart, end - textStart)});
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    Token tag;
    // On failure textStart stays put, so the '<' becomes part of the surrounding text token.
    if (!ReadTag(text.substr(i), tag)) continue;
    flushText(i);
    tokens.push_back(tag);
    // Stops on the '>', since the loop's own increment steps past it.
    i += tag.raw.size() - 1;
    textStart = i + 1;
  }
  flushText(text.size());

  // Pair opens with closes; only pairs count.
  std::vector<size_t> open;
  // Only the innermost open tag can be closed. In "<b><i>x</b></i>" the </b> meets <i> on top and
  // stays literal, then </i> pairs with <i>; the result is a plain "<b>" followed by an italic
  // "x</b>". An unclosed inner tag likewise keeps the outer pair from matching.
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
      continue;
    }
    if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].honoured = true;
      t.honoured = true;
      open.pop_back();
    }
  }
  return tokens;
}

struct NamedColor {
  const char* name;
  const char* hex;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"green", "#008000"},
    {"grey", "#808080"},    {"gray", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
    {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"},
};

}  // namespace

// Names match exactly, in lower case only; both forms end in ParseHexColor.
bool RichText::ParseColor(std::string_view value, Color& out) {
  if (!value.empty() && value[0] == '#') return ParseHexColor(value, out);
  for (const auto& c : kNamedColors)
    if (value == c.name) return ParseHexColor(c.hex, out);
  return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, const Style& base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  auto append = [&](std::string_view part) {
    if (part.empty()) return;
    TextRun style;
    // Left empty outside colour tags, so a run can be told apart from one explicitly given the
    // label's own colour.
    style.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    style.fontSize = sizes.empty() ? base.fontSize : sizes.back();
    style.bold = base.bold || bold > 0;
    style.italic = base.italic || italic > 0;
    if (!runs.empty()) {
      TextRun& last = runs.back();
      // Extends the last run when the style is unchanged, as with an unpaired tag shown beside
      // text; this keeps adjacent runs different in style.
      if (last.color == style.color && last.fontSize == style.fontSize && last.bold == style.bold &&
          last.italic == style.italic) {
        last.text.append(part);
        return;
      }
    }
    style.text = std::string(part);
    runs.push_back(std::move(style));
  };
  for (const Token& t : Tokenize(text)) {
    if (!t.isTag || !t.honoured) {
      append(t.raw);
      continue;
    }
    switch (t.kind) {
      // Honoured tags nest properly, so a closing tag always finds its own value on top and the
      // pop uncovers the enclosing one.
      case TagKind::Color:
        if (t.closing)
          colors.pop_back();
        else
          colors.push_back(t.color);
        break;
      case TagKind::Size:
        if (t.closing)
          sizes.pop_back();
        else
          sizes.push_back(t.size);
        break;
      case TagKind::Bold:
        // A depth rather than a flag: in "<b><b>x</b>y</b>" the count goes 1, 2, 1, 0 and y is
        // still bold.
        bold += t.closing ? -1 : 1;
        break;
      case TagKind::Italic:
        italic += t.closing ? -1 : 1;
        break;
    }
  }
  return runs;
}

std::string RichText::PlainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const Token& t : Tokenize(text))
    if (!t.isTag || !t.honoured) out.append(t.raw);
  return out;
}

}  // namespace Platform
