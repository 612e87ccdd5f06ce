/*
 * Checks how text is measured, wrapped into lines and placed in its box, using real fonts. Most
 * tests create labels on the fixture's canvas and read preferred sizes or LayoutLines, and the
 * last one asks FontCache directly for a font that cannot be opened. Since glyph widths depend on
 * the font, expectations are mostly relations and bounds instead of fixed pixel counts.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Log.h"
#include "Platform/UI/FontCache.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestSupport.h"
#include "Platform/UI/Utf8.h"

namespace UITests {
namespace {

using namespace Platform;

class TextTest : public UITest {
 protected:
  Text* Label(const std::string& text, Vector2 size = {1000, 200}) {
    Text* t = Make<Text>("Label", canvas, {540, 960}, size);
    t->SetText(text);
    return t;
  }
  // A line can consist of several styled runs, so its text has to be put together before it can be
  // compared.
  static std::string Joined(const TextLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += r.text;
    return s;
  }
  // Initialised after the UITest base has been constructed, so Label can use it in every test.
  GameObject* canvas = MakeCanvas("Canvas");
};

TEST_F(TextTest, PreferredWidthMeasuresWithTheRealFont) {
  float hi = Label("Hi")->preferredWidth();
  float hiThere = Label("Hi there")->preferredWidth();
  EXPECT_GT(hi, 0);
  EXPECT_GT(hiThere, hi);

  // Cyrillic takes real glyph widths, per character, not per byte.
  float privet = Label("Привет")->preferredWidth();
  float pr = Label("Пр")->preferredWidth();
  EXPECT_GT(pr, 0);
  // Six letters against two should measure about three times as wide. The bounds of two and four
  // leave room for letters of unequal width.
  EXPECT_GT(privet, pr * 2);
  EXPECT_LT(privet, pr * 4);

  // Style and size change the measure; tags themselves take no room.
  Text* plain = Label("Word");
  Text* bold = Label("<b>Word</b>");
  Text* big = Label("<size=80>Word</size>");
  EXPECT_GT(bold->preferredWidth(), plain->preferredWidth());
  // Size 80 is twice the default of 40. The tolerance of a tenth allows for glyph widths that do
  // not scale exactly.
  EXPECT_NEAR(big->preferredWidth(), plain->preferredWidth() * 2, plain->preferredWidth() * 0.1);
  Text* literal = Label("<b>Word</b>");
  literal->SetRichText(false);
  EXPECT_GT(literal->preferredWidth(), bold->preferredWidth());

  // Only hard breaks count for the width.
  EXPECT_NEAR(Label("Hi there\nHi")->preferredWidth(), hiThere, 0.5f);
}

TEST_F(TextTest, WrapsByWordsAndSplitsOverlongWordsOnCharacterBoundaries) {
  Text* t = Label("The quick brown fox jumps over the lazy dog", {300, 100});
  const auto& lines = t->LayoutLines();
  ASSERT_GT(lines.size(), 1u);
  std::string rebuilt;
  for (const TextLine& line : lines) {
    EXPECT_LE(line.width, 300);
    std::string s = Joined(line);
    // The space at a break belongs to neither line, which is why joining the lines with single
    // spaces restores the sentence.
    EXPECT_NE(s.front(), ' ');
    EXPECT_NE(s.back(), ' ');
    rebuilt += (rebuilt.empty() ? "" : " ") + s;
  }
  EXPECT_EQ(rebuilt, "The quick brown fox jumps over the lazy dog");
  float skip = FontCache::LineSkip(FontCache::Get().Open(t->fontFile(), "", 40, false, false));
  EXPECT_FLOAT_EQ(t->preferredHeight(), skip * static_cast<float>(lines.size()));

  // One word wider than the line: broken between characters, never inside
  // a UTF-8 sequence.
  Text* longWord = Label("Достопримечательность", {120, 100});
  const auto& parts = longWord->LayoutLines();
  ASSERT_GT(parts.size(), 2u);
  std::string joined;
  for (const TextLine& line : parts) {
    std::string s = Joined(line);
    // Clean returns its input unchanged when the UTF-8 is valid, so a character cut in half would
    // show up here as a difference.
    EXPECT_EQ(Utf8::Clean(s, false), s);
    EXPECT_LE(line.width, 120);
    // Joined without a separator, because splitting a word drops nothing between its parts.
    joined += s;
  }
  EXPECT_EQ(joined, "Достопримечательность");

  // Hard breaks, empty lines included; no wrapping with Overflow.
  EXPECT_EQ(Label("a\n\nb")->LayoutLines().size(), 3u);
  Text* overflow = Label("The quick brown fox jumps over the lazy dog", {300, 100});
  overflow->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(overflow->LayoutLines().size(), 1u);
  EXPECT_GT(overflow->LayoutLines()[0].width, 300);
}

TEST_F(TextTest, LinesArePlacedByAlignment) {
  Text* t = Label("Hi", {400, 300});
  t->SetAlignment(TextAnchor::MiddleCenter);
  const TextLine& line = t->LayoutLines().at(0);
  EXPECT_NEAR(line.x, (400 - line.width) / 2, 0.01f);
  // Line positions are measured from the top of the box downwards, unlike world space. For
  // LowerRight, y plus the height therefore reaches 300.
  EXPECT_NEAR(line.y, (300 - line.height) / 2, 0.01f);
  t->SetAlignment(TextAnchor::LowerRight);
  const TextLine& lower = t->LayoutLines().at(0);
  EXPECT_NEAR(lower.x + lower.width, 400, 0.01f);
  EXPECT_NEAR(lower.y + lower.height, 300, 0.01f);
}

TEST_F(TextTest, UnopenableFontFallsBackToTheDefaultFace) {
  LogCapture log;
  FontCache& fonts = FontCache::Get();
  TTF_Font* f = fonts.Open("/nonexistent/Missing.ttf", "", 40, false, false);
  ASSERT_NE(f, nullptr);
  EXPECT_GT(FontCache::Width(f, "abc"), 0);
  fonts.Open("/nonexistent/Missing.ttf", "", 20, false, false);
  // The same missing path is opened at two sizes but is reported once, so the error is tied to the
  // file and not to each size.
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("/nonexistent/Missing.ttf", LogLevel::Error));
}

}  // namespace
}  // namespace UITests
