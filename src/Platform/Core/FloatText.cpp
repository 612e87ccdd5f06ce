/*
 * Converts floating-point numbers to their shortest round-trip text and back by wrapping the C
 * library's printing and reading. Shortest prints a value with more and more digits until
 * ReadCanonical returns the same value, and Plain and Scientific lay those digits out for the
 * formatters. In the other direction ParseAny checks the grammar itself, copies the accepted
 * characters into a clean string and passes that to ReadCanonical, too. Infinities and NaNs are
 * handled before either path reaches the digits.
 */
#include "Platform/Core/FloatText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Platform::FloatText {

namespace {

// Reads canonical text ("-123.45e-6" with '.') as T, whatever the locale's
// decimal point is: the '.' becomes the locale's own before strtod sees it.
template <class T>
T ReadCanonical(std::string text) {
  // Under a locale that uses a comma, strtod would stop at the '.' and read "1.5" as 1. The
  // locale's point is a string and may be longer than one character.
  const char* point = std::localeconv()->decimal_point;
  if (point && std::strcmp(point, ".") != 0) {
    size_t dot = text.find('.');
    if (dot != std::string::npos) text.replace(dot, 1, point);
  }
  // A float is read with strtof directly, since going through double would round twice and could
  // end on a neighbouring float.
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text.c_str(), nullptr);
  else
    return std::strtod(text.c_str(), nullptr);
}

// Digits "125" with exponent -2 become "1.25e-2", read as 0.0125. There must be at least one
// digit.
template <class T>
T FromDigits(const std::string& digits, int exponent) {
  // d.ddd e exponent
  std::string text;
  text.reserve(digits.size() + 16);
  text.push_back(digits[0]);
  if (digits.size() > 1) {
    text.push_back('.');
    text.append(digits, 1, std::string::npos);
  }
  text.push_back('e');
  text += std::to_string(exponent);
  return ReadCanonical<T>(std::move(text));
}

// Adds delta (+1 or -1) to the last digit, carrying; false when the digits
// would change their count (the neighbour is then not of the same length).
bool Step(std::string& digits, int delta) {
  for (size_t i = digits.size(); i-- > 0;) {
    int d = digits[i] - '0' + delta;
    if (d >= 0 && d <= 9) {
      digits[i] = static_cast<char>('0' + d);
      // "129" plus 1 gives "130", but "100" minus 1 gives "099", which has lost a digit and is
      // refused. The string is changed even on failure, so callers pass a copy.
      return digits[0] != '0';
    }
    digits[i] = delta > 0 ? '0' : '9';
  }
  return false;
}

