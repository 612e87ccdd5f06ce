#include "GameLogic/ActionWaitForButtonClick.h"

#include "GameLogic/NamedObjectRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"

namespace GameLogic {

REGISTER_TYPE(ActionWaitForButtonClick) { type.Field("namedObjectID", &ActionWaitForButtonClick::namedObjectID); }

void ActionWaitForButtonClick::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionWaitForButtonClick::WaitRoutine() {
  StartExecution();
  RemoveListener();
  NamedObjectRegistry* registry = NamedObjectRegistry::Instance();
  Platform::Button* button = registry ? registry->Get<Platform::Button>(namedObjectID) : nullptr;
  if (!button) {
    Platform::Log::Error("ActionWaitForButtonClick at {0}: no registered object {1} with a button; going on",
                         gameObject()->Path(), namedObjectID);
    CompleteExecution();
    co_return;
  }
  clicked_ = false;
  button_ = button;
  Platform::Ref<ActionWaitForButtonClick> self(this);
  token_ = button->onClick.AddListener([self] {
    if (self) self->clicked_ = true;
  });
  while (!clicked_) co_await Platform::NextFrame();
  RemoveListener();
  CompleteExecution();
}

void ActionWaitForButtonClick::RemoveListener() {
  if (Platform::Button* button = button_.get()) button->onClick.RemoveListener(token_);
  button_ = nullptr;
}

void ActionWaitForButtonClick::OnDisable() {
  RemoveListener();
  Action::OnDisable();
}

}  // namespace GameLogic
