#pragma once
// A chapter: the outermost sequence of a character's story. Its object name
// is its ID (the analytics level name); the chapter manager numbers the
// chapters it collects and listens to Completed.
#include <string>

#include "GameLogic/ActionSequence.h"
#include "Platform/Core/Event.h"

namespace GameLogic {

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

 private:
  int index_ = 0;
};

}  // namespace GameLogic