template <class T>
Digits Shortest(T value) {
  Digits result;
  double v = std::fabs(static_cast<double>(value));
  if (v == 0) {
    result.digits = "0";
    // Scale 1 with one digit makes Plain write a bare "0".
    result.scale = 1;
    return result;
  }
  // 9 significant digits identify every float and 17 every double, so the search ends with a match
  // at the latest there.
  constexpr int kMost = std::is_same_v<T, float> ? 9 : 17;
  T target = static_cast<T>(v);
  char buffer[64];
  for (int precision = 1; precision <= kMost; ++precision) {
    // printf rounds correctly to the nearest number of this many digits; the
    // digits are taken without the decimal point, whatever character it is.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, v);
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
      if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exponent = std::atoi(*p ? p + 1 : p);
    if (FromDigits<T>(digits, exponent) == target) {
      result.digits = digits;
      // printf writes d.ddd while the scale counts from 0.ddd, hence the 1. For 1234.5 the match
      // comes at precision 5 as "1.2345e+03": digits "12345", exponent 3, scale 4.
      result.scale = exponent + 1;
      break;
    }
    // Just above a power of two the nearest candidate can fall outside the
    // narrower lower half of the rounding interval while its neighbour is in.
    bool found = false;
    for (int delta : {1, -1}) {
      // A copy, so the second direction starts from the printed digits again.
      std::string neighbour = digits;
      if (Step(neighbour, delta) && FromDigits<T>(neighbour, exponent) == target) {
        result.digits = neighbour;
        result.scale = exponent + 1;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

std::string Special(double value) {
  // The sign bit is read because comparing a NaN with zero is always false.
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return std::signbit(value) ? "-inf" : "inf";
}

std::string Scientific(bool negative, const Digits& d) {
  std::string text = negative ? "-" : "";
  text.push_back(d.digits[0]);
  if (d.digits.size() > 1) {
    text.push_back('.');
    text.append(d.digits, 1, std::string::npos);
  }
  // Undoes the shift made in Shortest: digits "15" with scale -6 give exponent -7 and "1.5e-07".
  // The exponent is padded to two digits at least.
  int exponent = d.scale - 1;
  text.push_back('e');
  text.push_back(exponent < 0 ? '-' : '+');
  std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 2) text.push_back('0');
  return text + magnitude;
}

std::string Plain(bool negative, const Digits& d) {
  std::string text = negative ? "-" : "";
  int count = static_cast<int>(d.digits.size());
  // The scale says where the point falls: "3" with scale -2 gives "0.003", "12" with scale 3 gives
  // "120", and "12345" with scale 4 gives "1234.5".
  if (d.scale <= 0) {
    text += "0.";
    text.append(static_cast<size_t>(-d.scale), '0');
    text += d.digits;
  } else if (d.scale >= count) {
    text += d.digits;
    text.append(static_cast<size_t>(d.scale - count), '0');
  } else {
    text.append(d.digits, 0, static_cast<size_t>(d.scale));
    text.push_back('.');
    text.append(d.digits, static_cast<size_t>(d.scale), std::string::npos);
  }
  return text;
}

template <class T>
std::string FormatAny(T value) {
  // Must come first, as the printed form of an infinity or NaN holds no digits for Shortest to
  // collect.
  if (!std::isfinite(value)) return Special(value);
  Digits d = Shortest(value);
  bool negative = std::signbit(value);
  std::string plain = Plain(negative, d);
  std::string scientific = Scientific(negative, d);
  // 10000 stays plain because "1e+04" is just as long, while 100000 becomes "1e+05", one character
  // shorter.
  if (plain.size() > scientific.size()) return scientific;
  // A whole number wider than its shortest digits is written with its exact
  // digits, as the standard's plain form does (5088143117563430912, not
  // ...431000). Plain wins only up to 22 digits, well inside 128 bits.
  if (d.scale > static_cast<int>(d.digits.size())) {
    auto exact = static_cast<unsigned __int128>(std::fabs(static_cast<long double>(value)));
    std::string digits;
    while (exact > 0) {
      // The remainder yields the last digit first, so each one goes in at the front. Zero never
      // gets here, since its scale equals its digit count.
      digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(exact % 10)));
      exact /= 10;
    }
    return (negative ? "-" : "") + digits;
  }
  return plain;
}

template <class T>
std::string FormatScientificAny(T value) {
  if (!std::isfinite(value)) return Special(value);
  // The sign is taken from the value itself because Shortest drops it; zero comes out as "0e+00"
  // and negative zero as "-0e+00".
  return Scientific(std::signbit(value), Shortest(value));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with word, ignoring case.
bool StartsWith(const char* p, const char* last, std::string_view word) {
  // The length test keeps the loop from reading past last. Only the text is lowered, so word must
  // be given in lower case.
  if (static_cast<size_t>(last - p) < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(p[i]) != word[i]) return false;
  return true;
}

template <class T>
ParseResult ParseAny(const char* first, const char* last, T& value) {
  const char* p = first;
  bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (StartsWith(p, last, "inf")) {
    // An incomplete "infinit" still counts as "inf", with ptr left after the third letter.
    p += StartsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWith(p, last, "nan")) {
    p += 3;
    // nan(n-char-sequence), when the parenthesis closes.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      // Without the closing parenthesis only "nan" is consumed, and ptr stays on the '('.
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  // The number is rebuilt in a string of its own, because the input ends at last and need not be
  // null-terminated as strtod requires.
  std::string text = negative ? "-" : "";
  bool anyDigit = false, nonZero = false;
  while (p != last && IsDigit(*p)) {
    anyDigit = true;
    nonZero = nonZero || *p != '0';
    text.push_back(*p++);
  }
  if (p != last && *p == '.') {
    const char* q = p + 1;
    std::string fraction;
    while (q != last && IsDigit(*q)) {
      nonZero = nonZero || *q != '0';
      fraction.push_back(*q++);
    }
    // A point needs a digit on at least one side: "5." and ".5" are taken whole, a lone "." is not
    // a number.
    if (anyDigit || !fraction.empty()) {
      anyDigit = true;
      text += "." + fraction;
      p = q;
    }
  }
  // ptr goes back to first, even when a '-' was already passed.
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    std::string exponent = "e";
    if (q != last && (*q == '+' || *q == '-')) exponent.push_back(*q++);
    // An exponent counts only with a digit in it: for "1e+" the value is 1 and ptr stays on the
    // 'e'.
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) exponent.push_back(*q++);
      text += exponent;
      p = q;
    }
  }
  if (text.front() == '.' || (text.size() > 1 && text[0] == '-' && text[1] == '.')) text.insert(text.find('.'), "0");
  T parsed = ReadCanonical<T>(std::move(text));
  // An infinity can only mean overflow here, since "inf" returned earlier. nonZero tells "1e-400",
  // which underflows to zero, from "0e5", which really is zero. ptr still moves past the number.
  if (std::isinf(parsed) || (parsed == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = parsed;
  return {p, std::errc()};
}

}  // namespace

Digits ShortestDigits(double value) { return Shortest(value); }
// Kept apart from double because the precision decides the length: 0.1f gives "1", but widened to
// double it would need "10000000149011612".
Digits ShortestDigits(float value) { return Shortest(value); }
std::string Format(double value) { return FormatAny(value); }
std::string Format(float value) { return FormatAny(value); }
std::string FormatScientific(double value) { return FormatScientificAny(value); }
std::string FormatScientific(float value) { return FormatScientificAny(value); }
ParseResult Parse(const char* first, const char* last, double& value) { return ParseAny(first, last, value); }
ParseResult Parse(const char* first, const char* last, float& value) { return ParseAny(first, last, value); }

}  // namespace Platform::FloatText
