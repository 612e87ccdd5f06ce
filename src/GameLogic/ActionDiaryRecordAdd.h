#pragma once
// Unlocks diary record `id`: AddRecord(id) on the story's diary window
// (below the UIManager, else anywhere loaded, as the bottom bar finds it).
#include <string>

#include "GameLogic/Action.h"

namespace GameLogic {

class ActionDiaryRecordAdd : public Action {
  PLATFORM_OBJECT(ActionDiaryRecordAdd, Action)

 public:
  static constexpr const char* diaryType = "DiaryWindow";
  static constexpr const char* addRecordMethod = "AddRecord";

  std::string id;

  void Execute() override;
};

}  // namespace GameLogic
