/*
 * Turns a character's story JSON into an SVG picture with one column per chapter. Run parses the
 * template, builds a StoryMap, passes it to Svg with a text lookup and writes the result. Svg goes
 * over the steps twice: a measuring pass gives the sizes that set the canvas and the column
 * centres, then a drawing pass emits shapes at those places. The two passes share no stored
 * layout, just the same constants and formulas, so a spacing change in one must be made in the
 * other or boxes and joins drift apart.
 */
#include "Tools/StoryGraph.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Platform/Reflection/JsonText.h"
#include "Presentation/SpeakerPrefix.h"
#include "Text/SimpleKeyValueDataFile.h"

namespace Tools {

namespace {

namespace fs = std::filesystem;
using Kind = StoryStep::Kind;

constexpr double kBoxW = 210;
// Three rows of text fit: Box puts their baselines 15, 29 and 43 below the top edge.
constexpr double kBoxH = 50;
constexpr double kPillH = 24;
constexpr double kGapX = 14;
constexpr double kGapY = 16;
constexpr double kChapterGap = 50;
constexpr double kMargin = 24;
constexpr double kTitleH = 46;
constexpr size_t kMaxChars = 34;  // what fits in a box at 11 px

struct Size {
  double w = 0;
  double h = 0;
};

// The result fits element text and double-quoted attributes; apostrophes stay as they are. Cut
// before escaping, not after, or the cut could fall inside an entity such as &amp;.
std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // The cast matters: where char is signed, the bytes of a multi-byte UTF-8 character are
      // negative and would be dropped without it. Line breaks are dropped too, which is why Words
      // replaces them first.
      default:
        // Control characters are not allowed in XML text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

// Cut to `limit` characters (not bytes: the tables are UTF-8).
std::string Cut(const std::string& text, size_t limit = kMaxChars) {
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so they are not counted and the cut never
    // lands on one.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // The cut waits for the first character past the limit: with limit 3, "abc" stays whole and
    // "abcd" becomes "abc…", one character longer than the limit.
    if (++characters > limit) return text.substr(0, i) + "…";
  }
  return text;
}

struct Style {
  const char* fill;
  const char* stroke;
  const char* ink;
};

// A kind without a case here gets the plain white box with black ink at the end.
Style StyleOf(Kind kind) {
  switch (kind) {
    case Kind::Header:
      return {"#3b3550", "#3b3550", "#ffffff"};
    case Kind::Lines:
      return {"#f1f1f1", "#b8b8b8", "#333333"};
    case Kind::Chat:
      return {"#dcf4d4", "#82b874", "#24461b"};
    case Kind::Choice:
      return {"#ffe3bd", "#d99035", "#5a3500"};
    case Kind::Answer:
      return {"#c8ecbd", "#5e9e4c", "#24461b"};
    case Kind::Splitter:
      return {"#e8dbff", "#8c6bd1", "#33205c"};
    case Kind::Place:
      return {"#d8e8fb", "#6f9bd4", "#17365e"};
    case Kind::MiniGame:
      return {"#ffd9d9", "#d46a6a", "#5e1717"};
    case Kind::Scene:
      return {"#d3f2ee", "#4fa89c", "#12453f"};
    case Kind::Ads:
      return {"#fff5b8", "#c9b23c", "#4d4100"};
    case Kind::End:
      return {"#8a8a8a", "#6a6a6a", "#ffffff"};
  }
  return {"#ffffff", "#000000", "#000000"};
}

// Column, Step and Branch measure and call each other down the nesting; DrawColumn and DrawStep
// follow the same recursion and append to one stream. Sizes are not cached, so nested branches are
// measured again at each level above them.
class Drawing {
 public:
  explicit Drawing(const std::function<std::string(const std::string&)>& text) : text_(text) {}

  // Width is that of the widest step, height the sum of steps with gaps between them. Two plain
  // steps give 210 by 50 + 16 + 50 = 116; no steps give 210 by 0.
  Size Column(const std::vector<StoryStep>& steps) const {
    Size size{kBoxW, 0};
    for (const StoryStep& step : steps) {
      const Size s = Step(step);
      size.w = std::max(size.w, s.w);
      size.h += s.h + kGapY;
    }
    if (!steps.empty()) size.h -= kGapY;
    return size;
  }

