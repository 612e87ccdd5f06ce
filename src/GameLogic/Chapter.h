#pragma once
// A chapter: the outermost sequence of a character's story. Its object name
// is its ID (the analytics level name); the chapter manager numbers the
// chapters it collects and listens to Completed.
#include <string>

#include "GameLogic/ActionSequence.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Event.h"

namespace GameLogic {

// Beside a Chapter: the template whose root's children are the chapter's
// steps, made under the chapter when its steps are first needed (it starts,
// or a saved position is read into it). A long story keeps each chapter in
// a file of its own this way (`storytool generate --split`), so starting or
// resuming it builds one chapter, not all of them.
class ChapterContent : public Platform::Component {
  PLATFORM_OBJECT(ChapterContent, Platform::Component)

 public:
  std::string steps;
};

class Chapter : public ActionSequence {
  PLATFORM_OBJECT(Chapter, ActionSequence)

 public:
  const std::string& ID() const;
  int Index() const { return index_; }
  void Init(int index) { index_ = index; }

  // Level start for analytics, then Execute().
  void StartChapter();
  // Completed, then level complete for analytics.
  void CompleteChapter();

  Platform::Event<Chapter*> Completed;

 protected:
  // Runs when the execution routine has passed the last step.
  void CompleteExecution() override;
  void PrepareActions() override;

 private:
  int index_ = 0;
};

}  // namespace GameLogic
