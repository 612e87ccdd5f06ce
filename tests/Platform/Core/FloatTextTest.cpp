/*
 * Checks Platform::FloatText in both directions: numbers to text, and text back to numbers through
 * Parse. Raw bit patterns become numbers in FromBits, CheckRandomValues formats them, and ReadBack
 * parses the text, which must give the same bits again. Fixed tables then pin the exact spelling,
 * the accepted grammar, the error codes and how far Parse reads. The last test repeats one
 * conversion each way under a locale with a decimal comma.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "Platform/Core/FloatText.h"

namespace {

namespace FloatText = Platform::FloatText;

// Copies the bits with memcpy because reading them through a pointer of another type would be
// undefined behaviour. A float takes only the low 32 bits.
template <class T>
T FromBits(uint64_t bits) {
  T value;
  if constexpr (sizeof(T) == 4) {
    auto b = static_cast<uint32_t>(bits);
    std::memcpy(&value, &b, 4);
  } else {
    std::memcpy(&value, &bits, 8);
  }
  return value;
}

template <class T>
T ReadBack(const std::string& text) {
  // A start value that stands out, so a Parse that left the output untouched shows up in the
  // caller's comparison.
  T value = 12345;
  auto [end, error] = FloatText::Parse(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(error, std::errc()) << text;
  EXPECT_EQ(end, text.data() + text.size()) << text;
  return value;
}

// Random bit patterns: every finite value must read back bit for bit, and
// where the standard library has its own conversion the texts must match it.
template <class T>
void CheckRandomValues(uint64_t seed) {
  std::mt19937_64 random(seed);
  for (int i = 0; i < 20000; ++i) {
    T value = FromBits<T>(random());
    // A pattern with all exponent bits set is an infinity or a NaN: about one in 2048 for double,
    // one in 256 for float. A NaN need not keep its bits through text.
    if (!std::isfinite(value)) continue;
    std::string text = FloatText::Format(value);
    T back = ReadBack<T>(text);
    // Compares bytes, since 0.0 == -0.0 would hide a lost sign.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof(T)), 0) << text;
#if defined(__cpp_lib_to_chars)
    char expected[64];
    auto result = std::to_chars(expected, expected + sizeof expected, value);
    // to_chars writes no terminating NUL, so the string ends at result.ptr. The number in the
    // message is the loop index, which together with the fixed seed finds the value again.
    ASSERT_EQ(text, std::string(expected, result.ptr)) << "bits " << i;
    auto scientific = std::to_chars(expected, expected + sizeof expected, value, std::chars_format::scientific);
    ASSERT_EQ(FloatText::FormatScientific(value), std::string(expected, scientific.ptr));
#endif
  }
}

TEST(FloatTextTest, RandomDoublesAndFloatsRoundTripAsTheStandardWritesThem) {
  CheckRandomValues<double>(1);
  CheckRandomValues<float>(2);
}

TEST(FloatTextTest, ShortestFormsOfKnownValues) {
  struct Case {
    double value;
    const char* text;
  };
  // The shorter of plain and scientific form wins: 120 beats 1.2e+02, while 1e+22 beats 23 digits.
  // 0.1 + 0.2 is not the double nearest to 0.3, so it needs 17 digits.
  for (const Case& c : {Case{0.3, "0.3"}, Case{0.1 + 0.2, "0.30000000000000004"}, Case{0.0, "0"}, Case{-0.0, "-0"},
                        Case{120, "120"}, Case{1e22, "1e+22"}, Case{1.5e-7, "1.5e-07"}, Case{123456, "123456"},
                        Case{5e-324, "5e-324"}, Case{1.7976931348623157e308, "1.7976931348623157e+308"},
                        Case{std::numeric_limits<double>::infinity(), "inf"}, Case{-0.001, "-0.001"}})
    EXPECT_EQ(FloatText::Format(c.value), c.text);
  // The float overload must be used: widened to double, 0.3f would need many more digits to read
  // back.
  EXPECT_EQ(FloatText::Format(0.3f), "0.3");
  EXPECT_EQ(FloatText::Format(16777216.0f), "16777216");
  EXPECT_EQ(FloatText::Format(1e-45f), "1e-45");
  EXPECT_EQ(FloatText::Format(std::nanf("")), "nan");
  FloatText::Digits d = FloatText::ShortestDigits(0.3);
  EXPECT_EQ(d.digits, "3");
  // Scale 0 puts the decimal point just before the first digit, giving 0.3.
  EXPECT_EQ(d.scale, 0);
}

TEST(FloatTextTest, ParsingFollowsTheGrammarAndReportsWhatItCannotHold) {
  struct Case {
    const char* text;
    std::errc error;
    size_t used;
    double value;
  };
  const double kept = 7;
  // Parse stops at the first character that does not fit: "2.5E-1z" uses 6, and "0x10" reads just
  // the 0. "1e400" is consumed whole although its value is refused, and "0e-400" is an ordinary
  // zero.
  for (const Case& c : {
           Case{"1.5", std::errc(), 3, 1.5},
           Case{"-2e3", std::errc(), 4, -2000},
           Case{".5", std::errc(), 2, 0.5},
           Case{"5.", std::errc(), 2, 5},
           Case{"1e", std::errc(), 1, 1},    // a bare e is not an exponent
           Case{"1e+x", std::errc(), 1, 1},  // nor is e+ without digits
           Case{"2.5E-1z", std::errc(), 6, 0.25},
           Case{"+1", std::errc::invalid_argument, 0, kept},
           Case{" 1", std::errc::invalid_argument, 0, kept},
           Case{"-", std::errc::invalid_argument, 0, kept},
           Case{".", std::errc::invalid_argument, 0, kept},
           Case{"", std::errc::invalid_argument, 0, kept},
           Case{"0x10", std::errc(), 1, 0},
           Case{"1e400", std::errc::result_out_of_range, 5, kept},
           Case{"1e-400", std::errc::result_out_of_range, 6, kept},
           Case{"0e-400", std::errc(), 6, 0},
           Case{"Infinity", std::errc(), 8, std::numeric_limits<double>::infinity()},
           Case{"-inF", std::errc(), 4, -std::numeric_limits<double>::infinity()},
       }) {
    // Starts as kept, so a failing case proves that Parse leaves the output alone.
    double value = kept;
    std::string_view text = c.text;
    auto [end, error] = FloatText::Parse(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(error, c.error) << c.text;
    if (error == std::errc() || error == std::errc::result_out_of_range) {
      EXPECT_EQ(static_cast<size_t>(end - text.data()), c.used) << c.text;
    }
    EXPECT_EQ(value, c.value) << c.text;
  }
  float f = 0;
  // Fits a double but exceeds the largest float, about 3.4e38: the range is that of the output
  // type.
  std::string_view big = "1e39";
  EXPECT_EQ(FloatText::Parse(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
  std::string_view nan = "nan(123)";
  double n = 0;
  EXPECT_EQ(FloatText::Parse(nan.data(), nan.data() + nan.size(), n).ptr, nan.data() + nan.size());
  // A NaN equals nothing, itself included, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(n));
}

// A locale whose decimal point is a comma must change neither direction.
TEST(FloatTextTest, TheLocaleChangesNothing) {
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
    if ((chosen = std::setlocale(LC_NUMERIC, name))) break;
  if (!chosen) GTEST_SKIP() << "no locale with a decimal comma is installed";
  std::string text = FloatText::Format(0.25);
  double back = ReadBack<double>("1.75");
  // The locale belongs to the whole process, so it is put back before later tests run.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(text, "0.25");
  EXPECT_EQ(back, 1.75);
}

}  // namespace
