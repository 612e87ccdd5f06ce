#include "Platform/UI/TextLayout.h"

#include <algorithm>

#include "Platform/UI/FontCache.h"
#include "Platform/UI/Utf8.h"

namespace Platform {

namespace {

// A piece of one run's text; a line is a list of them.
struct Piece {
  size_t run;
  std::string text;
};
using Pieces = std::vector<Piece>;

struct Token {
  bool space = false;
  Pieces pieces;
};

class Measurer {
 public:
  Measurer(const std::vector<TextRun>& runs, const TextLayout::Options& o) : runs_(runs), options_(o) {}

  TTF_Font* FontOf(size_t run) const {
    const TextRun& r = runs_[run];
    return FontCache::Get().Open(options_.fontFile, options_.boldFontFile, r.fontSize, r.bold, r.italic);
  }
  TTF_Font* BaseFont() const {
    return FontCache::Get().Open(options_.fontFile, options_.boldFontFile, options_.baseFontSize, false, false);
  }
  // Consecutive pieces of one run are measured together so kerning counts.
  float Width(const Pieces& pieces) const {
    float total = 0;
    for (size_t i = 0; i < pieces.size();) {
      std::string text = pieces[i].text;
      size_t j = i + 1;
      while (j < pieces.size() && pieces[j].run == pieces[i].run) text += pieces[j++].text;
      total += FontCache::Width(FontOf(pieces[i].run), text);
      i = j;
    }
    return total;
  }

