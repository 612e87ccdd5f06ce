/*
 * Plays stories through a chapter manager and checks how chapters follow each other and how a
 * position is saved and resumed. The position is a path of indices: the chapter first, then the
 * current step at each level below it. Tests build the object tree, set the save data where they
 * need a starting point, and let a frame pass, in which the manager picks its chapter from the
 * path and starts it. Saving collects the path again and writes it to the store, where StoredPath
 * reads it back; run.Restart begins a new session on the same stored data.
 */
#include <gtest/gtest.h>

#include "GameLogic/ActionChapterCopmleter.h"
#include "GameLogic/ActionCharacterCompleter.h"
#include "GameLogic/ActionComingSoon.h"
#include "GameLogic/ActionSequence.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/NamedEvents.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AnalyticsService.h"
#include "Presentation/UIManager.h"
#include "StoryTestSupport.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

using namespace GameLogic;
using namespace StoryTest;
using Persistence::SaveManager;
using Path = std::vector<int32_t>;

namespace {

// Reads what has reached the store, not the record in memory. A missing or unreadable save gives
// [-99], which no test expects, so the comparison fails instead of passing by chance.
Path StoredPath(StoryRun& run) {
  Persistence::SaveData stored;
  auto text = run.Store().DurableValue(SaveManager::playerPrefsSaveKey);
  if (!text || !stored.ReadJsonText(*text).read) return {-99};
  return stored.actionDataList;
}

// "Story" with a ChapterManager and one chapter per entry, each chapter
// holding the probes named (a trailing '*' makes a probe wait).
ChapterManager* BuildStory(const std::vector<std::vector<std::string>>& chapters) {
  auto* manager = Step<ChapterManager>("Story", nullptr);
  for (size_t i = 0; i < chapters.size(); ++i) {
    auto* chapter = Step<Chapter>("Chapter" + std::to_string(i), manager->gameObject());
    // Taken by value because the trailing '*' is cut off the copy. The empty check comes first, as
    // back() on an empty string is undefined.
    for (std::string name : chapters[i]) {
      const bool waits = !name.empty() && name.back() == '*';
      if (waits) name.pop_back();
      Probe(name, chapter->gameObject(), waits);
    }
  }
  return manager;
}

class ChapterManagerTest : public ::testing::Test {
 protected:
  StoryRun run;
  Platform::AnalyticsRecorder* analytics = &Platform::AnalyticsService::UseRecorder();
};

// The position of the worked example: chapter 2; C2 at its nested sequence S;
// S at the splitter T; T on branch 1; B1 at its narrative line.
struct WorkedExample {
  ChapterManager* manager;
  ActionSequence *s, *b1;
  ActionTriggerSplitter* t;
  StoryProbe *narrative0, *dialog, *narrative1;
};

WorkedExample BuildWorkedExample() {
  WorkedExample w{};
  // Chapter 2 is left empty here and filled below. Background is step 0 and S step 1; in S,
  // Narrative0 is 0 and T is 1; in B1, Dialog is 0 and Narrative1 is 1. This gives the path [2, 1,
  // 1, 1, 1].
  w.manager = BuildStory({{"C0Line*"}, {"C1Line*"}, {}});
  Platform::GameObject* c2 = w.manager->gameObject()->GetChild(2);
  Probe("Background", c2);
  w.s = Step<ActionSequence>("S", c2);
  w.narrative0 = Probe("Narrative0", w.s->gameObject(), true, true);
  w.t = Step<ActionTriggerSplitter>("T", w.s->gameObject());
  w.t->triggerID = "T_FLAG";
  auto* b0 = Step<ActionSequence>("B0", w.t->gameObject());
  Probe("B0Line", b0->gameObject(), true, true);
  w.b1 = Step<ActionSequence>("B1", w.t->gameObject());
  w.dialog = Probe("Dialog", w.b1->gameObject(), true, true);
  w.narrative1 = Probe("Narrative1", w.b1->gameObject(), true, true);
  w.t->actions = {b0, w.b1};
  return w;
}

TEST_F(ChapterManagerTest, WorkedExampleSavesItsPathAndResumesAtTheNarrativeLine) {
  SaveManager::SaveData().actionDataList = {2};
  SaveManager::SaveData().triggerDataList.emplace_back("T_FLAG", "1");
  WorkedExample first = BuildWorkedExample();
  run.Frames(1);
  first.narrative0->Finish();
  run.Frames(1);
  first.dialog->Finish();
  run.Frames(1);
  ASSERT_EQ(JournalText(), "Background Narrative0 Dialog Narrative1");

  ASSERT_TRUE(SaveManager::SaveGame());
  EXPECT_EQ(StoredPath(run), (Path{2, 1, 1, 1, 1}));

  run.Restart();
  // The flag now says branch 0: the recorded branch is taken all the same.
  SaveManager::SaveData().triggerDataList.at(0).value = "0";
  WorkedExample again = BuildWorkedExample();
  run.Frames(1);

  // Only the last line runs: the steps before it on each level are skipped, not replayed.
  EXPECT_EQ(JournalText(), "Narrative1");
  EXPECT_EQ(again.manager->currentChapterIndex, 2);
  EXPECT_EQ(again.s->currentActionIndex, 1);
  EXPECT_EQ(again.t->currentActionIndex, 1);
  EXPECT_EQ(again.b1->currentActionIndex, 1);
  EXPECT_TRUE(again.narrative1->IsExecuting());
  EXPECT_EQ(again.dialog->executions, 0);

  // And the position it writes is the same again.
  ASSERT_TRUE(SaveManager::SaveGame());
  EXPECT_EQ(StoredPath(run), (Path{2, 1, 1, 1, 1}));
}

TEST_F(ChapterManagerTest, FirstStartRunsTheFirstChapterAndReportsItsStart) {
  ChapterManager* manager = BuildStory({{"A", "B*"}, {"C*"}});
  run.Frames(1);
  EXPECT_EQ(JournalText(), "A B");
  EXPECT_EQ(manager->currentChapterIndex, 0);
  EXPECT_EQ(analytics->Lines(), (std::vector<std::string>{"level_start Chapter0 Character=CHLOE"}));
}

// The index counts collected chapters, not child objects: with Chapter0 inactive before the first
// frame, Chapter1 gets index 0. A saved chapter number therefore depends on which chapters are
// active.
TEST_F(ChapterManagerTest, InactiveChaptersAreNotCollected) {
  ChapterManager* manager = BuildStory({{"A*"}, {"B*"}, {"C*"}});
  manager->gameObject()->GetChild(0)->SetActive(false);
  run.Frames(1);
  EXPECT_EQ(manager->ChapterCount(), 2);
  EXPECT_EQ(JournalText(), "B");
  EXPECT_EQ(manager->CurrentChapter()->ID(), "Chapter1");
  EXPECT_EQ(manager->CurrentChapter()->Index(), 0);
}

// A finishes inside Execute, so chapter 0 completes and chapter 1 starts within the first frame.
// The save comes after the index has moved to 1 but before B runs, which is why the path has no
// step entry.
TEST_F(ChapterManagerTest, ACompletedChapterIsDeactivatedSavedAndFollowedByTheNext) {
  ChapterManager* manager = BuildStory({{"A"}, {"B*"}});
  run.Frames(1);

  EXPECT_EQ(JournalText(), "A B");
  EXPECT_FALSE(manager->GetChapter(0)->gameObject()->activeSelf());
  EXPECT_EQ(manager->currentChapterIndex, 1);
  EXPECT_EQ(StoredPath(run), (Path{1}));  // the new chapter has run no step when it is saved
  // The next chapter starts inside the completion of the one before.
  EXPECT_EQ(analytics->Lines(),
            (std::vector<std::string>{"level_start Chapter0 Character=CHLOE", "level_start Chapter1 Character=CHLOE",
                                      "level_complete Chapter0 Character=CHLOE"}));
}

// A chapter kept in a file of its own is built only when the story reaches
// it, plays as if written in place and resumes inside it; a file that is
// missing is an error naming both, and the story goes on.
TEST_F(ChapterManagerTest, AChapterInAFileOfItsOwnIsBuiltWhenTheStoryReachesIt) {
  TestSupport::TempDir dir;
  TestSupport::WriteFile(dir.Path() / "Resources/Story/Chapter1.prefab.json",
                         R"({"name": "Chapter1", "children": [
                              {"name": "B", "components": [{"type": "StoryProbe"}]},
                              {"name": "C", "components": [{"type": "StoryProbe", "waits": true}]}]})");
  auto build = [&] {
    Platform::Resources::Get().SetContentRoot(dir.Path());
    ChapterManager* manager = BuildStory({{"A*"}, {}, {}, {"D*"}});
    manager->gameObject()->GetChild(1)->AddComponent<ChapterContent>()->steps = "Story/Chapter1";
    manager->gameObject()->GetChild(2)->AddComponent<ChapterContent>()->steps = "Story/Missing";
    return manager;
  };
  ChapterManager* manager = build();
  run.Frames(1);
  EXPECT_EQ(JournalText(), "A");
  EXPECT_EQ(manager->GetChapter(1)->gameObject()->childCount(), 0u);
  manager->GetChapter(0)->gameObject()->GetChild(0)->GetComponent<StoryProbe>()->Finish();
  run.Frames(2);
  EXPECT_EQ(JournalText(), "A B C");
  ASSERT_TRUE(SaveManager::SaveGame());
  // Chapter 1, step 1 is C, the second child from the file. To resume there, the file has to be
  // loaded before the rest of the path can be applied.
  EXPECT_EQ(StoredPath(run), (Path{1, 1}));

  run.Restart();
  manager = build();
  Platform::LogCapture log;
  run.Frames(1);
  EXPECT_EQ(JournalText(), "C");
  manager->GetChapter(1)->gameObject()->Find("C")->GetComponent<StoryProbe>()->Finish();
  // With its file missing, chapter 2 has no steps and completes, so the story passes through it to
  // D.
  run.Frames(2);
  EXPECT_TRUE(log.Contains("Chapter /Story/Chapter2: its steps in Story/Missing could not be loaded",
                           Platform::LogLevel::Error))
      << log.Dump();
  EXPECT_EQ(JournalText(), "C D");
}

