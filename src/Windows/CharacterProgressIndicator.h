#pragma once
// A character's progress line in the main menu: COMPLETED for a story
// played through (every one once the game is over), NOT_AVAILABLE for one
// ahead, and for the current one "<CONTENT_WINDOW_PROGRESS> done/total",
// where total is the number of chapters of the character's story template
// (its children, less the introduction).
#include <string>

#include "Persistence/SaveData.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"

namespace Windows {

class CharacterProgressIndicator : public Platform::Behaviour {
  PLATFORM_OBJECT(CharacterProgressIndicator, Platform::Behaviour)

 public:
  int characterIndex = 0;
  Platform::Ref<Platform::Text> indicatorText;
  const std::string messagePrefabTemplate = "CharactersLogic/{0}";

  // Chapters completed by the record: the chapter-completion flag's value,
  // else from the chapter the save path is in (the introduction and chapter
  // 1 count as none done).
  static int CompletedChapters(const Persistence::SaveData& record);
  // Chapters of the character's story template; 0, with an error, when it
  // cannot be read.
  int TotalChapters(const std::string& characterName) const;
  // The line for a record and the current story's chapter count.
  static std::string ProgressText(int characterIndex, const Persistence::SaveData& record, int total);

 protected:
  void Awake() override;
};

}  // namespace Windows