  // A branching step covers its box, its branches side by side and a gap down to the join. With
  // two options of one plain step, each branch is 210 by 24 + 16 + 50 = 90, so the step is 434
  // wide and 50 + 16 + 90 + 16 = 172 high.
  Size Step(const StoryStep& step) const {
    if (step.branches.empty()) return {kBoxW, kBoxH};
    double width = 0;
    double height = 0;
    for (const StoryBranch& branch : step.branches) {
      const Size b = Branch(branch);
      width += b.w + kGapX;
      height = std::max(height, b.h);
    }
    // The loop added a gap after the last branch as well.
    width -= kGapX;
    return {std::max(kBoxW, width), kBoxH + kGapY + height + kGapY};
  }

  // An empty branch is just its pill, 168 by 24; the gap below the pill counts only when steps
  // follow.
  Size Branch(const StoryBranch& branch) const {
    const Size column = Column(branch.steps);
    return {std::max(kBoxW * 0.8, column.w), kPillH + (branch.steps.empty() ? 0 : kGapY + column.h)};
  }

  // Draws a column whose centre is `cx`, from `y` down; returns its bottom.
  double DrawColumn(const std::vector<StoryStep>& steps, double cx, double y) {
    for (size_t i = 0; i < steps.size(); ++i) {
      if (i > 0) {
        // For a step with branches, y is the point where they joined, so the line goes on from
        // there.
        Line(cx, y, cx, y + kGapY);
        y += kGapY;
      }
      y = DrawStep(steps[i], cx, y);
    }
    return y;
  }

  std::string Take() { return svg_.str(); }
  std::ostringstream& Out() { return svg_; }

 private:
  // Returns the bottom of the step, which must equal y plus the height from Step, since the
  // enclosing column was measured with it.
  double DrawStep(const StoryStep& step, double cx, double y) {
    Box(step, cx - kBoxW / 2, y);
    if (step.branches.empty()) return y + kBoxH;
    const Size size = Step(step);
    // Starting one gap below zero leaves gaps just between branches, matching the width in Step
    // before its minimum is applied.
    double widths = -kGapX;
    for (const StoryBranch& branch : step.branches) widths += Branch(branch).w + kGapX;
    // Centres the row of branches under the box. With cx 500 and two branches of 210, the row
    // starts at 283 and the branch centres are 388 and 612.
    double x = cx - widths / 2;
    const double top = y + kBoxH + kGapY;
    // The tallest branch ends one gap above the join; shorter ones reach it by a longer dashed
    // line.
    const double join = y + size.h;
    for (size_t i = 0; i < step.branches.size(); ++i) {
      const StoryBranch& branch = step.branches[i];
      const double bw = Branch(branch).w;
      const double bcx = x + bw / 2;
      Line(cx, y + kBoxH, bcx, top);
      // The cost belongs to the whole step but is shown on the first option, and just for a
      // choice.
      const bool paid = step.kind == Kind::Choice && i == 0 && step.cost > 0;
      Pill(branch, paid ? step.cost : 0, bcx, top);
      double bottom = top + kPillH;
      if (!branch.steps.empty()) {
        Line(bcx, bottom, bcx, bottom + kGapY);
        bottom = DrawColumn(branch.steps, bcx, bottom + kGapY);
      }
      Line(bcx, bottom, cx, join, true);
      x += bw + kGapX;
    }
    return join;
  }

  void Box(const StoryStep& step, double x, double y) {
    const Style style = StyleOf(step.kind);
    svg_ << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << kBoxW << "\" height=\"" << kBoxH << "\" rx=\""
         << (step.kind == Kind::Choice || step.kind == Kind::Splitter ? 14 : 4) << "\" fill=\"" << style.fill
         << "\" stroke=\"" << style.stroke << "\"/>\n";
    std::vector<std::string> rows = Rows(step);
    for (size_t i = 0; i < rows.size() && i < 3; ++i)
      svg_ << "<text x=\"" << x + 8 << "\" y=\"" << y + 15 + 14 * static_cast<double>(i) << "\" fill=\"" << style.ink
           << "\"" << (i == 0 ? " font-weight=\"bold\"" : "") << ">" << Escape(Cut(rows[i])) << "</text>\n";
    svg_ << "<title>" << Escape(step.path) << "</title>\n";
  }

