/*
 * Collects the child chapters into a list, picks the one to resume and starts it; after that the
 * Completed event drives the move to the next. Init does its work once, from Start or an earlier
 * Instance() lookup, and must fill the list before Load can match saved names against it. The save
 * path belongs to Action and is shared: SaveGame calls back into Save() to rebuild it, and Load()
 * reads it back. Saving, stepping back and completion all act on the chapter that
 * currentChapterIndex names.
 */
#include "GameLogic/ChapterManager.h"

#include <algorithm>

#include "GameLogic/ChildSavePath.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/NamedEvents.h"
#include "Platform/Routines/Routine.h"
#include "Presentation/BlackBarController.h"
#include "Presentation/StepBackButton.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace GameLogic {

namespace {
// SaveGame() has the chapter manager of the loaded scenes, if any, write the
// story position first.
[[maybe_unused]] const bool savePathWriterRegistered = [] {
  // The manager is looked up at each call, not captured, so this one registration serves whichever
  // scene is loaded.
  Persistence::SaveManager::SetSavePathWriter([] {
    if (ChapterManager* manager = ChapterManager::Instance()) manager->Save();
  });
  return true;
}();

// The step-back arrow shows while the story has an earlier line to go to.
[[maybe_unused]] const bool stepBackQueryRegistered = [] {
  Presentation::StepBackButton::SetQuery([] {
    ChapterManager* manager = ChapterManager::Instance();
    return manager && manager->CanStepBack();
  });
  return true;
}();
}  // namespace

REGISTER_TYPE(ChapterManager) {
  type.Field("currentChapterIndex", &ChapterManager::currentChapterIndex)
      .Field("isNotSave", &ChapterManager::isNotSave)
      .Method("Init", &ChapterManager::Init)
      .Method("Save", &ChapterManager::Save)
      .Method("Reset", &ChapterManager::Reset)
      .Method("PreviousStep", &ChapterManager::PreviousStep)
      .Method("SetNotSave", &ChapterManager::SetNotSave);
}

Chapter* ChapterManager::CurrentChapter() const { return GetChapter(currentChapterIndex); }

Chapter* ChapterManager::GetChapter(int index) const {
  if (index < 0 || index >= static_cast<int>(chapters.size())) return nullptr;
  return chapters[index].get();
}

void ChapterManager::Awake() { RegisterAsInstance(); }

void ChapterManager::OnFoundByLookup() {
  if (!isInitialized) Init();
}

// Returns at once when a lookup has already initialized the manager.
void ChapterManager::Start() { Init(); }

void ChapterManager::OnEnable() {
  Platform::Ref<ChapterManager> self(this);
  previousStepListener_ = Platform::NamedEvents::Get().Subscribe(
      Presentation::UIManager::previousStepEvent,
      [self] {
        // Only the registered manager steps back, as a direct call would.
        if (self && Instance() == self.get()) self->PreviousStep();
      },
      this);
}

void ChapterManager::OnDisable() {
  previousStepListener_.Reset();
  Persistence::SaveManager::SaveGame();
}

// A negative start counts as 0 and one past the end gives -1; chapters destroyed since Init are
// skipped.
int ChapterManager::FirstActiveFrom(int from) const {
  for (int i = std::max(from, 0); i < static_cast<int>(chapters.size()); ++i)
    if (chapters[i] && chapters[i]->gameObject()->activeInHierarchy()) return i;
  return -1;
}

void ChapterManager::Init() {
  if (isInitialized) return;
  chapters.clear();
  for (const auto& child : gameObject()->Children()) {
    Chapter* chapter = child->GetComponent<Chapter>();
    if (!chapter || !chapter->enabled() || !child->activeInHierarchy()) continue;
    // The number is the place in the list, not among the children: with a chapter, a plain object
    // and a chapter, the second chapter gets 1.
    chapter->Init(static_cast<int>(chapters.size()));
    Platform::Ref<ChapterManager> self(this);
    chapter->Completed.Add([self](Chapter* completed) {
      if (self) self->OnChapterCompleted(completed);
    });
    chapters.emplace_back(chapter);
  }
  // Set before loading and starting, so an Init() reached again from there returns at once.
  isInitialized = true;

  // Drops names left by an earlier read, so the second TakeGone() below reports only what this
  // resume missed, in the chapters or in their steps.
  ChildSavePath::TakeGone();
  const bool fits = Load();
  const auto& path = Action::SavePath();
  const int wanted = currentChapterIndex;
  if (wanted < 0 || wanted >= static_cast<int>(chapters.size())) {
    currentChapterIndex = FirstActiveFrom(0);
  } else {
    // Searches from the wanted chapter to the end, then from the start. An index outside the list,
    // such as 3 with three chapters, goes straight to the search from 0.
    currentChapterIndex = FirstActiveFrom(wanted);
    if (currentChapterIndex < 0) currentChapterIndex = FirstActiveFrom(0);
  }
  if (currentChapterIndex < 0) {
    Platform::Log::Warning("ChapterManager at {0} has no active chapter to start", gameObject()->Path());
    currentChapterIndex = 0;
    return;
  }
  if (currentChapterIndex != wanted) {
    Platform::Log::Warning(
        "Saved story position {0} does not fit the story: chapter {1} of {2} cannot run; starting chapter {3} ({4}) "
        "from its first step",
        Action::PathText(path), wanted, chapters.size(), currentChapterIndex, CurrentChapter()->ID());
  } else if (path.size() > 1 && fits) {
    // Entry 0 was used up by Load(), so the chapter reads from entry 1 on: for path 2, 5 chapter 2
    // gets the 5. This has to precede StartChapter(), which runs from the position read here.
    CurrentChapter()->Load(1);
  }
  // Saved steps the content no longer has: the story went on after them.
  if (std::vector<std::string> gone = ChildSavePath::TakeGone(); !gone.empty())
    StartCoroutine(ShowStoryChangedNotice());
  CurrentChapter()->StartChapter();
}

