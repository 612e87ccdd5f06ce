// The stories after CHLOE's, through the real game: a record whose current
// character is the story's plays it from the splash and the menu to its end,
// in both languages, and each story's screenplay generates into exactly the
// template the game plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace {

#ifdef STORYTOOL_BINARY

namespace fs = std::filesystem;
using EndToEnd::GameResult;

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";

// What the tests need to know about one story. The instantiation at the end of the file fills one
// for each story, and every WrittenStories test runs once with each.
struct Story {
  const char* name;
  // Written to the record as currentCharacterID and also used as the position in the dumped menu's
  // character list, so it must agree with both.
  int index;  // the save manager's character index
  // Counted from Chapter0: 5 means Chapter0 to Chapter4.
  int chapters;
  std::vector<const char*> chats;      // partners whose lines the run must show
  // The order must match the languages array in the playing test, which uses the same index for
  // both, and both entries must be there.
  std::vector<const char*> firstLine;  // en, ru: the introduction's first narration
};

// GoogleTest finds this through the namespace of Story and prints the name in its reports instead
// of the raw bytes.
void PrintTo(const Story& story, std::ostream* os) { *os << story.name; }

// The line break that ends the text adds no empty line: "a\nb\n" gives "a" and "b". The caller can
// therefore take the last element as the last line printed. Empty text gives an empty list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each chapter runs from its own header to the next one's, and the last to its end label. With
// five chapters the first value is Chapter0=C0_HEADER:C1_HEADER and the last is
// Chapter4=C4_HEADER:#C4_END.
std::vector<std::string> ChapterArguments(const Story& story) {
  std::vector<std::string> out;
  for (int c = 0; c < story.chapters; ++c) {
    const std::string end =
        c + 1 < story.chapters ? "C" + std::to_string(c + 1) + "_HEADER" : "#C" + std::to_string(c) + "_END";
    out.insert(out.end(), {"--chapter", "Chapter" + std::to_string(c) + "=C" + std::to_string(c) + "_HEADER:" + end});
  }
  return out;
}

class WrittenStories : public ::testing::TestWithParam<Story> {
 protected:
  // Imports a record that holds nothing but the current character, then lets the game play itself
  // from that profile. Returns the result for the test to judge.
  GameResult Autoplay(const char* language) {
    // One profile for each language, so the second run starts from its own new record and not from
    // the progress of the first.
    const fs::path profile = dir.Path() / language;
    const fs::path record = dir.Path() / (std::string(language) + ".json");
    EndToEnd::WriteFile(record, "{\"currentCharacterID\": " + std::to_string(GetParam().index) + "}");
    GameResult imported =
        EndToEnd::RunTool({"save", "import", record.string(), "--profile", profile.string()}, dir.Path());
    // An ASSERT can't be used in a function that returns a value, so after a failed import the
    // game still runs and the test reports both.
    EXPECT_EQ(imported.status, 0) << imported.err;
    // The frame limit bounds a story that never ends: 400000 frames of 1/60 s are about 6667 s of
    // game time. The fixed seed gives each test run the same random picks.
    return EndToEnd::RunGame({"--headless", "--autoplay", "--skip", "--profile", profile.string(), "--content",
                              kContent.string(), "--seed", "1", "--frames", "400000", "--system-language", language},
                             dir.Path());
  }
  EndToEnd::TempDir dir;
};

TEST_P(WrittenStories, PlaysFromTheMenuToItsEndInBothLanguages) {
  const Story& story = GetParam();
  const char* languages[] = {"English", "Russian"};
  for (int l = 0; l < 2; ++l) {
    GameResult result = Autoplay(languages[l]);
    ASSERT_EQ(result.status, 0) << languages[l] << "\n" << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "end: coming soon") << result.out;
    // Every chapter, in order, then the coming-soon step.
    size_t at = 0;
    // Goes one past the last chapter on purpose: that pass looks for ComingSoon.
    for (int c = 0; c <= story.chapters; ++c) {
      const std::string chapter =
          c < story.chapters ? "chapter: Chapter" + std::to_string(c) : std::string("chapter: ComingSoon");
      // Searches from where the chapter before was found, which is what checks the order: a
      // chapter printed too early isn't found. A miss must stop the test, since npos as the next
      // start would make all later searches fail too.
      at = result.out.find(chapter, at);
      ASSERT_NE(at, std::string::npos) << chapter << " in " << languages[l] << "\n" << result.out;
    }
    EXPECT_NE(result.out.find(story.firstLine[l]), std::string::npos) << languages[l] << "\n" << result.out;
    for (const char* partner : story.chats)
      EXPECT_NE(result.out.find(std::string("chat [") + partner + "] "), std::string::npos) << partner;
    EXPECT_NE(result.out.find("minigame: won"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("choice: "), std::string::npos);
    // Every key the story names is in both tables, and every speaker found.
    EXPECT_EQ(result.out.find("NO STRING"), std::string::npos) << result.out;
    // The error stream also carries ordinary log lines, so only the error tag is looked for.
    EXPECT_EQ(result.err.find("[error]"), std::string::npos) << result.err;
  }
}