  // The first row is the bold heading. Box draws at most three rows, so a fourth would not appear.
  std::vector<std::string> Rows(const StoryStep& step) const {
    auto joined = [](const std::vector<std::string>& names) {
      std::string out;
      for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
      return out;
    };
    auto plural = [](int n, const char* one, const char* many) {
      return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    switch (step.kind) {
      case Kind::Header:
        return {Words(step.label), "chapter title"};
      case Kind::Lines:
        return {plural(step.lines, "line", "lines"), joined(step.speakers)};
      case Kind::Chat: {
        std::vector<std::string> rows{step.label.empty() ? "messenger" : step.label};
        // A messenger that was opened without messages keeps its label alone, with no "0 messages"
        // row.
        if (step.lines > 0) rows.push_back(plural(step.lines, "message", "messages") + ": " + joined(step.speakers));
        return rows;
      }
      case Kind::Choice: {
        std::string title = "choice";
        if (step.cost > 0) title += " · option 1 costs " + std::to_string(step.cost);
        return {title, Words(step.label), "sets " + step.flag};
      }
      case Kind::Answer:
        return {"chat answer", "sets " + step.flag};
      case Kind::Splitter:
        return {"branch by flag", "reads " + step.flag};
      case Kind::Place:
        return {"place", step.label};
      case Kind::MiniGame:
        return {"mini-game", step.label};
      case Kind::Scene:
        return {"scene", step.label};
      case Kind::Ads:
        return {"rewarded video", ""};
      case Kind::End:
        return {"coming soon", ""};
    }
    return {};
  }

  void Pill(const StoryBranch& branch, int cost, double cx, double y) {
    const double w = kBoxW * 0.8;
    // The outline values close the stroke attribute themselves and open a second one, whose
    // closing quote is the one written after them. Keep the quotes balanced when changing a
    // colour. A price takes precedence over a missing branch in the outline.
    svg_ << "<rect x=\"" << cx - w / 2 << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << kPillH
         << "\" rx=\"12\" fill=\"" << (branch.missing ? "#ffffff" : "#fffaf2") << "\" stroke=\""
         << (cost > 0         ? "#c99a00\" stroke-width=\"2.5"
             : branch.missing ? "#cc0000\" stroke-dasharray=\"4 3"
                              : "#d99035")
         << "\"/>\n";
    // A splitter's label is built from its flag and is not a text key; Words returns a label
    // unchanged when the lookup gives nothing.
    std::string label = Words(branch.label);
    if (cost > 0) label = "● " + std::to_string(cost) + " coins: " + label;
    // Set last, so it replaces the price text, and it shows the raw key to make the option easy to
    // find in the data.
    if (branch.missing) label = "missing: " + branch.label;
    svg_ << "<text x=\"" << cx << "\" y=\"" << y + 16 << "\" text-anchor=\"middle\" fill=\"#5a3500\">"
         << Escape(Cut(label, 28)) << "</text>\n";
  }

  void Line(double x1, double y1, double x2, double y2, bool dashed = false) {
    svg_ << "<line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2
         << "\" stroke=\"#9a9a9a\" stroke-width=\"1.5\"" << (dashed ? " stroke-dasharray=\"5 3\"" : "") << "/>\n";
  }

  // The words of a key as a player sees them: without the screenplay's
  // speaker opening, a title's lines on one.
  std::string Words(const std::string& key) const {
    // An empty key is not looked up and comes back empty.
    std::string words = key.empty() ? std::string() : text_(key);
    if (words.empty()) return key;
    words = Presentation::SpeakerPrefix::Strip(words);
    // The search resumes at the replaced spot and ends because the replacement holds no line
    // break: "A\nB" becomes "A · B".
    for (size_t at = words.find('\n'); at != std::string::npos; at = words.find('\n', at)) words.replace(at, 1, " · ");
    return words;
  }

  // A reference, not a copy: the function passed in must outlive the drawing.
  const std::function<std::string(const std::string&)>& text_;
  std::ostringstream svg_;
};

// A file that cannot be opened gives an empty string, not an error. Run relies on this for text
// tables that do not exist.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string StoryGraph::Svg(const StoryMap& map, const std::string& title,
                            const std::function<std::string(const std::string&)>& text) {
  Drawing drawing(text);
  double width = kMargin;
  double height = 0;
  std::vector<Size> columns;
  for (const StoryChapter& chapter : map.chapters) {
    columns.push_back(drawing.Column(chapter.steps));
    width += columns.back().w + kChapterGap;
    height = std::max(height, columns.back().h);
  }
  // The last chapter has no gap after it, just the right margin. Two chapters of 210 give 24 + 260
  // + 260 - 26 = 518.
  width += kMargin - kChapterGap;
  // Without chapters the sum would be -2; this keeps room for one box.
  width = std::max(width, 2 * kMargin + kBoxW);
  // Columns start 78 from the top and 118 is added here, which leaves 40 below the longest one.
  height += kTitleH + 2 * kMargin + 24;

  // The head goes before the shapes because SVG paints in document order, and the background must
  // lie under them.
  std::ostringstream head;
  head << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
       << "\" viewBox=\"0 0 " << width << " " << height
       << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n"
       << "<rect width=\"100%\" height=\"100%\" fill=\"#fcfbf8\"/>\n"
       << "<text x=\"" << kMargin << "\" y=\"" << kMargin + 8
       << "\" font-size=\"20\" font-weight=\"bold\" fill=\"#3b3550\">" << Escape(title) << "</text>\n";
  double x = kMargin;
  for (size_t i = 0; i < map.chapters.size(); ++i) {
    const double cx = x + columns[i].w / 2;
    drawing.Out() << "<text x=\"" << cx << "\" y=\"" << kMargin + kTitleH - 6
                  << "\" text-anchor=\"middle\" font-size=\"14\" font-weight=\"bold\" fill=\"#3b3550\">"
                  << Escape(map.chapters[i].name) << "</text>\n";
    drawing.DrawColumn(map.chapters[i].steps, cx, kMargin + kTitleH + 8);
    x += columns[i].w + kChapterGap;
  }
  return head.str() + drawing.Take() + "</svg>\n";
}

int StoryGraph::Run(const Request& request, std::ostream& out, std::ostream& err) {
  const fs::path file = request.content / "Resources" / "CharactersLogic" / (request.character + ".prefab.json");
  // Checked here because ReadFile would turn a missing template into empty text.
  if (!fs::is_regular_file(file)) {
    err << "graph: no story template " << file.string() << "\n";
    return 1;
  }
  std::string why;
  // The data files' own nesting limit (Platform::ParseJsonText).
  const auto json = Platform::JsonText::Parse(ReadFile(file), why, 256);
  if (!json) {
    err << "graph: " << file.string() << ": " << why << "\n";
    return 1;
  }
  // The texts of the base and the character's tables, where they exist.
  Text::SimpleKeyValueDataFile base;
  Text::SimpleKeyValueDataFile own;
  const fs::path text = request.content / "Resources" / "Text";
  base.LoadFromText(ReadFile(text / ("Strings_" + request.language + ".txt")), "Strings_" + request.language);
  own.LoadFromText(ReadFile(text / ("Strings_" + request.character + "_" + request.language + ".txt")),
                   "Strings_" + request.character + "_" + request.language);
  auto words = [&](const std::string& key) {
    // The character's own table wins; an entry that is absent or empty there falls back to the
    // base table.
    std::string found = own.GetString(key, "");
    return found.empty() ? base.GetString(key, "") : found;
  };
  const StoryMap map = StoryMap::Read(*json);
  const std::string svg = Svg(map, request.character + "'s story", words);
  std::ofstream target(request.out, std::ios::binary | std::ios::trunc);
  // The flush brings a failed write to light here; left to the destructor, it would pass
  // unnoticed.
  if (!(target << svg) || !target.flush()) {
    err << "graph: cannot write " << request.out.string() << "\n";
    return 1;
  }
  size_t steps = 0;
  // Steps inside branches are not counted, while those of in-line sequences are, as the reader
  // merges them into the chapter.
  for (const StoryChapter& chapter : map.chapters) steps += chapter.steps.size();
  out << "graph: " << request.out.string() << ": " << map.chapters.size() << " chapters, " << steps
      << " steps at the top level\n";
  return 0;
}

}  // namespace Tools
