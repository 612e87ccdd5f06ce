/*
 * Fills {key} and {key:format} placeholders by searching a text with a pattern built from the key,
 * then swapping each placeholder found for the value's text. Inject runs that once per table
 * entry, each run working on the result of the one before, so the order of the table can matter.
 * Objects take the same path: TableOf turns their fields into JSON and then into InjectValue
 * entries. No state is kept between calls. A bad pattern or a failed search leaves the whole text
 * as it was, a format that does not apply leaves its placeholder.
 */
#include "Text/StringInject/StringInjectExtension.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Reflection/Contexts.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Text/Regex.h"
#include "Text/StringInject/NumberFormatter.h"

namespace Text {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty `from` would match at every position.
  if (from.empty()) return;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Skips past the inserted text, so a replacement that contains `from` is not matched again and
    // the loop ends.
    at += to.size();
  }
}

// References are not values a text can show: they read as nothing.
class ValueWriteContext final : public Platform::WriteContext {
 public:
  Platform::Json ReferenceTo(const Platform::Object*) override { return nullptr; }
};

// The order of the tests matters: is_number_integer is also true for unsigned numbers, so the
// unsigned test comes first and values above the int64_t range survive. Null becomes the empty
// value, which ToText writes as nothing.
InjectValue FromJson(const Platform::Json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_unsigned()) return j.get<uint64_t>();
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number_float()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  // Arrays and objects are shown as one line of JSON. Bytes that are not UTF-8 are replaced, where
  // the default handler would throw.
  return j.dump(-1, ' ', false, Platform::Json::error_handler_t::replace);
}

}  // namespace

std::string StringInjectExtension::ToText(const InjectValue& value, const NumberCulture& culture) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return {};
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, std::string>)
          return v;
        else
          return NumberFormatter::Format(v, "", culture).value_or(std::string());
      },
      value.storage());
}

std::optional<std::string> StringInjectExtension::FormatValue(const InjectValue& value, std::string_view format,
                                                              const NumberCulture& culture, std::string* error) {
  // Only numbers have formats; anything else is written as its plain text.
  return std::visit(
      [&](const auto& v) -> std::optional<std::string> {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate> || std::is_same_v<V, bool> || std::is_same_v<V, std::string>)
          return ToText(value, culture);
        else
          return NumberFormatter::Format(v, format, culture, error);
      },
      value.storage());
}

std::string StringInjectExtension::InjectSingleValue(std::string_view formatString, std::string_view key,
                                                     const InjectValue& replacementValue) {
  // For the key "count" the first group is the key and the second the format: "{count}" leaves the
  // second unset, "{count:000}" puts "000" in it.
  std::string pattern = "{(" + std::string(key) + ")(?:}|(?::(.[^}]*)}))";
  std::string error;
  auto regex = Regex::Compile(pattern, &error);
  if (!regex) {
    Platform::Log::Error("StringInjectExtension: the key \"{0}\" does not make a valid placeholder pattern ({1})", key,
                         error);
    return std::string(formatString);
  }
  struct Found {
    std::string text;
    std::optional<std::string> format;
  };
  // All placeholders are collected before any is replaced, so the positions in `match` keep
  // pointing into an unchanged text.
  std::vector<Found> found;
  Regex::Match match;
  size_t at = 0;
  bool checked = false;
  while (at <= formatString.size()) {
    Regex::Result r = regex->Search(formatString, at, match, checked);
    if (r == Regex::Result::NoMatch) break;
    if (r != Regex::Result::Match) {
      Platform::Log::Error("StringInjectExtension: cannot fill the placeholder key {0} in a text: {1}", key,
                           regex->LastError());
      return std::string(formatString);
    }
    checked = true;
    Found f{std::string(match.whole), std::nullopt};
    if (match.groups.size() > 1 && match.groups[1] && !match.groups[1]->empty())
      f.format = std::string(*match.groups[1]);
    found.push_back(std::move(f));
    // A match is never empty here (it needs both braces), but stay safe.
    at = match.end > match.start ? match.end : match.end + 1;
  }
  std::string result(formatString);
  if (found.empty()) return result;
  const NumberCulture& culture = NumberCulture::Current();
  for (const Found& f : found) {
    std::string replacement;
    if (!f.format) {
      replacement = ToText(replacementValue, culture);
    } else {
      std::string why;
      std::optional<std::string> formatted = FormatValue(replacementValue, *f.format, culture, &why);
      if (!formatted) {
        Platform::Log::Error("StringInjectExtension: placeholder {0} has a format that does not apply: {1}", f.text,
                             why);
        // Only this placeholder stays as written; others of the same key with another format, or
        // none, are still filled.
        continue;
      }
      replacement = std::move(*formatted);
    }
    // Replaces by text, not by position: when "{name}" occurs twice, the first pass fills both
    // places.
    ReplaceAll(result, f.text, replacement);
  }
  return result;
}

std::string StringInjectExtension::Inject(std::string_view formatString, const InjectTable& attributes) {
  std::string result(formatString);
  // A value that itself contains "{city}" is filled in when the key city comes later in the table,
  // and keeps it as text when city came earlier.
  for (const auto& [key, value] : attributes) result = InjectSingleValue(result, key, value);
  return result;
}

InjectTable StringInjectExtension::TableOf(const Platform::Object& object) {
  InjectTable table;
  ValueWriteContext context;
  // Each value passes through the field's own writer; the context writes references as null.
  for (const Platform::FieldInfo* field : object.GetType().Fields())
    table.emplace_back(field->name, FromJson(field->write(object, context)));
  return table;
}

std::string StringInjectExtension::Inject(std::string_view formatString, const Platform::Object& object) {
  return Inject(formatString, TableOf(object));
}

}  // namespace Text
