// Saves survive a content update: the game plays CHLOE's introduction and a
// save is taken at every step; then the screenplay changes (lines inserted
// and deleted, a choice deleted) and the story is generated again. Every save
// resumes, at its own step when the step is still there and at the step after
// it when it is gone, keeps the player's flags, coins and chat, and plays on
// to the end of the chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "App/Common/Application.h"
#include "EndToEndSupport.h"
#include "GameLogic/ActionComingSoon.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Autoplay.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/Json.h"
#include "Text/GameStrings.h"

namespace {

#ifdef STORYTOOL_BINARY

namespace fs = std::filesystem;
using Persistence::SaveData;
using Persistence::SaveManager;

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";
const char* const kChapter = "Chapter0";

// Edits a string table line by line: `insertAfter` key -> lines, keys to drop,
// and ranges to drop (from a key to the next line that starts with `to`).
struct ScreenplayEdit {
  std::vector<std::pair<std::string, std::vector<std::string>>> insertAfter;
  std::set<std::string> drop;
  std::vector<std::pair<std::string, std::string>> dropRanges;
};

std::string KeyOf(const std::string& line) {
  const size_t eq = line.find(" = ");
  return eq == std::string::npos ? line : line.substr(0, eq);
}

void EditTable(const fs::path& file, const ScreenplayEdit& edit) {
  std::istringstream in(EndToEnd::ReadFile(file));
  std::string out;
  std::string droppingUntil;
  for (std::string line; std::getline(in, line);) {
    const std::string key = KeyOf(line);
    if (!droppingUntil.empty()) {
      if (line.rfind(droppingUntil, 0) == 0) droppingUntil.clear();
      continue;
    }
    bool dropped = edit.drop.count(key) > 0;
    for (const auto& [from, to] : edit.dropRanges)
      if (key == from) {
        droppingUntil = to;
        dropped = true;
      }
    if (!dropped) out += line + "\n";
    for (const auto& [after, lines] : edit.insertAfter)
      if (key == after)
        for (const std::string& added : lines) out += added + "\n";
  }
  EndToEnd::WriteFile(file, out);
}

// Every object name in the chapter of a generated story template.
void CollectNames(const Platform::Json& object, std::set<std::string>& names) {
  names.insert(object.value("name", std::string()));
  if (auto it = object.find("children"); it != object.end())
    for (const auto& child : *it) CollectNames(child, names);
}

std::set<std::string> ChapterNames(const fs::path& content) {
  Platform::Json story =
      Platform::Json::parse(EndToEnd::ReadFile(content / "Resources/CharactersLogic/CHLOE.prefab.json"));
  std::set<std::string> names;
  for (const auto& chapter : story["children"])
    if (chapter["name"] == kChapter) CollectNames(chapter, names);
  return names;
}

class StoryUpdate : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(kContent, copy, fs::copy_options::recursive); }

  App::Options Options(const std::string& profile, const std::string& scene) {
    App::Options options;
    options.headless = true;
    options.profile = dir.Path() / profile;
    options.content = copy;
    options.scene = scene;
    options.seed = 1;
    options.systemLanguage = "English";
    std::string error;
    EXPECT_TRUE(options.Resolve(error)) << error;
    return options;
  }

  static Platform::Autoplay Player() {
    Platform::AutoplayPolicy::Settings settings;
    settings.playText = [] { return Text::GameStrings::GetString("MAIN_MENU_PLAY"); };
    settings.comingSoonText = [] { return Text::GameStrings::GetString(GameLogic::ActionComingSoon::textKey); };
    return Platform::Autoplay(std::move(settings));
  }

  // The running chapter's ID, or "" outside the story.
  static std::string RunningChapter() {
    GameLogic::ChapterManager* manager = GameLogic::ChapterManager::Instance();
    GameLogic::Chapter* chapter = manager ? manager->CurrentChapter() : nullptr;
    return chapter ? chapter->ID() : std::string();
  }

  // The record as a save now would write it.
  static const SaveData& SaveNow() {
    if (GameLogic::ChapterManager* manager = GameLogic::ChapterManager::Instance()) manager->Save();
    return SaveManager::SaveData();
  }

  EndToEnd::TempDir dir;
  fs::path copy = dir.Path() / "content";
};