// No chapter follows, so the save that goes with moving on to the next one does not happen and the
// store sees no call.
TEST_F(ChapterManagerTest, TheLastChapterCompletesWithoutStartingOrSaving) {
  ChapterManager* manager = BuildStory({{"A"}});
  run.Frames(3);
  EXPECT_FALSE(manager->GetChapter(0)->gameObject()->activeSelf());
  EXPECT_EQ(run.Store().SaveCallCount(), 0);
  EXPECT_EQ(analytics->Lines().back(), "level_complete Chapter0 Character=CHLOE");
}

// Completed is raised by hand for chapter 1 while chapter 0 runs. Acting on it would deactivate a
// chapter not yet played and move the index.
TEST_F(ChapterManagerTest, CompletionOfAChapterThatIsNotCurrentChangesNothing) {
  ChapterManager* manager = BuildStory({{"A*"}, {"B*"}});
  run.Frames(1);
  manager->GetChapter(1)->Completed.Invoke(manager->GetChapter(1));
  EXPECT_EQ(manager->currentChapterIndex, 0);
  EXPECT_TRUE(manager->GetChapter(1)->gameObject()->activeSelf());
  EXPECT_EQ(JournalText(), "A");
}

TEST_F(ChapterManagerTest, LeavingTheSceneStoresThePositionUnlessToldNotTo) {
  for (bool notSave : {false, true}) {
    SCOPED_TRACE(notSave ? "isNotSave" : "saving");
    StoryRun fresh;
    ChapterManager* manager = BuildStory({{"A", "B*"}});
    fresh.Frames(1);
    SaveManager::SaveData().actionDataList = {5, 5};  // as a restored cloud record would be
    manager->SetNotSave(notSave);

    // Deactivating writes the save in both rounds. The flag only decides whether the running
    // position first replaces the path in the record: [0, 1] with it off, [5, 5] left alone with
    // it on.
    manager->gameObject()->SetActive(false);

    EXPECT_EQ(StoredPath(fresh), notSave ? (Path{5, 5}) : (Path{0, 1}));
  }
}

