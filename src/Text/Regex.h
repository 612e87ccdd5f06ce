#pragma once
// A compiled PCRE2 pattern over UTF-8 text, with Unicode character classes
// (\w and \s know every script). The JIT is used where the platform allows
// it; phones that refuse executable memory get the interpreter, same results.
// One match buffer per pattern: main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Text {

class Regex {
 public:
  enum class Result { Match, NoMatch, InvalidUtf8, Error };

  struct Match {
    // Byte range of the whole match and of each capture group; a group that
    // took no part in the match has no value.
    std::string_view whole;
    std::vector<std::optional<std::string_view>> groups;
    size_t start = 0, end = 0;
  };

  ~Regex();
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

  // Null, with the reason and its offset in `error`, when the pattern does
  // not compile.
  static std::unique_ptr<Regex> Compile(std::string_view pattern, std::string* error = nullptr);

  // Searches `subject` from byte `start`. `trustedUtf8` skips the UTF-8
  // check (only for text that an earlier search has validated). On
  // InvalidUtf8, `badOffset` gets the byte offset of the first bad sequence.
  Result Search(std::string_view subject, size_t start, Match& match, bool trustedUtf8 = false,
                size_t* badOffset = nullptr);

  bool UsesJit() const { return jit_; }
  int GroupCount() const { return groupCount_; }
  // The last Error result, as text.
  const std::string& LastError() const { return lastError_; }

 private:
  Regex() = default;

  void* code_ = nullptr;       // pcre2_code_8
  void* matchData_ = nullptr;  // pcre2_match_data_8
  bool jit_ = false;
  int groupCount_ = 0;
  std::string lastError_;
};

}  // namespace Text