// Goes through the menu by taps instead of autoplay. The record makes the story the current one,
// which is why its card must be labelled "Play".
TEST_P(WrittenStories, TheMenuOffersTheStoryWithItsChapters) {
  const Story& story = GetParam();
  const fs::path profile = dir.Path() / "menu";
  const fs::path record = dir.Path() / "menu.json";
  EndToEnd::WriteFile(record, "{\"currentCharacterID\": " + std::to_string(story.index) + "}");
  ASSERT_EQ(EndToEnd::RunTool({"save", "import", record.string(), "--profile", profile.string()}, dir.Path()).status,
            0);
  const std::string card = std::string("/Menu/Cards/") + story.name;
  const fs::path shot = dir.Path() / "character.png";
  // The four dumps show, in order, the menu, the character window, the chapter window and the
  // scene after Play; the checks below rely on these positions. The waits give windows time to
  // open or close before the next tap. Each window is closed before the menu behind it is tapped
  // again.
  EndToEnd::WriteFile(dir.Path() / "menu.txt", "frames 2\ntap /Splash/Background\nwait 2\ndump -\ntap " + card +
                                                   "/Portrait\nwait 0.5\nscreenshot " + shot.string() +
                                                   "\ndump -\ntap /Windows/CharacterWindow/Close\nwait 0.5\n"
                                                   "tap /Menu/Chapters\nwait 0.5\ndump -\n"
                                                   "tap /Windows/ContentWindow/Close\nwait 0.5\ntap " +
                                                   card +
                                                   "/Portrait\nwait 0.5\n"
                                                   "tap /Windows/CharacterWindow/Play\nwait 3\ndump -\n");
  GameResult result =
      EndToEnd::RunGame({"--headless", "--profile", profile.string(), "--content", kContent.string(), "--script",
                         (dir.Path() / "menu.txt").string(), "--system-language", "English"},
                        dir.Path());
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 4u) << result.out;
  EXPECT_EQ(dumps[0]["menu"]["characters"][story.index]["label"], "Play");
  // Turns true as soon as one label contains the placeholder text, so the test wants it to stay
  // false.
  bool described = false;
  for (const auto& label : dumps[1]["texts"])
    described = described || label["text"].get<std::string>().find("[placeholder]") != std::string::npos;
  EXPECT_FALSE(described) << "the character window still shows the placeholder";
  EXPECT_TRUE(fs::exists(shot));
  // The window lists one chapter fewer than the story has: four for a story of five.
  EXPECT_EQ(dumps[2]["menu"]["chapters"].size(), static_cast<size_t>(story.chapters - 1)) << dumps[2]["menu"].dump();
  // The window's play button plays the story shown.
  EXPECT_EQ(dumps[3]["activeScene"], "Life") << result.err;
  EXPECT_FALSE(dumps[3]["story"].is_null());
}

// Generates into a copy, so the real content stays as it is for the comparison. A screenplay
// edited without generating its template again fails here.
TEST_P(WrittenStories, TheScreenplayGeneratesTheTemplateTheGamePlaysInEitherLanguage) {
  const Story& story = GetParam();
  const fs::path copy = dir.Path() / "content";
  fs::copy(kContent, copy, fs::copy_options::recursive);
  const std::string out = std::string("CharactersLogic/") + story.name;
  for (const char* language : {"ru", "en"}) {
    std::vector<std::string> arguments{
        "generate", "--content", copy.string(), "--character", story.name, "--language", language, "--out", out};
    for (const std::string& a : ChapterArguments(story)) arguments.push_back(a);
    GameResult generated = EndToEnd::RunTool(arguments, dir.Path());
    ASSERT_EQ(generated.status, 0) << generated.out << generated.err;
    EXPECT_NE(generated.out.find("(0 errors, 0 warnings"), std::string::npos) << generated.out << generated.err;
    // Compared inside the loop because both languages write to the same file: after the second
    // pass the first result would be gone.
    EXPECT_EQ(EndToEnd::ReadFile(copy / "Resources" / (out + ".prefab.json")),
              EndToEnd::ReadFile(kContent / "Resources" / (out + ".prefab.json")))
        << language << ": generate " << out << " again (docs/story.md)";
  }
}

// To add a story, add an entry here with its values in the order of the struct's fields. The
// function at the end turns the name into the test's suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stories, WrittenStories,
    ::testing::Values(Story{"PARRY",
                            1,
                            5,
                            {"SISTER", "UNKNOWN"},
                            {"Wednesday, ten to eight. Grandad's old bike rattles down Ravensmere high street.",
                             "Среда, без десяти восемь. По Хай-стрит Рейвенсмира, звеня, несётся дедушкин велосипед."}},
                      Story{"OLIVIA",
                            2,
                            5,
                            {"MUM", "KERRY", "OLIVIA"},
                            {"6:30. Olivia Hart's alarm has never once had to ring twice.",
                             "6:30. Будильнику Оливии Харт ещё ни разу не пришлось звонить дважды."}},
                      Story{
                          "TYLER",
                          3,
                          5,
                          {"KERRY", "UNKNOWN", "SYSTEM_MESSAGE", "TYLER"},
                          {"March. Seven in the morning. Tyler Reid checks his channel before he opens his second eye.",
                           "Март. Семь утра. Тайлер Рид проверяет канал раньше, чем открывает второй глаз."}}),
    [](const ::testing::TestParamInfo<Story>& info) { return std::string(info.param.name); });

#endif

}  // namespace
