#pragma once
// Numbers as text under a format: the standard one-letter formats (C, D, E,
// F, G, N, P, R, X, each with an optional precision) and custom patterns of
// digit placeholders ("000", "#,##0.00", "0.#%", "0.00E+0", sections split
// by ";", quoted literals). The full list is in docs/string-tables.md.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Text/StringInject/NumberCulture.h"

namespace Text {

class NumberFormatter {
 public:
  // None, with the reason in `error`, when `format` does not apply (an
  // unknown standard letter, D or X for a fraction, a brace in the format).
  // An empty format is the general form.
  static std::optional<std::string> Format(int64_t value, std::string_view format, const NumberCulture& culture,
                                           std::string* error = nullptr);
  static std::optional<std::string> Format(uint64_t value, std::string_view format, const NumberCulture& culture,
                                           std::string* error = nullptr);
  static std::optional<std::string> Format(double value, std::string_view format, const NumberCulture& culture,
                                           std::string* error = nullptr);
  static std::optional<std::string> Format(float value, std::string_view format, const NumberCulture& culture,
                                           std::string* error = nullptr);
};

}  // namespace Text
