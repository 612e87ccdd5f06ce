/*
 * Checks, by capturing the standard error stream, that the default log sink writes a text holding
 * a NUL byte in full and keeps the next message on its own line.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Core/Log.h"

namespace {

using Platform::Log;

TEST(LogTest, TheDefaultSinkWritesTextsWithNulBytesWhole) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "under node the standard error stream cannot be redirected to a file";
#endif
  Log::SetMinimumLevel(Platform::LogLevel::Info);
  // Joined from pieces because a string built from a literal stops at the first NUL.
  const std::string name = std::string("Scene") + '\0' + "Life";
  ::testing::internal::CaptureStderr();
  Log::Error("Scene name \"{0}\" refused: {1}", name, "the name holds a NUL character");
  Log::Info("next");
  const std::string written = ::testing::internal::GetCapturedStderr();
  const std::string expected = std::string("[error] Scene name \"Scene") + '\0' +
                               "Life\" refused: the name holds a NUL character\n[info] next\n";
  EXPECT_EQ(written, expected);
}

}  // namespace
