#include "GameLogic/Chapter.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Services/AnalyticsService.h"

namespace GameLogic {

REGISTER_TYPE(Chapter) {
  type.Method("StartChapter", &Chapter::StartChapter).Method("CompleteChapter", &Chapter::CompleteChapter);
}

namespace {
Platform::AnalyticsParams CharacterParams() {
  return {{"Character", Persistence::SaveManager::GetMainCharacterName()}};
}
}  // namespace

const std::string& Chapter::ID() const { return gameObject()->name(); }

void Chapter::StartChapter() {
  Platform::AnalyticsService::Get().LevelStart(ID(), CharacterParams());
  Execute();
}

void Chapter::CompleteChapter() {
  const std::string id = ID();
  Completed.Invoke(this);
  Platform::AnalyticsService::Get().LevelComplete(id, CharacterParams());
}

void Chapter::CompleteExecution() {
  ActionSequence::CompleteExecution();
  CompleteChapter();
}

}  // namespace GameLogic
