#pragma once
// Story step: offers the player answer buttons in the messenger's footer;
// the pick is posted as the player's own line, written as a story flag when
// `triggerName` is set, and its step runs. Like a choice, the pick is kept
// in the save path, so a resumed story runs the picked answer's step
// without asking again.
#include <string>
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Routines/Routine.h"
#include "Presentation/ActionChangeDialog.h"

namespace Chat {

class ChatBottomController;

class ActionAnswerMessage : public GameLogic::Action {
  PLATFORM_OBJECT(ActionAnswerMessage, GameLogic::Action)

 public:
  // The flag written with the answer's number; empty writes none.
  std::string triggerName;
  // Each answer: the key of its text (button and posted line) and its step.
  std::vector<GameLogic::ChangeData> changeData;
  // The answer picked; -1 while open.
  int currentActionIndex = -1;

  // The picked answer's step; null while open or for an answer without one.
  GameLogic::Action* CurrentAction() const;

  void Execute() override;
  void SetSaveIndex() override;
  void Load(int i) override;

 private:
  void OnClickChangeButton(int index);
  Platform::Routine AnswerRoutine(Platform::Ref<GameLogic::Action> answer);

  Platform::Ref<ChatBottomController> bottom_;
  // The footer's answer callback, held while the answers are offered.
  Platform::Subscription pick_;
};

}  // namespace Chat
