// The layer table of docs/architecture.md holds for every include under src/,
// and the check that says so finds a wrong one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Structure/IncludeRules.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(IncludeCheck, EveryIncludeUnderSrcKeepsToTheLayerTable) {
  const fs::path root(STORYGAME_SOURCE_DIR);
  const Structure::LayerTable table = Structure::ReadLayerTable(ReadText(root / "docs/architecture.md"));
  ASSERT_TRUE(table.errors.empty()) << "docs/architecture.md:\n" << Lines(table.errors);
  const std::vector<std::string> problems = Structure::CheckIncludes(root / "src", table);
  EXPECT_TRUE(problems.empty()) << "Includes against the layer table in docs/architecture.md (change the include, "
                                   "or the table if the layers really changed):\n"
                                << Lines(problems);
}

TEST(IncludeCheck, NamesEachWrongIncludeByFileAndLineAndEachStaleException) {
  const fs::path fixture = fs::path(STORYGAME_TESTS_DIR) / "fixtures/include-check";
  const Structure::LayerTable table = Structure::ReadLayerTable(ReadText(fixture / "layers.md"));
  ASSERT_TRUE(table.errors.empty()) << Lines(table.errors);
  // A header named by itself is allowed alone, an exception lets one file
  // through, an include beside the file is its own folder's, and a library's
  // header is none of the check's business.
  EXPECT_EQ(Lines(Structure::CheckIncludes(fixture / "src", table)),
            Lines({"src/High/High.h:3: includes \"Mid/Closed.h\", but High/ may not include Mid/",
                   "src/Loose/Stray.cpp: its folder has no row in the layer table",
                   "src/Low/Bad.cpp:3: includes \"High/High.h\", but Low/ may not include High/",
                   "src/Mid/Open.h: the exception for Low/ is no longer needed; take it out of the layer table"}));
}

TEST(IncludeCheck, ADocumentWithoutTheTableIsAnErrorNotAPass) {
  EXPECT_FALSE(Structure::ReadLayerTable("# Architecture\n\nNo table here.\n").errors.empty());
  EXPECT_FALSE(
      Structure::ReadLayerTable("| Folder | May include |\n|---|---|\n| Economy/ | `Audio/` |\n").errors.empty());
}

}  // namespace