 private:
  const std::vector<TextRun>& runs_;
  const TextLayout::Options& options_;
};

void Append(Pieces& to, const Pieces& from) {
  for (const Piece& p : from) {
    if (!to.empty() && to.back().run == p.run)
      to.back().text += p.text;
    else
      to.push_back(p);
  }
}

Pieces Concat(const Pieces& a, const std::vector<Token>& spaces, const Pieces& b) {
  Pieces out = a;
  for (const Token& s : spaces) Append(out, s.pieces);
  Append(out, b);
  return out;
}

// Splits one paragraph (no '\n') into words and runs of spaces, across run
// boundaries: "a<b>b</b> c" is the word "ab" and then "c".
std::vector<Token> Tokenize(const std::vector<Pieces>& paragraphParts) {
  std::vector<Token> tokens;
  for (const Pieces& part : paragraphParts)
    for (const Piece& piece : part) {
      const std::string& t = piece.text;
      for (size_t i = 0; i < t.size();) {
        bool space = t[i] == ' ' || t[i] == '\t';
        size_t j = i;
        while (j < t.size() && ((t[j] == ' ' || t[j] == '\t') == space)) j += space ? 1 : Utf8::SequenceLength(t, j);
        if (tokens.empty() || tokens.back().space != space) tokens.push_back({space, {}});
        Append(tokens.back().pieces, {{piece.run, t.substr(i, j - i)}});
        i = j;
      }
    }
  return tokens;
}

// Breaks a word wider than the line at character boundaries; every part but
// the last becomes a line of its own.
size_t FittingBytes(TTF_Font* font, const std::string& text, float width);

std::vector<Pieces> SplitWord(const Pieces& word, float maxWidth, const Measurer& m) {
  std::vector<Pieces> parts;
  if (word.size() == 1) {
    // One run: each part is found by measuring prefixes, not character by character.
    std::string_view rest = word[0].text;
    TTF_Font* font = m.FontOf(word[0].run);
    while (!rest.empty()) {
      // A window of the text long enough for any line, ending at a character boundary.
      size_t window = std::min(rest.size(), size_t(4096));
      while (window < rest.size() && (static_cast<unsigned char>(rest[window]) & 0xC0) == 0x80) ++window;
      size_t take = FittingBytes(font, std::string(rest.substr(0, window)), maxWidth);
      if (take == 0) take = Utf8::SequenceLength(rest, 0);  // a character wider than the line stands alone
      parts.push_back({{word[0].run, std::string(rest.substr(0, take))}});
      rest.remove_prefix(take);
    }
    return parts;
  }
  Pieces current;
  for (const Piece& piece : word) {
    for (size_t i = 0; i < piece.text.size();) {
      size_t n = Utf8::SequenceLength(piece.text, i);
      Pieces trial = current;
      Append(trial, {{piece.run, piece.text.substr(i, n)}});
      if (!current.empty() && m.Width(trial) > maxWidth) {
        parts.push_back(std::move(current));
        current = {{piece.run, piece.text.substr(i, n)}};
      } else {
        current = std::move(trial);
      }
      i += n;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

// The bytes of `text` from its start that fit in `width`, at a character
// boundary. Prefixes of growing length are measured, so a text far longer
// than the width is never measured whole.
size_t FittingBytes(TTF_Font* font, const std::string& text, float width) {
  std::vector<size_t> ends;  // character ends, up to the first prefix that is too wide
  size_t probe = 64;
  size_t position = 0;
  size_t fits = 0;  // index into ends of the longest prefix known to fit, +1
  while (true) {
    while (position < text.size() && ends.size() < probe) {
      position += Utf8::SequenceLength(text, position);
      ends.push_back(position);
    }
    if (ends.empty() || FontCache::Width(font, std::string_view(text).substr(0, ends.back())) > width) break;
    fits = ends.size();
    if (position >= text.size()) return text.size();
    probe *= 2;
  }
  // ends[fits - 1] fits (or nothing does), ends.back() does not.
  size_t lo = fits, hi = ends.size() - 1;  // answer: count of characters in [lo, hi]
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (FontCache::Width(font, std::string_view(text).substr(0, ends[mid - 1])) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo == 0 ? 0 : ends[lo - 1];
}

// Cuts `line` to what fits in `limit`; true when something was cut.
bool CutToWidth(Pieces& line, float limit, const Measurer& m) {
  float used = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    TTF_Font* font = m.FontOf(line[i].run);
    const size_t fit = FittingBytes(font, line[i].text, limit - used);
    if (fit < line[i].text.size()) {
      line[i].text.resize(fit);
      line.resize(fit > 0 ? i + 1 : i);
      return true;
    }
    used += FontCache::Width(font, line[i].text);
  }
  return false;
}

}  // namespace

std::vector<TextLine> TextLayout::Build(const std::vector<TextRun>& runs, const Options& options) {
  Measurer m(runs, options);
  const bool wrap = options.wrap && options.maxWidth > 0;

  // Paragraphs: the runs cut at hard breaks.
  std::vector<std::vector<Pieces>> paragraphs(1);
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& t = runs[r].text;
    size_t start = 0;
    while (true) {
      size_t nl = t.find('\n', start);
      std::string part = t.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (!part.empty() && part.back() == '\r') part.pop_back();
      if (!part.empty()) paragraphs.back().push_back({{r, part}});
      if (nl == std::string::npos) break;
      paragraphs.emplace_back();
      start = nl + 1;
    }
  }
  if (runs.empty()) paragraphs.clear();

  std::vector<Pieces> lines;
  for (const auto& paragraph : paragraphs) {
    std::vector<Token> tokens = Tokenize(paragraph);
    Pieces line;
    bool lineHasWord = false;
    std::vector<Token> pending;  // spaces since the last word
    for (const Token& token : tokens) {
      if (token.space) {
        pending.push_back(token);
        continue;
      }
      if (!wrap) {
        // Nothing to measure word by word: the line is measured once.
        for (const Token& s : pending) Append(line, s.pieces);
        Append(line, token.pieces);
        pending.clear();
        lineHasWord = true;
        continue;
      }
      Pieces trial = Concat(line, pending, token.pieces);
      if (!wrap || m.Width(trial) <= options.maxWidth) {
        line = std::move(trial);
        lineHasWord = true;
        pending.clear();
        continue;
      }
      // The spaces at a soft break are dropped.
      if (lineHasWord) lines.push_back(std::move(line));
      line.clear();
      pending.clear();
      if (m.Width(token.pieces) <= options.maxWidth) {
        line = token.pieces;
      } else {
        std::vector<Pieces> parts = SplitWord(token.pieces, options.maxWidth, m);
        for (size_t i = 0; i + 1 < parts.size(); ++i) lines.push_back(std::move(parts[i]));
        line = std::move(parts.back());
      }
      lineHasWord = true;
    }
    // Trailing spaces of a paragraph take no room when wrapping.
    if (!wrap) line = Concat(line, pending, {});
    lines.push_back(std::move(line));
  }

  std::vector<TextLine> out;
  out.reserve(lines.size());
  float y = 0;
  for (Pieces& pieces : lines) {
    TextLine line;
    line.cut = CutToWidth(pieces, kMaxLineWidth, m);
    float skip = 0, ascent = 0;
    for (const Piece& p : pieces) {
      // The run's style with the piece's text; copying the run would copy
      // its whole text once for every line it spans.
      const TextRun& source = runs[p.run];
      TextRun run;
      run.text = p.text;
      run.color = source.color;
      run.fontSize = source.fontSize;
      run.bold = source.bold;
      run.italic = source.italic;
      TTF_Font* f = m.FontOf(p.run);
      skip = std::max(skip, FontCache::LineSkip(f));
      ascent = std::max(ascent, FontCache::Ascent(f));
      line.runs.push_back(std::move(run));
    }
    if (pieces.empty()) {
      skip = FontCache::LineSkip(m.BaseFont());
      ascent = FontCache::Ascent(m.BaseFont());
    }
    line.width = m.Width(pieces);
    line.height = skip * options.lineSpacing;
    line.ascent = ascent;
    line.y = y;
    y += line.height;
    out.push_back(std::move(line));
  }

  // Alignment inside the rect.
  int anchor = static_cast<int>(options.alignment);
  int column = anchor % 3, row = anchor / 3;
  float blockOffset = row == 0 ? 0 : (row == 1 ? (options.rectSize.y - y) / 2 : options.rectSize.y - y);
  for (TextLine& line : out) {
    line.y += blockOffset;
    float free = options.rectSize.x - line.width;
    line.x = column == 0 ? 0 : (column == 1 ? free / 2 : free);
  }
  return out;
}

Vector2 TextLayout::Size(const std::vector<TextLine>& lines) {
  Vector2 size;
  for (const TextLine& l : lines) {
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size;
}

}  // namespace Platform
