// The automation snapshot's "backlog": the lines the record keeps for the
// current chapter, in the current language, and the backlog window's state;
// null outside the story scene (no BacklogWindow loaded).
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Windows/BacklogWindow.h"

namespace Windows {
namespace {

[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("backlog", []() -> Platform::Json {
    BacklogWindow* window = Platform::FindObjectOfType<BacklogWindow>(true);
    if (!window) return nullptr;
    Platform::Json lines = Platform::Json::array();
    for (const BacklogWindow::Line& line : BacklogWindow::Lines())
      lines.push_back({{"speaker", line.speaker}, {"text", line.text}});
    Platform::Json shown = Platform::Json::array();
    if (window->IsOpened())
      for (const Platform::Text* label : window->Shown()) shown.push_back(label->PlainText());
    return {{"open", window->IsOpened()},
            {"chapter", Persistence::SaveManager::SaveData().backlogChapter},
            {"lines", lines},
            {"shown", shown}};
  });
  return true;
}();

}  // namespace
}  // namespace Windows
