#include "Text/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Text {

namespace {
std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (length < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}
}  // namespace

Regex::~Regex() {
  pcre2_match_data_free(static_cast<pcre2_match_data*>(matchData_));
  pcre2_code_free(static_cast<pcre2_code*>(code_));
}

std::unique_ptr<Regex> Regex::Compile(std::string_view pattern, std::string* error) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF | PCRE2_UCP,
                                   &errorCode, &errorOffset, nullptr);
  if (!code) {
    if (error) *error = ErrorText(errorCode) + " at offset " + std::to_string(errorOffset);
    return nullptr;
  }
  std::unique_ptr<Regex> regex(new Regex());
  regex->code_ = code;
  // pcre2_match runs the JIT code by itself once it exists; when the JIT is
  // refused it interprets the same pattern.
  regex->jit_ = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
  uint32_t captures = 0;
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
  regex->groupCount_ = static_cast<int>(captures);
  regex->matchData_ = pcre2_match_data_create_from_pattern(code, nullptr);
  if (!regex->matchData_) {
    if (error) *error = "out of memory for match data";
    return nullptr;
  }
  return regex;
}

Regex::Result Regex::Search(std::string_view subject, size_t start, Match& match, bool trustedUtf8, size_t* badOffset) {
  auto* data = static_cast<pcre2_match_data*>(matchData_);
  // An empty view may carry a null pointer, which PCRE2 refuses even for
  // length 0.
  const char* text = subject.data() ? subject.data() : "";
  int rc = pcre2_match(static_cast<pcre2_code*>(code_), reinterpret_cast<PCRE2_SPTR>(text), subject.size(), start,
                       trustedUtf8 ? PCRE2_NO_UTF_CHECK : 0, data, nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return Result::NoMatch;
  if (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) {
    if (badOffset) *badOffset = pcre2_get_startchar(data);
    lastError_ = ErrorText(rc);
    return Result::InvalidUtf8;
  }
  if (rc < 0) {
    lastError_ = ErrorText(rc);
    return Result::Error;
  }
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  match.start = ovector[0];
  match.end = ovector[1];
  match.whole = std::string_view(text + match.start, match.end - match.start);
  match.groups.assign(static_cast<size_t>(groupCount_), std::nullopt);
  // rc counts the pairs up to the highest group that was set (0: too many
  // groups for the buffer, which cannot happen with a buffer from the pattern).
  int pairs = rc == 0 ? groupCount_ + 1 : rc;
  for (int i = 1; i < pairs && i <= groupCount_; ++i) {
    PCRE2_SIZE from = ovector[2 * i], to = ovector[2 * i + 1];
    if (from == PCRE2_UNSET) continue;
    match.groups[static_cast<size_t>(i - 1)] = std::string_view(text + from, to - from);
  }
  return Result::Match;
}

}  // namespace Text
