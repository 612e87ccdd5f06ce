// The live story position in the automation snapshot: `story` is the chapter
// that runs and the save path a save would write now (the record itself is
// left as it was), with its signature `names`.
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"

namespace GameLogic {

namespace {
const bool registered = [] {
  Platform::Snapshot::RegisterField("story", []() -> Platform::Json {
    ChapterManager* manager = ChapterManager::Instance();
    if (!manager) return nullptr;
    auto& record = Persistence::SaveManager::SaveData();
    auto& path = record.actionDataList;
    const auto saved = path;
    const auto savedNames = record.actionNameList;
    const auto savedNext = record.actionNextList;
    const bool notSave = manager->isNotSave;
    manager->isNotSave = false;
    manager->Save();
    Platform::Json live = path;
    Platform::Json names = record.actionNameList;
    path = saved;
    record.actionNameList = savedNames;
    record.actionNextList = savedNext;
    manager->isNotSave = notSave;
    Chapter* chapter = manager->CurrentChapter();
    return {{"chapter", chapter ? Platform::Json(chapter->name()) : Platform::Json(nullptr)},
            {"path", live},
            {"names", names}};
  });
  return true;
}();
}  // namespace

}  // namespace GameLogic
