/*
 * Checks the two ways of reading text, by resource name and by file path. Both drop a leading
 * byte-order mark and leave the rest as it is, but they treat absence differently: a missing
 * resource is a quiet empty result, a missing file is logged as an error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Core/Log.h"
#include "Text/ResourcesLoader.h"
#include "TextTestSupport.h"

using Platform::LogCapture;
using Platform::LogLevel;
using Text::ResourcesLoader;

TEST(ResourcesLoader, TextByResourceName) {
  TextTest::TextRun run;
  run.WriteResource("Text/Notes",
                    "\xEF\xBB\xBF"
                    "Первая строка\n");
  EXPECT_EQ(ResourcesLoader::LoadResourceText("Text/Notes"), "Первая строка\n");
  LogCapture log;
  EXPECT_FALSE(ResourcesLoader::LoadResourceText("Text/Missing"));
  EXPECT_TRUE(log.Lines().empty()) << log.Dump();  // missing is an answer, not an error
  // The file exists, so it is the climb out of the resource folder that is refused.
  EXPECT_FALSE(ResourcesLoader::LoadResourceText("../Text/Notes"));
  EXPECT_TRUE(log.Contains("refused", LogLevel::Error)) << log.Dump();
}

TEST(ResourcesLoader, TextByFilePath) {
  TextTest::TextRun run;
  std::filesystem::path file = run.Root() / "plain.txt";
  std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF"
                                           "a = b\r\n";
  // Line ends are kept as \r\n; removing the \r is left to whoever splits the lines.
  EXPECT_EQ(ResourcesLoader::LoadFileText(file), "a = b\r\n");
  LogCapture log;
  EXPECT_FALSE(ResourcesLoader::LoadFileText(run.Root() / "none.txt"));
  EXPECT_TRUE(log.Contains("none.txt", LogLevel::Error)) << log.Dump();
}
