#include "GameLogic/ActionChapterCopmleter.h"

#include <string>

#include "Persistence/SaveManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionChapterCopmleter) {}

void ActionChapterCopmleter::Execute() {
  StartExecution();
  auto& record = Persistence::SaveManager::SaveData();
  // No save point has passed yet in this story: it stands at chapter 0.
  const std::string value = record.actionDataList.empty() ? "0" : std::to_string(record.actionDataList[0]);
  bool found = false;
  for (auto& trigger : record.triggerDataList)
    if (trigger.triggerID.find(triggerName) != std::string::npos) {
      trigger.value = value;
      found = true;
      break;
    }
  if (!found) record.triggerDataList.emplace_back(triggerName, value);
  CompleteExecution();
}

}  // namespace GameLogic
