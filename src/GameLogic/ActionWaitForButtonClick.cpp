/*
 * Looks up a button by name, subscribes to its click and polls a flag once per frame; the click
 * handler only sets the flag, and the routine completes the step.
 */
#include "GameLogic/ActionWaitForButtonClick.h"

#include "GameLogic/NamedObjectRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"

namespace GameLogic {

REGISTER_TYPE(ActionWaitForButtonClick) { type.Field("namedObjectID", &ActionWaitForButtonClick::namedObjectID); }

void ActionWaitForButtonClick::Execute() { StartCoroutine(WaitRoutine()); }

Platform::Routine ActionWaitForButtonClick::WaitRoutine() {
  StartExecution();
  click_.Reset();
  NamedObjectRegistry* registry = NamedObjectRegistry::Instance();
  Platform::Button* button = registry ? registry->Get<Platform::Button>(namedObjectID) : nullptr;
  if (!button) {
    Platform::Log::Error("ActionWaitForButtonClick at {0}: no registered object {1} with a button; going on",
                         gameObject()->Path(), namedObjectID);
    CompleteExecution();
    co_return;
  }
  // Cleared before subscribing, so a click from an earlier run cannot end this wait.
  clicked_ = false;
  Platform::Ref<ActionWaitForButtonClick> self(this);
  click_ = button->onClick.Subscribe([self] {
    if (self) self->clicked_ = true;
  });
  while (!clicked_) co_await Platform::NextFrame();
  click_.Reset();
  CompleteExecution();
}

void ActionWaitForButtonClick::OnDisable() {
  // Ends the listening when the step is disabled mid-wait; the next run subscribes afresh.
  click_.Reset();
  Action::OnDisable();
}

}  // namespace GameLogic