// With an empty path the preset currentChapterIndex stands.
bool ChapterManager::Load() {
  const auto& path = Action::SavePath();
  if (path.empty()) return true;
  currentChapterIndex = path[0];
  // A signature that names neither a chapter of this story nor the one after
  // it belongs to other content (a record of another story, or a path set by
  // hand over an old signature): the indices decide.
  auto& names = Action::SaveNames();
  auto& nexts = Action::SaveNextNames();
  if (!names.empty() && names.size() == path.size() && nexts.size() == path.size()) {
    auto named = [this](const std::string& id) {
      for (int k = 0; k < ChapterCount(); ++k)
        if (GetChapter(k) && GetChapter(k)->ID() == id) return true;
      return false;
    };
    if (!named(names[0]) && !named(nexts[0])) {
      Platform::Log::Warning(
          "Saved story position {0}: its signature names chapter {1}, which this story does not have; the saved "
          "indices are used",
          Action::PathText(path), names[0]);
      // Empty names no longer match the path's length, so MatchByName gives no answer for this
      // entry or for the deeper ones the chapter reads.
      names.clear();
      nexts.clear();
    }
  }
  // If B at index 1 was saved with C after it and the story is now A, C, the match is index 1 with
  // found false: C starts from its first step.
  auto match = ChildSavePath::MatchByName(
      0, ChapterCount(),
      [this](int k) {
        Chapter* chapter = GetChapter(k);
        return chapter ? chapter->ID() : std::string();
      },
      true, gameObject()->Path());
  if (!match) return true;
  currentChapterIndex = match->index;
  // A chapter that is gone: the next one, from its first step.
  return match->found;
}

void ChapterManager::Save() {
  if (isNotSave) return;
  ChildSavePath::Clear();
  Chapter* current = CurrentChapter();
  Chapter* next = GetChapter(currentChapterIndex + 1);
  // Entry 0 has to be appended before the chapter adds its own entries behind it. After the last
  // chapter the next name is empty.
  ChildSavePath::WriteEntry(currentChapterIndex, current ? current->ID() : std::string(),
                            next ? next->ID() : std::string());
  if (current) current->SetSaveIndex();
}

Platform::Routine ChapterManager::ShowStoryChangedNotice() {
  // The top overlay is there from the scene's first frame on.
  co_await Platform::NextFrame();
  Presentation::BlackBarController* bar = Presentation::UIManager::BlackBar();
  if (!bar) co_return;
  // The bar may be destroyed during the wait, so it is tested again before hiding.
  Platform::Ref<Presentation::BlackBarController> shown(bar);
  bar->Show(Text::GameStrings::GetString(storyChangedKey));
  co_await Platform::WaitForSeconds(storyChangedNoticeTime);
  if (shown) shown->Hide();
}

void ChapterManager::Reset() {
  // Only the positions inside the chapter are reset; currentChapterIndex stays.
  if (Chapter* current = CurrentChapter()) current->ResetSaveIndex();
}

void ChapterManager::PreviousStep() {
  if (Chapter* current = CurrentChapter()) current->GetLastSequence()->PreviousStep();
}

// Asks the same sequence that PreviousStep() acts on, so the arrow and the step agree.
bool ChapterManager::CanStepBack() {
  Chapter* current = CurrentChapter();
  return current && current->GetLastSequence()->HasPreviousStep();
}

// A chapter that is not in the list leaves -1, and CurrentChapter() is then null. Nothing is
// started here.
void ChapterManager::SetCurrentChapter(Chapter* chapter) {
  currentChapterIndex = -1;
  for (size_t i = 0; i < chapters.size(); ++i)
    if (chapters[i] == chapter) currentChapterIndex = static_cast<int>(i);
}

void ChapterManager::OnChapterCompleted(Chapter* chapter) {
  Chapter* current = CurrentChapter();
  // Completion of a chapter other than the current one does not move the story.
  if (!current || chapter != current) return;
  current->gameObject()->SetActive(false);
  const int next = FirstActiveFrom(currentChapterIndex + 1);
  // After the last chapter nothing runs and nothing is saved here.
  if (next < 0) return;
  // Moved before SaveGame(), which writes the current chapter through Save(); otherwise the record
  // would name the chapter just finished.
  currentChapterIndex = next;
  Persistence::SaveManager::SaveGame();
  CurrentChapter()->StartChapter();
}

}  // namespace GameLogic
