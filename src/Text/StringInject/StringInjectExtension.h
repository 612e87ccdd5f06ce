#pragma once
// Named placeholders in a text: "Hello {name}!" or "{count:000}". A
// placeholder with a format writes the value as that number format in the
// current culture (the device language); one without writes the value's
// plain text form. Placeholders of other keys stay as they are.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Text/StringInject/InjectValue.h"
#include "Text/StringInject/NumberCulture.h"

namespace Platform {
class Object;
}

namespace Text {

// Key -> value pairs, applied in this order.
using InjectTable = std::vector<std::pair<std::string, InjectValue>>;

class StringInjectExtension {
 public:
  // Replaces every {key} and {key:format}. The key is a pattern fragment
  // (it is not escaped), so keys are best kept to word characters. A key
  // that is not a valid pattern, a format that does not apply or a text that
  // is not UTF-8 is logged and leaves the text unchanged.
  static std::string InjectSingleValue(std::string_view formatString, std::string_view key,
                                       const InjectValue& replacementValue);
  static std::string Inject(std::string_view formatString, const InjectTable& attributes);
  // Any dictionary with text keys (std::map, std::unordered_map...).
  template <class Map>
  requires requires(const Map& m) {
    typename Map::mapped_type;
    {std::string_view(m.begin()->first)};
    InjectValue(m.begin()->second);
  }
  static std::string Inject(std::string_view formatString, const Map& attributes) {
    InjectTable table;
    for (const auto& [key, value] : attributes)
      table.emplace_back(std::string(std::string_view(key)), InjectValue(value));
    return Inject(formatString, table);
  }
  // The registered fields of an object (its data-file fields, by name).
  static std::string Inject(std::string_view formatString, const Platform::Object& object);

  // The plain text form: "" for nothing, "true"/"false", numbers in the
  // general form of `culture`.
  static std::string ToText(const InjectValue& value, const NumberCulture& culture);
  // The value as "{0:format}" writes it in `culture`; none (reason in
  // `error`) when the format does not apply. Texts and truth values ignore
  // the format.
  static std::optional<std::string> FormatValue(const InjectValue& value, std::string_view format,
                                                const NumberCulture& culture, std::string* error = nullptr);
  // The field values of a registered object, for Inject.
  static InjectTable TableOf(const Platform::Object& object);
};

}  // namespace Text
