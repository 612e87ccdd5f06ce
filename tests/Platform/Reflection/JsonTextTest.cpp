/*
 * Checks which texts the JSON reader accepts and that a refusal gives a reason. Two tests take
 * their inputs from tables or files in the test support code; the others build inputs for the
 * nesting limit and for embedded NUL bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Reflection/JsonText.h"
#include "Support/Files.h"
#include "Support/JsonCases.h"

namespace {

using Platform::JsonText;

TEST(JsonTextTest, TheConformanceTableIsAcceptedAndRefusedAsJsonRequires) {
  for (const TestSupport::JsonCase& c : TestSupport::JsonConformanceCases()) {
    std::string error;
    const bool read = JsonText::Parse(c.text, error).has_value();
    EXPECT_EQ(read, c.accepted) << c.name << (read ? ": accepted" : ": refused: " + error);
    if (!read) {
      EXPECT_FALSE(error.empty()) << c.name << ": refused without a reason";
    }
  }
}

TEST(JsonTextTest, TheSharedSuiteIsAcceptedAndRefusedAsJsonRequires) {
  const auto suite = TestSupport::SharedJsonSuite();
  // The shared suite is optional: without it the test is skipped, not failed.
  if (!suite) GTEST_SKIP() << TestSupport::SharedJsonSuiteMissing();
  const auto valid = TestSupport::SharedJsonSuiteFiles(*suite, "y_");
  const auto invalid = TestSupport::SharedJsonSuiteFiles(*suite, "n_");
  // The minimum counts stop a nearly empty folder from passing because its loops had little to
  // check.
  ASSERT_GT(valid.size(), 50u) << "the JSON test suite at " << *suite << " is incomplete";
  ASSERT_GT(invalid.size(), 100u);
  for (const auto& file : valid) {
    std::string error;
    EXPECT_TRUE(JsonText::Parse(TestSupport::ReadFile(file), error)) << file.filename() << ": " << error;
  }
  for (const auto& file : invalid) {
    std::string error;
    EXPECT_FALSE(JsonText::Parse(TestSupport::ReadFile(file), error)) << file.filename();
    EXPECT_FALSE(error.empty()) << file.filename();
  }
  // Either answer is right for these; neither may crash or throw.
  for (const auto& file : TestSupport::SharedJsonSuiteFiles(*suite, "i_")) {
    std::string error;
    (void)JsonText::Parse(TestSupport::ReadFile(file), error);
  }
}

TEST(JsonTextTest, NestingBeyondTheLimitIsRefused) {
  // nested(2) gives "[[]]", which is valid JSON at any depth, so only the limit can refuse it.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  std::string error;
  EXPECT_TRUE(JsonText::Parse(nested(JsonText::kMaxDepth), error));
  EXPECT_FALSE(JsonText::Parse(nested(JsonText::kMaxDepth + 1), error));
  EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
  // A second "{" is already wrong where a key is due; the point is that a million of them end in a
  // refusal and not in a stack overflow.
  EXPECT_FALSE(JsonText::Parse(std::string(1000000, '{'), error));
  EXPECT_TRUE(JsonText::Parse(nested(200), error, 200)) << "data files may pass a larger limit";
}

TEST(JsonTextTest, TextIsReadByLengthNotUpToANul) {
  // The object takes 8 bytes, the NUL sits at offset 8 and "garbage" adds 7, making 16. Without
  // the explicit length the string would end at the NUL.
  const std::string text("{\"a\": 1}\0garbage", 16);
  std::string error;
  EXPECT_FALSE(JsonText::Parse(text, error));
  EXPECT_EQ(error, "a NUL byte at offset 8");
  // The same buffer cut to 8 bytes is valid, so the parser must not look past the length it is
  // given.
  EXPECT_TRUE(JsonText::Parse(text.data(), 8, error));
}

}  // namespace
