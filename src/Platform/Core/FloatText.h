#pragma once
// Text forms of floating-point numbers that never depend on the C locale and
// read back bit for bit: the shortest digits that round-trip, written the way
// std::to_chars writes them, and a reader with std::from_chars' grammar. Own
// code rather than the library's: not every standard library we build with
// has the floating-point overloads.
#include <string>
#include <string_view>
#include <system_error>

namespace Platform::FloatText {

// The shortest decimal digits that read back as the value: value =
// 0.digits x 10^scale ("3" and scale 0 for 0.3). For zero, "0" and scale 1.
// Only finite values; the sign is not part of the digits.
struct Digits {
  std::string digits;
  int scale = 0;
};
Digits ShortestDigits(double value);
Digits ShortestDigits(float value);

// The shortest round-trip text, as std::to_chars(value) writes it: plain
// ("0.3", "120", "-0") or scientific ("1e+22", "1.5e-07"), whichever is
// shorter, plain on a tie; "inf", "-inf", "nan", "-nan" otherwise.
std::string Format(double value);
std::string Format(float value);
// Always d.ddde+XX, shortest digits.
std::string FormatScientific(double value);
std::string FormatScientific(float value);

// std::from_chars with the general format: an optional '-', digits with an
// optional '.', an optional exponent; "inf", "infinity", "nan" in any case.
// No leading '+' or blanks. A finite text whose value does not fit (an
// infinity or a zero from non-zero digits) gives result_out_of_range; any
// error leaves value as it was.
struct ParseResult {
  const char* ptr;
  std::errc ec;
};
ParseResult Parse(const char* first, const char* last, double& value);
ParseResult Parse(const char* first, const char* last, float& value);

}  // namespace Platform::FloatText
