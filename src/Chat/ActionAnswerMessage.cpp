#include "Chat/ActionAnswerMessage.h"

#include "Chat/ChatManeger.h"
#include "GameLogic/ChildSavePath.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Chat {

REGISTER_TYPE(ActionAnswerMessage) {
  type.Field("triggerName", &ActionAnswerMessage::triggerName)
      .Field("changeData", &ActionAnswerMessage::changeData)
      .Field("currentActionIndex", &ActionAnswerMessage::currentActionIndex);
}

GameLogic::Action* ActionAnswerMessage::CurrentAction() const {
  if (currentActionIndex < 0 || currentActionIndex >= static_cast<int>(changeData.size())) return nullptr;
  return changeData[static_cast<size_t>(currentActionIndex)].action.get();
}

void ActionAnswerMessage::Execute() {
  StopAllCoroutines();
  StartExecution();
  if (currentActionIndex >= 0) {
    // Answered already (a resumed story, or stepping back): the answer's
    // step runs again; no buttons, no second line.
    StartCoroutine(AnswerRoutine(CurrentAction()));
    return;
  }
  ChatManeger* chat = Presentation::UIManager::ChatManeger();
  ChatBottomController* bottom = chat ? chat->Bottom() : nullptr;
  if (!bottom || changeData.empty()) {
    // Nobody can answer, and an answer the player never gave is not recorded.
    Platform::Log::Error("ActionAnswerMessage at {0}: {1}; skipped", gameObject()->Path(),
                         bottom ? "it has no answers" : "there is no messenger footer to answer in");
    CompleteExecution();
    return;
  }
  if (!chat->IsActive()) chat->Open(Persistence::SaveManager::SaveData().currentChat);
  bottom_ = bottom;
  Platform::Ref<ActionAnswerMessage> self(this);
  // Asked again (stepped back to): one subscription, the new one.
  pick_ = bottom->ClickChangeButton().Subscribe([self](int index) {
    if (self) self->OnClickChangeButton(index);
  });
  bottom->HideChangeButtons();
  for (size_t i = 0; i < changeData.size(); ++i)
    bottom->SetChangeButtonsText(static_cast<int>(i), ::Text::GameStrings::GetString(changeData[i].textID));
  bottom->ButtonChangeOpen();
}

void ActionAnswerMessage::OnClickChangeButton(int index) {
  if (currentActionIndex >= 0) return;
  if (index < 0 || index >= static_cast<int>(changeData.size())) {
    Platform::Log::Warning("ActionAnswerMessage at {0}: answer {1} does not exist (there are {2}); still open",
                           gameObject()->Path(), index, changeData.size());
    return;
  }
  pick_.Reset();
  currentActionIndex = index;
  ChatManeger* chat = Presentation::UIManager::ChatManeger();
  if (ChatBottomController* bottom = bottom_.get()) bottom->ButtonChangeClose();
  Persistence::ChatData entry;
  entry.characterID = Presentation::DialogsManeger::MainCharacterID();
  entry.messageKeyList = {changeData[static_cast<size_t>(index)].textID};
  if (OrganizerController* organizer = chat && chat->Content() ? chat->Content()->Organizer() : nullptr)
    organizer->AddMyCharacterMessage(std::move(entry), false);
  if (!triggerName.empty())
    Persistence::SaveManager::SaveData().triggerDataList.emplace_back(triggerName, std::to_string(index));
  StartCoroutine(AnswerRoutine(CurrentAction()));
}

Platform::Routine ActionAnswerMessage::AnswerRoutine(Platform::Ref<GameLogic::Action> answer) {
  if (IsRunnable(answer.get())) {
    // Still running from an earlier run of this step (stepped back past).
    if (!answer->IsExecuting()) answer->Run();
    while (answer && answer->IsExecuting()) co_await Platform::NextFrame();
  }
  CompleteExecution();
}

void ActionAnswerMessage::SetSaveIndex() {
  // An open answer step adds nothing: a resumed story offers the answers again.
  GameLogic::ChildSavePath::Write(currentActionIndex, CurrentAction());
}

void ActionAnswerMessage::Load(int i) {
  // An answer number the step does not have opens it again. An answer may
  // have no step.
  if (auto entry = GameLogic::ChildSavePath::Read(
          *this, i, static_cast<int>(changeData.size()),
          [this](int k) { return changeData[static_cast<size_t>(k)].action.get(); }, "no answer with that number",
          "the answer has no step"))
    currentActionIndex = *entry;
}

}  // namespace Chat