TEST_F(StoryUpdate, SavesAtEveryStepOfAChapterResumeAfterTheScreenplayChanged) {
  // 1. Play the chapter and keep the record at every step it stands at.
  std::vector<SaveData> saves;
  {
    App::Application app(Options("first", "Life"));
    app.Start();
    Platform::Autoplay player = Player();
    player.SetFrameObserver([&saves] {
      const std::string chapter = RunningChapter();
      if (chapter != kChapter) return saves.empty();
      const SaveData& record = SaveNow();
      if (saves.empty() || saves.back().actionDataList != record.actionDataList) saves.push_back(record);
      return true;
    });
    std::ostringstream transcript;
    ASSERT_EQ(player.Run(app.Driver(), transcript, true, 60000), 0) << transcript.str();
    ASSERT_NE(transcript.str().find("end: stopped"), std::string::npos) << transcript.str();
    app.Quit();
  }
  ASSERT_GE(saves.size(), 40u);
  for (const SaveData& save : saves) ASSERT_EQ(save.actionNameList.size(), save.actionDataList.size());

  // 2. An update: two lines above everything, one inside an option, two lines
  // and a whole choice (with its options' lines) gone; generated again.
  const std::set<std::string> before = ChapterNames(copy);
  ScreenplayEdit edit;
  edit.insertAfter = {{"C0L002N", {"C0L002aN = The road dips.", "C0L002bN = A gull screams over the water."}},
                      {"C0L013D", {"C0L013aD = Отец (грустн): She would have liked the house."}}};
  edit.drop = {"C0L009N", "C0L040D"};
  edit.dropRanges = {{"C0L027CH", "#CH"}};
  for (const char* language : {"ru", "en"})
    EditTable(copy / "Resources/Text" / (std::string("Strings_CHLOE_") + language + ".txt"), edit);
  EndToEnd::GameResult generated =
      EndToEnd::RunTool({"generate", "--content", copy.string(), "--character", "CHLOE", "--language", "ru",
                         "--chapter", "Chapter0=C0_HEADER:C1_HEADER", "--chapter", "Chapter1=C1_HEADER:C2_HEADER",
                         "--chapter", "Chapter2=C2_HEADER:#C2_END", "--out", "CharactersLogic/CHLOE"},
                        dir.Path());
  ASSERT_EQ(generated.status, 0) << generated.out << generated.err;
  const std::set<std::string> after = ChapterNames(copy);
  std::set<std::string> gone;
  for (const std::string& name : before)
    if (!after.count(name)) gone.insert(name);
  ASSERT_TRUE(gone.count("ChangeDialog_C0L027CH") && gone.count("narrativeC0L009N")) << generated.out;

  // 3. Every save, loaded into the new story.
  int resumedGone = 0;
  for (size_t s = 0; s < saves.size(); ++s) {
    const SaveData& saved = saves[s];
    SCOPED_TRACE("save " + std::to_string(s) + " " + GameLogic::Action::PathText(saved.actionDataList));
    const std::string profile = "p" + std::to_string(s);
    {
      App::Application app(Options(profile, "Start"));
      app.Start();
      SaveManager::SetSaveData(saved);
      SaveManager::Save();
    }  // a kill: what is stored stays

    // Where it should resume: the saved names, down to the first that is
    // gone, which is replaced by the step that followed it.
    std::vector<std::string> expected;
    bool lost = false;
    for (size_t k = 0; k < saved.actionNameList.size(); ++k) {
      if (gone.count(saved.actionNameList[k])) {
        expected.push_back(saved.actionNextList[k]);
        lost = true;
        break;
      }
      expected.push_back(saved.actionNameList[k]);
    }
    resumedGone += lost;

    App::Application app(Options(profile, "Life"));
    Platform::LogCapture log;
    app.Start();
    app.Driver().Step();
    const SaveData& live = SaveNow();
    // A line of the messenger that the chat history already holds shows at
    // once on resume, so inside a conversation the story may stand further
    // on by the end of the first frame: there only the way to it counts.
    if (auto chat = std::find(expected.begin(), expected.end(), "Chat"); chat != expected.end())
      expected.erase(chat, expected.end());
    // So does a tutorial overlay whose target is already on screen: it is
    // done within the first frame, and the story stands on the next step.
    if (auto tutorial = std::find_if(expected.begin(), expected.end(),
                                     [](const std::string& name) { return name.rfind("Tutorial", 0) == 0; });
        tutorial != expected.end())
      expected.erase(tutorial, expected.end());
    ASSERT_GE(live.actionNameList.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(live.actionNameList.begin(),
                                       live.actionNameList.begin() + static_cast<long>(expected.size())),
              expected);
    EXPECT_EQ(log.Contains("is gone from", Platform::LogLevel::Warning), lost) << log.Dump();
    // Nothing the player had is lost.
    EXPECT_EQ(live.cointCount, saved.cointCount);
    EXPECT_EQ(live.keyCount, saved.keyCount);
    // (A messenger line marks itself while it prints and drops the mark once
    // it is in the history: such marks come and go.)
    for (const Persistence::TriggerData& flag : saved.triggerDataList) {
      if (flag.triggerID.find("_Message_") != std::string::npos) continue;
      EXPECT_NE(std::find(live.triggerDataList.begin(), live.triggerDataList.end(), flag), live.triggerDataList.end())
          << flag.triggerID;
    }
    // The chat history keeps every entry, once.
    ASSERT_GE(live.chatDataList.size(), saved.chatDataList.size());
    EXPECT_TRUE(std::equal(saved.chatDataList.begin(), saved.chatDataList.end(), live.chatDataList.begin()));
    for (const Persistence::ChatData& entry : saved.chatDataList)
      EXPECT_EQ(std::count(live.chatDataList.begin(), live.chatDataList.end(), entry),
                std::count(saved.chatDataList.begin(), saved.chatDataList.end(), entry))
          << entry.messageKeyList.front();

    // None stuck: it plays on to the next chapter; a save that lost its
    // step tells the player so.
    Platform::Autoplay player = Player();
    player.SetFrameObserver([] { return RunningChapter() == kChapter; });
    std::ostringstream transcript;
    EXPECT_EQ(player.Run(app.Driver(), transcript, true, 60000), 0) << transcript.str();
    EXPECT_NE(transcript.str().find("end: stopped"), std::string::npos) << transcript.str();
    const std::string notice = "bar: " + Text::GameStrings::GetString(GameLogic::ChapterManager::storyChangedKey);
    EXPECT_EQ(transcript.str().find(notice) != std::string::npos, lost) << transcript.str();
    app.Quit();
  }
  std::cout << saves.size() << " saves of " << kChapter << " resumed, " << resumedGone
            << " of them after a step that is gone\n";
  // The edits reached saves of every kind: some lost their step, most did not.
  EXPECT_GT(resumedGone, 2);
  EXPECT_LT(resumedGone, static_cast<int>(saves.size()) / 2);
}

#endif

}  // namespace
