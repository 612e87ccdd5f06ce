/*
 * Checks how marked-up text is split into styled runs, and how the same text reads with its tags
 * removed. Each table row goes through both Parse and PlainText, so the two must agree on which
 * tags are valid and which are shown as written. A tag takes effect only with a valid value and a
 * matching close, and otherwise stays in the text.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Platform/UI/RichText.h"

namespace {

using Platform::Color;
using Platform::RichText;
using Platform::TextRun;

// The defaults mirror what Parse yields for an empty style: size 40, neither bold nor italic. An
// unset colour means that no tag chose one, which is different from white.
TextRun Styled(std::string text, std::optional<Color> color = std::nullopt, int size = 40, bool bold = false,
               bool italic = false) {
  return {std::move(text), color, size, bold, italic};
}

struct RichCase {
  const char* input;
  std::vector<TextRun> runs;
  const char* plain;
};

const Color kRed{1, 0, 0, 1};
const Color kTeal{0, 128 / 255.0f, 128 / 255.0f, 1};

TEST(RichText, ParsesTagsAndShowsMalformedOnesLiterally) {
  // Neighbouring text with equal style forms one run, so the nested bold row gives a single "abc".
  // An inner tag changes just its own property: "big" keeps the red from outside. The eight-digit
  // colour ends in alpha, 0x80 = 128 / 255, while five digits are rejected.
  const RichCase cases[] = {
      {"plain", {Styled("plain")}, "plain"},
      {"", {}, ""},
      {"a<b>b</b>c", {Styled("a"), Styled("b", {}, 40, true), Styled("c")}, "abc"},
      {"<color=red>r<size=60>big</size></color>!", {Styled("r", kRed), Styled("big", kRed, 60), Styled("!")}, "rbig!"},
      {"<color=#00FF0080>g</color>", {Styled("g", Color{0, 1, 0, 128 / 255.0f})}, "g"},
      {"<color=\"teal\">t</color>", {Styled("t", kTeal)}, "t"},
      {"<color=red>Привет</color>", {Styled("Привет", kRed)}, "Привет"},
      {"<b>a<b>b</b>c</b>", {Styled("abc", {}, 40, true)}, "abc"},
      {"<i>x</i>", {Styled("x", {}, 40, false, true)}, "x"},
      // Malformed: shown as written.
      {"<b>open", {Styled("<b>open")}, "<b>open"},
      {"close</b>", {Styled("close</b>")}, "close</b>"},
      {"<color=notacolor>x</color>", {Styled("<color=notacolor>x</color>")}, "<color=notacolor>x</color>"},
      {"<color=#12345>x</color>", {Styled("<color=#12345>x</color>")}, "<color=#12345>x</color>"},
      {"<size=abc>x</size>", {Styled("<size=abc>x</size>")}, "<size=abc>x</size>"},
      {"<size=0>x</size>", {Styled("<size=0>x</size>")}, "<size=0>x</size>"},
      {"<unknown>x</unknown>", {Styled("<unknown>x</unknown>")}, "<unknown>x</unknown>"},
      {"a < b > c", {Styled("a < b > c")}, "a < b > c"},
      {"<<b>x</b>", {Styled("<"), Styled("x", {}, 40, true)}, "<x"},
      {"<color=red", {Styled("<color=red")}, "<color=red"},
      // Crossed nesting: the inner pair counts, the outer open stays literal.
      {"<b><i>x</b></i>", {Styled("<b>"), Styled("x</b>", {}, 40, false, true)}, "<b>x</b>"},
  };
  for (const RichCase& c : cases) {
    EXPECT_EQ(RichText::Parse(c.input, {}), c.runs) << c.input;
    EXPECT_EQ(RichText::PlainText(c.input), c.plain) << c.input;
  }
}

TEST(RichText, BaseStyleAppliesUnderTheTags) {
  RichText::Style base;
  base.fontSize = 30;
  base.bold = true;
  EXPECT_EQ(RichText::Parse("a<size=50>b</size>", base),
            (std::vector<TextRun>{Styled("a", {}, 30, true), Styled("b", {}, 50, true)}));
}

}  // namespace
