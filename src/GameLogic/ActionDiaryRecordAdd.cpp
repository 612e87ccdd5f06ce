/*
 * Calls the diary through run-time type information, which spares this layer the window's header.
 * A renamed type or method therefore still compiles and shows up only as the logged error.
 */
#include "GameLogic/ActionDiaryRecordAdd.h"

#include "Platform/Core/ComponentLookup.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/UIManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionDiaryRecordAdd) { type.Field("id", &ActionDiaryRecordAdd::id); }

void ActionDiaryRecordAdd::Execute() {
  StartExecution();
  // Reached by type and method name: the diary belongs to the window layer.
  Platform::Component* diary = nullptr;
  if (Presentation::UIManager* ui = Presentation::UIManager::Instance())
    diary = Platform::ComponentLookup::FindBelow(*ui->gameObject(), diaryType);
  if (!diary) diary = Platform::ComponentLookup::FindLoaded(diaryType);
  const Platform::MethodInfo* add = diary ? diary->GetType().FindMethod(addRecordMethod) : nullptr;
  // Null when the diary is missing or its type has no such method.
  if (add)
    add->invoke(*diary, Platform::Argument(id));
  else
    Platform::Log::Error(
        "ActionDiaryRecordAdd at {0}: there is no DiaryWindow in the loaded scenes; record {1} is not added",
        gameObject()->Path(), id);
  // Reached after a failure too, so a missing diary does not stop the story.
  CompleteExecution();
}

}  // namespace GameLogic
