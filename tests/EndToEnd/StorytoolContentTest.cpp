// The real content through storytool: lint passes on it, and CHLOE's
// screenplay generates into a story that lints clean too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace fs = std::filesystem;

namespace {

#ifdef STORYTOOL_BINARY

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";

// storytool generate for CHLOE's whole story, as docs/story.md gives it.
std::vector<std::string> GenerateChloe(const fs::path& content, const char* language) {
  return {"generate",
          "--content",
          content.string(),
          "--character",
          "CHLOE",
          "--language",
          language,
          "--chapter",
          "Chapter0=C0_HEADER:C1_HEADER",
          "--chapter",
          "Chapter1=C1_HEADER:C2_HEADER",
          "--chapter",
          "Chapter2=C2_HEADER:#C2_END",
          "--chapter",
          "Chapter3=C3_HEADER:#C3_END",
          "--chapter",
          "Chapter4=C4_HEADER:#C4_END",
          "--chapter",
          "Chapter5=C5_HEADER:#C5_END",
          "--out",
          "CharactersLogic/CHLOE"};
}

TEST(StorytoolContentTest, LintPassesOnTheGamesContent) {
  EndToEnd::TempDir dir;
  EndToEnd::GameResult lint = EndToEnd::RunTool({"lint", "--content", kContent.string()}, dir.Path());
  EXPECT_EQ(lint.status, 0) << "storytool lint reports:\n" << lint.out << lint.err;
}

TEST(StorytoolContentTest, ChloesScreenplayGeneratesIntoAStoryThatLintsClean) {
  EndToEnd::TempDir dir;
  const fs::path copy = dir.Path() / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  for (const char* language : {"ru", "en"}) {
    EndToEnd::GameResult generated = EndToEnd::RunTool(GenerateChloe(copy, language), dir.Path());
    ASSERT_EQ(generated.status, 0) << generated.out << generated.err;
    // Speakers, emotions, places and songs all found: nothing logged.
    EXPECT_NE(generated.out.find("(0 errors, 0 warnings"), std::string::npos) << generated.out << generated.err;
    EndToEnd::GameResult lint = EndToEnd::RunTool({"lint", "--content", copy.string()}, dir.Path());
    EXPECT_EQ(lint.status, 0) << language << ":\n" << lint.out << lint.err;
  }
  // Both languages build the same tree.
  const std::string en = EndToEnd::ReadFile(copy / "Resources/CharactersLogic/CHLOE.prefab.json");
  EndToEnd::RunTool(GenerateChloe(copy, "ru"), dir.Path());
  EXPECT_EQ(EndToEnd::ReadFile(copy / "Resources/CharactersLogic/CHLOE.prefab.json"), en);
  // The story the game plays is the one its screenplay generates: nobody
  // forgot to generate it again after changing the screenplay or templates.
  EXPECT_EQ(EndToEnd::ReadFile(kContent / "Resources/CharactersLogic/CHLOE.prefab.json"), en)
      << "generate CharactersLogic/CHLOE again (docs/story.md)";
}

TEST(StorytoolContentTest, GenerateNeverWritesThroughALinkOutOfTheContentFolder) {
  EndToEnd::TempDir dir;
  const fs::path copy = dir.Path() / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  const fs::path outside = dir.Path() / "outside";
  fs::create_directories(outside);
  fs::remove_all(copy / "Resources/CharactersLogic");
  fs::create_directory_symlink(outside, copy / "Resources/CharactersLogic");
  EndToEnd::GameResult generated =
      EndToEnd::RunTool({"generate", "--content", copy.string(), "--character", "CHLOE", "--language", "en",
                         "--chapter", "Chapter0=C0_HEADER:C1_HEADER", "--out", "CharactersLogic/CHLOE"},
                        dir.Path());
  EXPECT_EQ(generated.status, 1) << generated.out << generated.err;
  EXPECT_NE(generated.err.find("refused to write"), std::string::npos) << generated.err;
  EXPECT_TRUE(fs::is_empty(outside)) << "a file was written outside the content folder";
}

// CHLOE's story as a map: every chapter, the paid option, the splitter and
// the messenger are on it, in the language asked for.
TEST(StorytoolContentTest, GraphDrawsChloesStoryAsAnSvgWithItsChaptersChoicesAndFlags) {
  EndToEnd::TempDir dir;
  const fs::path svg = dir.Path() / "chloe.svg";
  EndToEnd::GameResult graph = EndToEnd::RunTool(
      {"graph", "--content", kContent.string(), "--character", "CHLOE", "--out", svg.string()}, dir.Path());
  ASSERT_EQ(graph.status, 0) << graph.out << graph.err;
  const std::string text = EndToEnd::ReadFile(svg);
  for (const char* part : {"<svg ", ">Chapter0<", ">Chapter1<", ">Chapter2<", "costs 10", "reads TC1L080CH",
                           "chat with KERRY", "The Road to the Lake", "</svg>"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EndToEnd::GameResult wrong = EndToEnd::RunTool(
      {"graph", "--content", kContent.string(), "--character", "NOBODY", "--out", svg.string()}, dir.Path());
  EXPECT_EQ(wrong.status, 1);
  EXPECT_NE(wrong.err.find("no story template"), std::string::npos) << wrong.err;
}

// Two runs of CHLOE's story at random picks: both reach the end, and the
// report counts the template's steps and options.
TEST(StorytoolContentTest, CoverageOfChloesStoryOverTwoSeedsReachesTheEndAndCountsItsSteps) {
  EndToEnd::TempDir dir;
  EndToEnd::GameResult coverage = EndToEnd::RunTool(
      {"coverage", "--content", kContent.string(), "--character", "CHLOE", "--runs", "2", "--game", STORYGAME_BINARY},
      dir.Path());
  ASSERT_EQ(coverage.status, 0) << coverage.out << coverage.err;
  EXPECT_NE(coverage.out.find("runs: 2 (2 reached the end)\n"), std::string::npos) << coverage.out;
  EXPECT_NE(coverage.out.find("steps reached: "), std::string::npos) << coverage.out;
  EXPECT_NE(coverage.out.find("options reached: "), std::string::npos) << coverage.out;
  EXPECT_NE(coverage.err.find("run 2 of 2 (seed 2): end: coming soon"), std::string::npos) << coverage.err;
}

// A number no double holds, in an animator file the templates use: lint
// reports the file and finishes instead of aborting.
TEST(StorytoolContentTest, LintReportsAnAnimatorFileWithANumberTooLargeAndFinishes) {
  EndToEnd::TempDir dir;
  const fs::path copy = dir.Path() / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  const fs::path animator = copy / "Resources/Animators/DialogWindow.animator.json";
  ASSERT_TRUE(fs::exists(animator));
  EndToEnd::WriteFile(animator, R"({"states": [{"name": "Idle", "speed": 1e400}]})");
  EndToEnd::GameResult lint = EndToEnd::RunTool({"lint", "--content", copy.string()}, dir.Path());
  EXPECT_EQ(lint.status, 1) << lint.out << lint.err;
  EXPECT_NE((lint.out + lint.err).find("number overflow"), std::string::npos) << lint.out << lint.err;
}

#endif

}  // namespace
