#pragma once
// Reading and writing the JSON text of stored records. Parsing never throws:
// outside text (the preferences store, a cloud copy, a file handed to the
// tool) may be anything, so it gets a depth limit of our own and comes back
// as a value or a reason. Writing replaces invalid UTF-8 instead of throwing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Reflection/Json.h"

namespace Platform {

class JsonText {
 public:
  // The default limit: deep enough for any record the game writes (four
  // levels), shallow enough that a hostile text cannot exhaust the stack of
  // later recursive walks. Data files pass a larger limit.
  static constexpr int kMaxDepth = 64;

  // The JSON value of `text`, or nullopt with `error` saying why (position
  // and reason). Any JSON value is accepted, not only objects.
  static std::optional<Json> Parse(const char* data, size_t size, std::string& error, int maxDepth = kMaxDepth);
  static std::optional<Json> Parse(std::string_view text, std::string& error, int maxDepth = kMaxDepth) {
    return Parse(text.data(), text.size(), error, maxDepth);
  }

  // indent < 0: compact, one line. Otherwise one member per line, nested
  // levels indented by `indent` spaces.
  static std::string Dump(const Json& value, int indent = -1);
};

}  // namespace Platform
