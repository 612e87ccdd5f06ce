#include "GameLogic/Chapter.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Services/AnalyticsService.h"

namespace GameLogic {

REGISTER_TYPE(ChapterContent) { type.Field("steps", &ChapterContent::steps); }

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
  Run();
}

void Chapter::CompleteChapter() {
  const std::string id = ID();
  Completed.Invoke(this);
  Platform::AnalyticsService::Get().LevelComplete(id, CharacterParams());
}

void Chapter::PrepareActions() {
  const ChapterContent* content = GetComponent<ChapterContent>();
  if (!content || content->steps.empty()) return;
  Platform::GameObject* holder = Platform::Instantiate(content->steps, transform());
  if (!holder) {
    // The chapter then has no steps and completes at once; the story goes on.
    Platform::Log::Error("Chapter {0}: its steps in {1} could not be loaded", gameObject()->Path(), content->steps);
    return;
  }
  // The template's root only carries the steps; they become the chapter's
  // own children, in order, as if they had been written there.
  std::vector<Platform::GameObject*> steps;
  for (const auto& child : holder->Children()) steps.push_back(child.get());
  for (Platform::GameObject* step : steps) step->transform()->SetParent(transform(), false);
  Platform::DestroyImmediate(holder);
}

void Chapter::CompleteExecution() {
  ActionSequence::CompleteExecution();
  CompleteChapter();
}

}  // namespace GameLogic
