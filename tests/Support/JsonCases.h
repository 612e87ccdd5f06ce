#pragma once
// The JSON texts every reader of stored JSON is held to: one line per case,
// each accepted or refused. They cover what a general JSON conformance
// suite does (numbers, strings and escapes, invalid UTF-8, structure,
// whitespace, nesting depth), so the tests stand on their own; the public
// suite, when it sits beside the checkout, runs as well.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct JsonCase {
  const char* name;
  std::string text;
  bool accepted;
};

// Every case, accepted and refused, for Platform::JsonText at its default
// depth limit.
const std::vector<JsonCase>& JsonConformanceCases();

// The public JSON parsing suite's folder (files y_* accepted, n_* refused,
// i_* either), when the shared test data is present.
std::optional<std::filesystem::path> SharedJsonSuite();
// The suite's files whose names start with `prefix`, sorted.
std::vector<std::filesystem::path> SharedJsonSuiteFiles(const std::filesystem::path& suite, const std::string& prefix);
// The message for a test that skips because the suite is absent.
std::string SharedJsonSuiteMissing();

}  // namespace TestSupport
