#pragma once
// How numbers are written in one culture: separators, signs, symbols and the
// placement patterns of percent and currency. The invariant culture is the
// fixed form; the current culture follows the device's language.
#include <string>
#include <string_view>

namespace Text {

struct NumberCulture {
  std::string name;  // "" for the invariant culture, else a two-letter code
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\u2030";
  std::string currencySymbol = "\u00A4";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  // Where the number (n), the sign (-) and the symbol go, with "{n}", "{-}"
  // and "{s}" in the pattern texts.
  std::string percentPositivePattern = "{n} {s}";
  std::string percentNegativePattern = "{-}{n} {s}";
  std::string currencyPositivePattern = "{s}{n}";
  std::string currencyNegativePattern = "({s}{n})";
  int numberDecimalDigits = 2;
  int percentDecimalDigits = 2;
  int currencyDecimalDigits = 2;

  static const NumberCulture& Invariant();
  // The culture of a device language given by its English name ("Russian");
  // the invariant culture for languages without an entry.
  static const NumberCulture& ForLanguage(std::string_view englishName);
  // The culture of the device's language in this run.
  static const NumberCulture& Current();
};

}  // namespace Text