// Entries are followed level by level until one does not fit, and the sequence reached by then
// starts from its beginning. For [1, 1, 5], chapter 1 exists and its step 1 is S, but S holds only
// A and B, so A runs and the warning shows the whole path.
TEST_F(ChapterManagerTest, SavedPathsThatDoNotFitResumeAtTheDeepestPlaceThatDoes) {
  struct Case {
    Path saved;
    std::string runs;  // journal after the first frame
    bool warns;
  };
  const Case cases[] = {
      {{}, "X", false},        {{1}, "P0", false},
      {{1, 1, 1}, "B", false}, {{7}, "X", true},      // no such chapter: the first one
      {{-1, 1}, "X", true},    {{1, 9}, "P0", true},  // no such step: the chapter from its start
      {{1, 1, 5}, "A", true},                         // the nested sequence from its start
      {{1, 0, 3}, "P0", true},                        // a plain step takes no further entries
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Action::PathText(c.saved));
    StoryRun fresh;
    SaveManager::SaveData().actionDataList = c.saved;
    ChapterManager* manager = BuildStory({{"X*"}, {"P0*"}, {"Y*"}});
    auto* s = Step<ActionSequence>("S", manager->gameObject()->GetChild(1));
    Probe("A", s->gameObject(), true);
    Probe("B", s->gameObject(), true);
    Platform::LogCapture log;

    fresh.Frames(1);

    EXPECT_EQ(JournalText(), c.runs);
    EXPECT_EQ(log.Contains("Saved story position " + Action::PathText(c.saved), Platform::LogLevel::Warning), c.warns)
        << log.Dump();
  }
}

