#pragma once
// Owns the chapters of the story scene (the Chapter children of its object),
// starts the current one, and when it completes deactivates it, saves and
// starts the next. Writes entry 0 of the save path and asks the current
// chapter for the rest; at start-up reads the path back and resumes there.
// While enabled it answers the story UI's step-back control
// (UIManager::previousStepEvent) with PreviousStep(), and the control asks it
// through StepBackButton's registered question whether to show itself.
#include <vector>

#include "GameLogic/Chapter.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ChapterManager : public Platform::SingletonMono<ChapterManager> {
  PLATFORM_OBJECT(ChapterManager, Platform::SingletonMono<ChapterManager>)

 public:
  // Position of the current chapter in the list (scene data may preset it).
  int currentChapterIndex = 0;
  bool isInitialized = false;
  // Leave the save path alone in Save() (a restored cloud record is in place).
  bool isNotSave = false;

  // Instance(): the registered manager; else the first one in the loaded
  // scenes, which is registered and initialized now. Null in scenes without
  // one.

  // Null while the index names no chapter.
  Chapter* CurrentChapter() const;
  Chapter* GetChapter(int index) const;
  int ChapterCount() const { return static_cast<int>(chapters.size()); }

  // The notice, shown on the black bar, that the story content changed
  // since the save and the story went on after steps it no longer has.
  static constexpr const char* storyChangedKey = "STORY_CHANGED_NOTICE";
  static constexpr float storyChangedNoticeTime = 3.0f;

  void Init();
  // Reads entry 0 of the save path: the chapter to resume, found by its
  // saved name when the chapters moved. False when the saved chapter is gone
  // and the next one starts from its first step.
  bool Load();
  void Save();
  void Reset();
  void PreviousStep();
  // Whether PreviousStep() would go back to an earlier line now.
  bool CanStepBack();
  void SetCurrentChapter(Chapter* chapter);
  void SetNotSave(bool value) { isNotSave = value; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // Found by Instance() before its own first frame: initialized now.
  void OnFoundByLookup() override;

 private:
  void OnChapterCompleted(Chapter* chapter);
  // The first chapter from `from` on whose object is active, or -1.
  int FirstActiveFrom(int from) const;
  Platform::Routine ShowStoryChangedNotice();

  std::vector<Platform::Ref<Chapter>> chapters;
  Platform::Subscription previousStepListener_;
};

}  // namespace GameLogic
