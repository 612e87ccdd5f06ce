/*
 * Loads a sprite by reading a limited piece from the start of its file and taking the size from
 * that text. A .png extension leads to the PNG header check, any other to the SVG scan, which
 * finds the root tag, looks up attributes in it and parses them as lengths or a view box. The
 * helpers hand around views into the caller's buffer, so that buffer must outlive them. A failure
 * travels up as false with a reason in why, which Load logs before it returns null.
 */
#include "Platform/UI/Sprite.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "Platform/Core/Log.h"

namespace Platform {

namespace {

// SVG roots sit after an XML declaration, comments and a doctype; this much
// of the file is always enough.
constexpr size_t kSvgHeaderLimit = 64 * 1024;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view SkipSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsSpace(s[i])) ++i;
  return s.substr(i);
}

// A number with an optional unit, in pixels at 96 dpi. Percentages and
// font-relative units have no natural size: nullopt.
std::optional<float> ParseLength(std::string_view s) {
  s = SkipSpace(s);
  // strtof needs a terminated string, while the view ends somewhere inside the document.
  std::string text(s);
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return std::nullopt;
  // The rest of the text is the unit. For "1em" strtof stops before the "e", as no exponent digits
  // follow, so "em" arrives here and is refused below.
  std::string unit = SkipSpace(std::string_view(end)).data();
  while (!unit.empty() && IsSpace(unit.back())) unit.pop_back();
  // Pixels per unit: "72pt" and "25.4mm" both come to 96.
  float scale;
  if (unit.empty() || unit == "px")
    scale = 1;
  else if (unit == "pt")
    scale = 96.0f / 72.0f;
  else if (unit == "pc")
    scale = 16;
  else if (unit == "mm")
    scale = 96.0f / 25.4f;
  else if (unit == "cm")
    scale = 96.0f / 2.54f;
  else if (unit == "in")
    scale = 96;
  else
    return std::nullopt;
  // Written as !(value > 0) so that NaN fails too; the upper bound also stops infinity.
  if (!(value > 0) || value * scale > 1e6f) return std::nullopt;
  return value * scale;
}

// Finds the start tag of the root element and returns its attribute text.
std::optional<std::string_view> RootTag(std::string_view doc, std::string& why) {
  // A UTF-8 byte order mark may precede the markup and would otherwise count as text before the
  // root.
  if (doc.substr(0, 3) == "\xEF\xBB\xBF") doc.remove_prefix(3);
  while (true) {
    doc = SkipSpace(doc);
    if (doc.empty()) {
      why = "no root element";
      return std::nullopt;
    }
    if (doc[0] != '<') {
      why = "text before the root element";
      return std::nullopt;
    }
    std::string_view close;
    // Comments are tested before other "<!" markup, because a comment may contain '>' and ends
    // only at "-->".
    if (doc.substr(0, 4) == "<!--")
      close = "-->";
    else if (doc.substr(0, 2) == "<?")
      close = "?>";
    else if (doc.substr(0, 2) == "<!")
      close = ">";
    if (close.empty()) break;
    size_t end = doc.find(close);
    if (end == std::string_view::npos) {
      why = "unterminated markup before the root element";
      return std::nullopt;
    }
    doc.remove_prefix(end + close.size());
  }
  // "<svg" or a prefixed "<svg:svg", then whitespace or the end of the tag.
  size_t nameEnd = 1;
  while (nameEnd < doc.size() && !IsSpace(doc[nameEnd]) && doc[nameEnd] != '>' && doc[nameEnd] != '/') ++nameEnd;
  std::string_view name = doc.substr(1, nameEnd - 1);
  // The length test demands a non-empty prefix, so "svg:svg" passes and a bare ":svg" does not.
  if (name != "svg" && !(name.size() > 4 && name.substr(name.size() - 4) == ":svg")) {
    why = "the root element is <" + std::string(name) + ">, not <svg>";
    return std::nullopt;
  }
  // The tag ends at the first '>' outside quotes.
  char quote = 0;
  // Quotes are tracked because '>' is legal inside an attribute value. The text returned for a
  // self-closing tag still ends in '/', which Attribute skips.
  for (size_t i = nameEnd; i < doc.size(); ++i) {
    char c = doc[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return doc.substr(nameEnd, i - nameEnd);
    }
  }
  why = "the <svg> tag is not closed";
  return std::nullopt;
}