// Empty braces mean no chapters, so there is nothing to resume and the old path is not kept: the
// next save writes [0] over [3, 1].
TEST_F(ChapterManagerTest, AManagerWithoutChaptersStartsNothing) {
  Platform::LogCapture log;
  SaveManager::SaveData().actionDataList = {3, 1};
  ChapterManager* manager = BuildStory({});
  run.Frames(2);
  EXPECT_EQ(manager->CurrentChapter(), nullptr);
  EXPECT_TRUE(log.Contains("no active chapter", Platform::LogLevel::Warning));
  EXPECT_TRUE(SaveManager::SaveGame());
  EXPECT_EQ(StoredPath(run), (Path{0}));
}

TEST_F(ChapterManagerTest, InstanceFindsAndStartsAManagerBeforeItsFirstFrame) {
  EXPECT_EQ(ChapterManager::Instance(), nullptr);
  ChapterManager* manager = BuildStory({{"A*"}});
  // Clears the known instance, so the next call has to find the manager in the scene. That call
  // also starts it: A runs before any frame, and the later Start must not run it again.
  ChapterManager::SetInstance(nullptr);

  EXPECT_EQ(ChapterManager::Instance(), manager);
  EXPECT_TRUE(manager->isInitialized);
  EXPECT_EQ(JournalText(), "A");
  run.Frames(1);  // its own Start does not run it again
  EXPECT_EQ(JournalText(), "A");
}

TEST_F(ChapterManagerTest, StepBackFromTheManagerUsesTheInnermostRunningSequence) {
  ChapterManager* manager = BuildStory({{}});
  auto* scene = Step<ActionSequence>("Scene", manager->gameObject()->GetChild(0));
  StoryProbe* d1 = Probe("D1", scene->gameObject(), true, true);
  StoryProbe* d2 = Probe("D2", scene->gameObject(), true, true);
  run.Frames(1);
  d1->Finish();
  run.Frames(1);

  manager->PreviousStep();

  EXPECT_EQ(JournalText(), "D1 D2 D1");
  EXPECT_EQ(d2->GetHashId(), "Chapter0_Scene_D2_0");
}

// The event is broadcast by name and not sent to a particular manager, so listening has to end
// when the component is disabled; a listener left behind would still step the story back.
TEST_F(ChapterManagerTest, TheStepBackControlReachesTheEnabledManagerThroughItsNamedEvent) {
  ChapterManager* manager = BuildStory({{}});
  auto* scene = Step<ActionSequence>("Scene", manager->gameObject()->GetChild(0));
  StoryProbe* d1 = Probe("D1", scene->gameObject(), true, true);
  Probe("D2", scene->gameObject(), true, true);
  run.Frames(1);
  d1->Finish();
  run.Frames(1);

  Platform::NamedEvents::Get().Broadcast(Presentation::UIManager::previousStepEvent);
  EXPECT_EQ(JournalText(), "D1 D2 D1");

  // A disabled manager saves and stops listening.
  manager->SetEnabled(false);
  EXPECT_EQ(Platform::NamedEvents::Get().ListenerCount(Presentation::UIManager::previousStepEvent), 0u);
  Platform::NamedEvents::Get().Broadcast(Presentation::UIManager::previousStepEvent);
  EXPECT_EQ(JournalText(), "D1 D2 D1");
}

