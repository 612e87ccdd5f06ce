/*
 * Checks the JSON parser against a shared suite of sample files and against its own limits. The
 * prefix of a suite file's name decides the expected answer: accepted, refused, or either. The
 * remaining tests build their input in place, for nesting depth and for an embedded NUL.
 */
#include "Persistence/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "PersistenceTestSupport.h"

namespace {

using Persistence::JsonText;
using PersistenceTest::JsonSuiteFiles;
using PersistenceTest::ReadFile;

TEST(JsonTextTest, TheSharedSuiteIsAcceptedAndRefusedAsJsonRequires) {
  const auto valid = JsonSuiteFiles("y_");
  const auto invalid = JsonSuiteFiles("n_");
  // Without these minimums, an empty or missing suite folder would let the loops below pass
  // without checking anything.
  ASSERT_GT(valid.size(), 50u) << "the JSON test suite is missing";
  ASSERT_GT(invalid.size(), 100u);
  for (const auto& file : valid) {
    std::string error;
    EXPECT_TRUE(JsonText::Parse(ReadFile(file), error)) << file.filename() << ": " << error;
  }
  for (const auto& file : invalid) {
    std::string error;
    EXPECT_FALSE(JsonText::Parse(ReadFile(file), error)) << file.filename();
    EXPECT_FALSE(error.empty()) << file.filename();
  }
  // Either answer is right for these; neither may crash or throw.
  for (const auto& file : JsonSuiteFiles("i_")) {
    std::string error;
    (void)JsonText::Parse(ReadFile(file), error);
  }
}

TEST(JsonTextTest, NestingBeyondTheLimitIsRefused) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::string error;
  EXPECT_TRUE(JsonText::Parse(nested(JsonText::kMaxDepth), error));
  EXPECT_FALSE(JsonText::Parse(nested(JsonText::kMaxDepth + 1), error));
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
  // With a million open braces the parser has to stop at its limit, not recurse until the stack
  // runs out.
  EXPECT_FALSE(JsonText::Parse(std::string(1000000, '{'), error));
}

TEST(JsonTextTest, TextIsReadByLengthNotUpToANul) {
  // The object takes 8 bytes, the NUL 1 and "garbage" 7, which makes 16. The same buffer parses
  // once its length is given as 8.
  const std::string text("{\"a\": 1}\0garbage", 16);
  std::string error;
  EXPECT_FALSE(JsonText::Parse(text, error));
  EXPECT_EQ(error, "a NUL byte at offset 8");
  EXPECT_TRUE(JsonText::Parse(text.data(), 8, error));
}

}  // namespace