// Walks the attributes in order and jumps over each quoted value whole, so neither "stroke-width"
// nor the word width inside another value matches "width". The first match wins, and malformed
// text ends the search with nullopt.
std::optional<std::string_view> Attribute(std::string_view attrs, std::string_view wanted) {
  size_t i = 0;
  while (i < attrs.size()) {
    while (i < attrs.size() && (IsSpace(attrs[i]) || attrs[i] == '/')) ++i;
    size_t nameStart = i;
    while (i < attrs.size() && !IsSpace(attrs[i]) && attrs[i] != '=') ++i;
    std::string_view name = attrs.substr(nameStart, i - nameStart);
    while (i < attrs.size() && IsSpace(attrs[i])) ++i;
    if (i >= attrs.size() || attrs[i] != '=') {
      if (name.empty()) ++i;
      // The scan already stands at the start of the next name, so nothing needs to be stepped
      // over.
      continue;  // an attribute without a value: skip it
    }
    ++i;
    while (i < attrs.size() && IsSpace(attrs[i])) ++i;
    if (i >= attrs.size()) return std::nullopt;
    char quote = attrs[i];
    if (quote != '"' && quote != '\'') return std::nullopt;
    size_t end = attrs.find(quote, i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view value = attrs.substr(i + 1, end - i - 1);
    if (name == wanted) return value;
    i = end + 1;
  }
  return std::nullopt;
}

// "minX minY width height", separated by spaces and/or commas.
bool ParseViewBox(std::string_view s, float& width, float& height) {
  std::string text(s);
  // strtof skips leading spaces but not commas, so "0,0,24,24" is read as "0 0 24 24" and gives 24
  // x 24.
  for (char& c : text)
    if (c == ',') c = ' ';
  float values[4];
  const char* p = text.c_str();
  for (float& v : values) {
    char* end = nullptr;
    v = std::strtof(p, &end);
    // Fewer than four numbers is a failure, and width and height are then left untouched.
    if (end == p) return false;
    p = end;
  }
  if (!(values[2] > 0) || !(values[3] > 0) || values[2] > 1e6f || values[3] > 1e6f) return false;
  width = values[2];
  height = values[3];
  return true;
}

// The caller must make sure that at + 3 is inside the view. Going through unsigned char prevents
// sign extension, which would turn byte 0x89 into 0xFFFFFF89. Bytes 00 00 01 00 give 256.
uint32_t BigEndian32(std::string_view b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

}  // namespace

bool Sprite::ReadSvgSize(std::string_view document, float& width, float& height, std::string& why) {
  auto attrs = RootTag(document, why);
  if (!attrs) return false;
  // A side that is missing or not absolute, such as "100%", stays empty and leaves the decision to
  // the view box.
  std::optional<float> w, h;
  if (auto v = Attribute(*attrs, "width")) w = ParseLength(*v);
  if (auto v = Attribute(*attrs, "height")) h = ParseLength(*v);
  float boxW = 0, boxH = 0;
  bool box = false;
  if (auto v = Attribute(*attrs, "viewBox")) box = ParseViewBox(*v, boxW, boxH);
  if (w && h) {
    width = *w;
    height = *h;
    return true;
  }
  if (box) {
    // One absolute side keeps the box's aspect ratio.
    if (w) {
      // Width 48 with a 24 x 12 box gives height 48 * 12 / 24 = 24. ParseViewBox accepts only
      // positive sides, so the division is defined.
      width = *w;
      height = *w * boxH / boxW;
    } else if (h) {
      height = *h;
      width = *h * boxW / boxH;
    } else {
      width = boxW;
      height = boxH;
    }
    return true;
  }
  why = "the <svg> element has neither a usable width and height nor a viewBox";
  return false;
}

bool Sprite::ReadPngSize(std::string_view bytes, float& width, float& height, std::string& why) {
  static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height (4),
  // so the reads below stay in range.
  if (bytes.size() < 24 || bytes.substr(0, 8) != signature) {
    why = "not a PNG file";
    return false;
  }
  // The PNG format puts IHDR first, with exactly 13 bytes of data.
  if (BigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") {
    why = "the PNG header chunk is missing";
    return false;
  }
  uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
  // PNG limits each side to 2^31 - 1 and forbids zero.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) {
    why = "the PNG header gives an invalid size";
    return false;
  }
  width = static_cast<float>(w);
  height = static_cast<float>(h);
  return true;
}

std::shared_ptr<Sprite> ResourceTraits<Sprite>::Load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Sprite \"{0}\": cannot read {1}", name, file.string());
    return nullptr;
  }
  std::string head(kSvgHeaderLimit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer ends the read early; only the bytes really read are kept, so no
  // padding reaches the parsers.
  head.resize(static_cast<size_t>(in.gcount()));

  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->path = file;
  std::string why;
  // The size goes straight into the new sprite, which is dropped on failure, so callers never get
  // one without a size.
  bool ok = file.extension() == ".png" ? Sprite::ReadPngSize(head, sprite->width, sprite->height, why)
                                       : Sprite::ReadSvgSize(head, sprite->width, sprite->height, why);
  if (!ok) {
    Log::Error("Sprite \"{0}\" ({1}): {2}", name, file.string(), why);
    return nullptr;
  }
  return sprite;
}

}  // namespace Platform
