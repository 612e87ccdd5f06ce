/*
 * Checks how values are put into texts with placeholders such as {name} or {n:000}. The key is
 * built into a pattern, each match is replaced by the value, and the part after the colon goes to
 * the number formatter together with the culture of the device's language. Tables and objects with
 * named fields repeat that step for each key on the result so far. When a format, a key or the
 * text itself cannot be used, the placeholder stays in the text and an error is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>

#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Text/StringInject/NumberFormatter.h"
#include "Text/StringInject/StringInjectExtension.h"
#include "Text/TextPrintingAnimator.h"
#include "TextTestSupport.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Text::InjectValue;
using Text::NumberCulture;
using Text::StringInjectExtension;

namespace {
// The no-break space, used by the Russian culture between groups of digits and before a percent or
// currency sign. An ordinary space in an expected text would not match.
const std::string kNbsp = "\u00A0";

// Formats without touching the device's language. A format that does not apply gives no value and
// shows up as "<refused>", which no expected text contains.
std::string Invariant(const InjectValue& v, std::string_view format) {
  return StringInjectExtension::FormatValue(v, format, NumberCulture::Invariant()).value_or("<refused>");
}
std::string Russian(const InjectValue& v, std::string_view format) {
  return StringInjectExtension::FormatValue(v, format, NumberCulture::ForLanguage("Russian")).value_or("<refused>");
}
}  // namespace

// A format matters only to numbers: a text or a boolean ignores it, and a null value becomes empty
// text. A placeholder with another name is left as written, and one call replaces all that match,
// each with its own format.
TEST(StringInject, WorkedExamples) {
  TextTest::TextRun run;
  Platform::SystemInfo::SetLanguage("English");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("Hello {name}!", "name", "Ann"), "Hello Ann!");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n:000}", "n", 7), "007");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("Hello {other}!", "name", "Ann"), "Hello {other}!");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n} and {n:00} and {n}", "n", 5), "5 and 05 and 5");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("[{n}]", "n", nullptr), "[]");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("[{n:000}]", "n", "text"), "[text]");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{ok} {ok:0}", "ok", true), "true true");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{имя}, привет", "имя", "Аня"), "Аня, привет");
}

TEST(StringInject, FormatsFollowTheDeviceCulture) {
  TextTest::TextRun run;
  Platform::SystemInfo::SetLanguage("Russian");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n:0.0} / {n}", "n", 1.5), "1,5 / 1,5");
  // Russian groups 1234567 as 1 234 567 with no-break spaces, where the English form would use
  // commas.
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n:N0}", "n", 1234567), "1" + kNbsp + "234" + kNbsp + "567");
  Platform::SystemInfo::SetLanguage("English");
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n:0.0} / {n}", "n", 1.5), "1.5 / 1.5");
  Platform::SystemInfo::SetLanguage("Klingon");  // no culture of its own: the invariant form
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n:N1}", "n", 1234.5), "1,234.5");
}

// Each row is formatted twice, with the invariant and the Russian culture, which differ in decimal
// sign, grouping, and percent and currency signs. Custom patterns come first, standard one-letter
// formats after them.
TEST(StringInject, NumberFormats) {
  // NaN takes no part in the pattern: "0.00" is ignored and the culture's own word is given.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In a custom pattern, % multiplies by 100, so 0.086 becomes 8.6%, and two commas after the last
  // digit divide by a million, so 1234567890 becomes 1,235. Sections split by ";" serve positive,
  // negative and zero. A value is rounded before the zero section is chosen: -0.001 with two
  // decimals counts as zero.
  struct Case {
    InjectValue value;
    const char* format;
    std::string invariant;
    std::string russian;  // "" when the same as the invariant form
  } cases[] = {
      // Custom patterns.
      {7, "000", "007", ""},
      {1234.5678, "0.00", "1234.57", "1234,57"},
      {1234567.891, "#,##0.00", "1,234,567.89", "1" + kNbsp + "234" + kNbsp + "567,89"},
      {0.5, "#.##", ".5", ",5"},
      {5, "#.##", "5", ""},
      {5, "0.0#", "5.0", "5,0"},
      {0, "#", "", ""},
      {0, "0.0", "0.0", "0,0"},
      {123, "0", "123", ""},
      {1234567890, "#,##0,,", "1,235", "1" + kNbsp + "235"},
      {0.086, "#0.##%", "8.6%", "8,6%"},
      {0.0025, "0.0\u2030", "2.5\u2030", "2,5\u2030"},
      {86000, "0.###E+0", "8.6E+4", "8,6E+4"},
      {86000, "0.###E+000", "8.6E+004", "8,6E+004"},
      {86000, "0.###E-000", "8.6E004", "8,6E004"},
      {0.00012, "0.0e+00", "1.2e-04", "1,2e-04"},
      {1234567890LL, "(###) ###-####", "(123) 456-7890", ""},
      {-1234, "#,##0.00;(#,##0.00)", "(1,234.00)", "(1" + kNbsp + "234,00)"},
      {0, "##;(##);zero", "zero", ""},
      {-0.001, "0.00;(0.00);zero", "zero", ""},  // rounds to zero: the zero section
      {-5, "0", "-5", ""},
      {-5, "0;;zero", "-5", ""},         // empty negative section: the first one with a sign
      {-0.001, "0.00", "0.00", "0,00"},  // no sign on a zero result
      {2.675, "0.00", "2.68", "2,68"},   // halves round away from zero
      {5, "'#'0", "#5", ""},
      {5, "\\#0 \"pcs.\"", "#5 pcs.", ""},
      {7, "F2x", "F2x", ""},  // no placeholder: only the literal text
      // Standard formats.
      {1234.5678, "N2", "1,234.57", "1" + kNbsp + "234,57"},
      {1234, "N0", "1,234", "1" + kNbsp + "234"},
      {-1234.5, "N1", "-1,234.5", "-1" + kNbsp + "234,5"},
      {1234.5678, "F", "1234.57", "1234,57"},
      {1234.5678, "F0", "1235", ""},
      {1234, "f1", "1234.0", "1234,0"},
      {7, "D3", "007", ""},
      {-7, "D3", "-007", ""},
      {255, "X", "FF", ""},
      {255, "x4", "00ff", ""},
      {0.125, "P1", "12.5 %", "12,5" + kNbsp + "%"},
      {12345.6789, "E", "1.234568E+004", "1,234568E+004"},
      {12345.6789, "e2", "1.23e+004", "1,23e+004"},
      {12345.6789, "G", "12345.6789", "12345,6789"},
      {12345.6789, "G4", "1.235E+04", "1,235E+04"},
      {0.0001, "G", "0.0001", "0,0001"},
      {0.00001, "G", "1E-05", ""},
      {1234.5, "C", "\u00A41,234.50", "1" + kNbsp + "234,50" + kNbsp + "\u20BD"},
      {-1234.5, "C", "(\u00A41,234.50)", "-1" + kNbsp + "234,50" + kNbsp + "\u20BD"},
      {0.1 + 0.2, "R", "0.30000000000000004", "0,30000000000000004"},
      {1e15, "", "1E+15", ""},
      {0.1f, "", "0.1", "0,1"},
      {nan, "0.00", "NaN", "\u043D\u0435\u00A0\u0447\u0438\u0441\u043B\u043E"},
      {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808", ""},
      {std::numeric_limits<uint64_t>::max(), "N0", "18,446,744,073,709,551,615",
       "18" + kNbsp + "446" + kNbsp + "744" + kNbsp + "073" + kNbsp + "709" + kNbsp + "551" + kNbsp + "615"},
  };
  // Rounding works on the decimal digits of the value: 2.675 gives 2.68, although the nearest
  // double lies slightly below 2.675. In the same way 0.1f prints as 0.1 and not with the extra
  // digits it would have as a double.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    SCOPED_TRACE(c.invariant);
    // The largest uint64_t and the smallest int64_t must come out digit for digit. Passing them
    // through a double on the way would change their last digits.
    EXPECT_EQ(Invariant(c.value, c.format), c.invariant);
    EXPECT_EQ(Russian(c.value, c.format), c.russian.empty() ? c.invariant : c.russian);
  }
}

// D and X are for whole numbers, so 1.5 is refused; Q and K3 are no known formats. The precision
// limit is 100: formatting 1 gives one digit, the point and 100 zeros, 102 characters in all.
TEST(StringInject, FormatsThatDoNotApplyLeaveThePlaceholder) {
  TextTest::TextRun run;
  Platform::SystemInfo::SetLanguage("English");
  for (const char* format : {"D", "X2", "Q", "K3"}) {
    SCOPED_TRACE(format);
    std::string error;
    EXPECT_FALSE(Text::NumberFormatter::Format(1.5, format, NumberCulture::Invariant(), &error));
    EXPECT_FALSE(error.empty());
  }
  LogCapture log;
  // The refusal concerns one placeholder, not the text: {n:D} stays as written while {n:0.0}
  // beside it is still filled in.
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n:D} or {n:0.0}", "n", 1.5), "{n:D} or 1.5");
  EXPECT_TRUE(log.Contains("{n:D}", LogLevel::Error)) << log.Dump();
  // A precision is capped, so a format cannot make a huge text.
  EXPECT_EQ(Invariant(1, "F999999999").size(), 102u);
}

TEST(StringInject, TheKeyIsAPatternFragment) {
  TextTest::TextRun run;
  // The key goes into the pattern unescaped, so "n|m" means either name. Keys with characters
  // special to patterns therefore match by their pattern meaning, not letter by letter.
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{n} {m} {x}", "n|m", 1), "1 1 {x}");
  LogCapture log;
  // An open bracket alone makes the pattern invalid, so the text is returned unchanged even though
  // {(} stands in it literally.
  EXPECT_EQ(StringInjectExtension::InjectSingleValue("{(} stays", "(", 1), "{(} stays");
  EXPECT_TRUE(log.Contains("does not make a valid placeholder pattern", LogLevel::Error)) << log.Dump();
}

TEST(StringInject, InvalidUtf8TextIsLeftAlone) {
  TextTest::TextRun run;
  LogCapture log;
  std::string bad = "{n} caf\xC3";
  // The broken byte is at the end, yet the valid {n} before it is not replaced either: the text is
  // taken as a whole or not at all.
  EXPECT_EQ(StringInjectExtension::InjectSingleValue(bad, "n", 1), bad);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
}

// Order decides the result. With a first, {a} becomes {b} and then x; with b first, there is no
// {b} yet, and the one that a brings in later is left standing.
TEST(StringInject, TablesApplyTheirKeysInOrder) {
  TextTest::TextRun run;
  Platform::SystemInfo::SetLanguage("English");
  // Each key is applied to the result of the one before.
  EXPECT_EQ(StringInjectExtension::Inject("{a}", Text::InjectTable{{"a", "{b}"}, {"b", "x"}}), "x");
  EXPECT_EQ(StringInjectExtension::Inject("{a}", Text::InjectTable{{"b", "x"}, {"a", "{b}"}}), "{b}");
  // The keys of any map serve as placeholder names. Here the two do not affect each other, so the
  // map's sorted order makes no difference.
  EXPECT_EQ(StringInjectExtension::Inject("{coins:N0} coins, {keys} keys",
                                          std::map<std::string, int>{{"coins", 12500}, {"keys", 3}}),
            "12,500 coins, 3 keys");
  // An unordered map promises no order, so the check uses a single key.
  EXPECT_EQ(StringInjectExtension::Inject("{name}", std::unordered_map<std::string, std::string>{{"name", "Ann"}}),
            "Ann");
  EXPECT_EQ(StringInjectExtension::Inject("unchanged", Text::InjectTable{}), "unchanged");
}

// A component can stand in for a table: the placeholders keyID and time are filled from its fields
// of those names, with formats working as usual.
TEST(StringInject, ObjectFieldsByName) {
  TextTest::TextRun run;
  Platform::SystemInfo::SetLanguage("English");
  auto* go = Platform::GameObject::Create("Waiting");
  // Switched off before the component is added, so the animator does not start printing during the
  // test.
  go->SetActive(false);  // only its fields are wanted here
  auto* animator = go->AddComponent<Text::TextPrintingAnimator>();
  animator->SetKeyID("WAIT");
  animator->SetTime(0.25f);
  EXPECT_EQ(StringInjectExtension::Inject("{keyID} every {time:0.00} s", *animator), "WAIT every 0.25 s");
}
