// The live story position in the automation snapshot: `story` is the chapter
// that runs and the save path a save would write now (the record itself is
// left as it was).
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"

namespace GameLogic {

namespace {
const bool registered = [] {
  Platform::Snapshot::RegisterField("story", []() -> Platform::Json {
    ChapterManager* manager = ChapterManager::Instance();
    if (!manager) return nullptr;
    auto& path = Persistence::SaveManager::SaveData().actionDataList;
    const auto saved = path;
    const bool notSave = manager->isNotSave;
    manager->isNotSave = false;
    manager->Save();
    Platform::Json live = path;
    path = saved;
    manager->isNotSave = notSave;
    Chapter* chapter = manager->CurrentChapter();
    return {{"chapter", chapter ? Platform::Json(chapter->name()) : Platform::Json(nullptr)}, {"path", live}};
  });
  return true;
}();
}  // namespace

}  // namespace GameLogic
