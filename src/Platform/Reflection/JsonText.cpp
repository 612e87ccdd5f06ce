#include "Platform/Reflection/JsonText.h"

#include <cstring>
#include <exception>

namespace Platform {

namespace {

// The DOM builder with a nesting limit in front of it. Returning false from
// any event stops the parse at once.
class LimitedDomBuilder {
 public:
  LimitedDomBuilder(Json& root, int maxDepth) : dom_(root, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) { return dom_.number_float(value, text); }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool start_object(std::size_t size) { return Enter() && dom_.start_object(size); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return Enter() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) {
    error_ = failure.what();
    (void)position;
    return false;
  }

  const std::string& Error() const { return error_; }

 private:
  bool Enter() {
    if (++depth_ <= maxDepth_) return true;
    error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int maxDepth_;
  int depth_ = 0;
  std::string error_;
};

}  // namespace

std::optional<Json> JsonText::Parse(const char* data, size_t size, std::string& error, int maxDepth) {
  // The parser takes a NUL byte for the end of the text; JSON never holds
  // one unescaped, so a text with one is refused rather than cut short.
  if (const void* nul = std::memchr(data, '\0', size)) {
    error = "a NUL byte at offset " + std::to_string(static_cast<const char*>(nul) - data);
    return std::nullopt;
  }
  Json root;
  try {
    LimitedDomBuilder builder(root, maxDepth);
    const char* end = data + size;
    if (Json::sax_parse(data, end, &builder)) return root;
    error = builder.Error().empty() ? "not valid JSON" : builder.Error();
  } catch (const std::exception& failure) {
    error = failure.what();
  }
  return std::nullopt;
}

std::string JsonText::Dump(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Platform