TEST_F(ChapterManagerTest, ChapterCopmleterKeepsOneFlagWithTheChapterOfTheLastSave) {
  auto* holder = Node("Holder");
  auto* completer = Step<ActionChapterCopmleter>("Completer", holder);
  auto& record = SaveManager::SaveData();
  // Gathers the value of each flag with this id, so a second flag added in place of an update
  // would show as a longer list.
  auto values = [&] {
    std::vector<std::string> found;
    for (const auto& t : record.triggerDataList)
      if (t.triggerID == "CurrentCharacterCopmlete") found.push_back(t.value);
    return found;
  };

  // An empty path counts as chapter 0. Later runs take the first entry of the path, so [3] gives
  // 3, and replace the value already there.
  completer->Execute();  // no save point passed yet
  EXPECT_EQ(values(), (std::vector<std::string>{"0"}));
  record.actionDataList = {2, 4};
  completer->Execute();
  record.actionDataList = {3};
  completer->Execute();
  EXPECT_EQ(values(), (std::vector<std::string>{"3"}));
  EXPECT_FALSE(completer->IsExecuting());
}

TEST_F(ChapterManagerTest, CharacterCompleterMovesOnToTheNextCharacterAtItsFirstChapter) {
  ChapterManager* manager = BuildStory({{"A"}, {"B", "Next", "After*"}});
  ActionCharacterCompleter* completer =
      manager->gameObject()->GetChild(1)->GetChild(1)->AddComponent<ActionCharacterCompleter>();
  // The completer sits on the same object as the probe Next, which is switched off so that the
  // completer is the action left there.
  manager->gameObject()->GetChild(1)->GetChild(1)->GetComponent<StoryProbe>()->SetEnabled(false);
  SaveManager::SaveData().cointCount = 40;
  run.Frames(1);

  EXPECT_EQ(SaveManager::SaveData().currentCharacterID, 1);
  EXPECT_EQ(SaveManager::SaveData().cointCount, 40);
  EXPECT_EQ(manager->currentChapterIndex, 0);
  // A has already run in this session and left the index at 0, so -1 shows that chapter 0 was
  // rewound for the new character.
  EXPECT_EQ(manager->GetChapter(0)->currentActionIndex, -1);
  EXPECT_FALSE(completer->IsExecuting());
  // Leaving the scene now writes [0] into the new character's record.
  manager->gameObject()->SetActive(false);
  EXPECT_EQ(StoredPath(run), (Path{0}));
}

// The step saves its own position, A being 0 and Soon 1, so the next session resumes at it. It is
// still running after 30 frames, yet the message was shown once, not once per frame.
TEST_F(ChapterManagerTest, ComingSoonSavesItsPositionShowsTheMessageAndStays) {
  std::vector<std::string> shown;
  ActionComingSoon::SetPresenter([&](const std::string& key) { shown.push_back(key); });
  ChapterManager* manager = BuildStory({{"A"}});
  Step<ActionComingSoon>("Soon", manager->gameObject()->GetChild(0));
  run.Frames(30);

  EXPECT_EQ(shown, (std::vector<std::string>{"INFORM_WINDOW_COMING_SOON"}));
  EXPECT_EQ(StoredPath(run), (Path{0, 1}));
  EXPECT_TRUE(manager->CurrentChapter()->IsExecuting());

  run.Restart();
  Platform::LogCapture log;
  BuildStory({{"A"}});
  // The step has to be added before the first frame, or the saved index 1 would fit no step in the
  // chapter.
  Step<ActionComingSoon>("Soon", Platform::FindObjectOfType<ChapterManager>()->gameObject()->GetChild(0));
  run.Frames(1);
  // Resumed at the step; with no window layer installed it says so.
  EXPECT_EQ(JournalText(), "");
  EXPECT_TRUE(log.Contains("INFORM_WINDOW_COMING_SOON", Platform::LogLevel::Error));
}

}  // namespace
