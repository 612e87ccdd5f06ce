/*
 * Shows or hides the bar's message animation and, when showing, waits for a tap on the catcher.
 * Execute subscribes first and schedules the catcher's appearance by name; OnClick or OnDisable
 * then undoes both. The catcher_ reference doubles as the sign that the step is still waiting.
 */
#include "Presentation/ActionMessageAnimation.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/ButtomController.h"
#include "Presentation/ClickController.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(ActionMessageAnimation) {
  type.Field("reverse", &ActionMessageAnimation::reverse)
      .Method("TopClickObjectShow", &ActionMessageAnimation::TopClickObjectShow);
}

void ActionMessageAnimation::Execute() {
  StartExecution();
  ButtomController* bar = UIManager::Buttom();
  if (!bar)
    Platform::Log::Error("ActionMessageAnimation on {0}: there is no bottom bar (UIManager.Buttom)",
                         gameObject()->Path());
  if (reverse) {
    if (bar) bar->HideMessageAnimation();
    CompleteExecution();
    return;
  }
  if (bar) bar->ShowMessageAnimation();
  ClickController* catcher = UIManager::TopClickObject();
  if (!catcher) {
    Platform::Log::Error(
        "ActionMessageAnimation on {0}: there is no tap catcher (UIManager.TopClickObject); not waiting",
        gameObject()->Path());
    CompleteExecution();
    return;
  }
  // Clears what an earlier run left, so a repeated step holds one handler.
  Detach();
  catcher_ = catcher;
  Platform::Ref<ActionMessageAnimation> self(this);
  click_ = catcher->ClickObject().Subscribe([self] {
    if (self) self->OnClick();
  });
  Invoke("TopClickObjectShow", tapCatcherDelay);
}

void ActionMessageAnimation::TopClickObjectShow() {
  // OnClick does not cancel the delayed call. If a click is reported before the 0.5 s are up,
  // Detach has emptied catcher_ and the late call must not show the catcher again.
  if (!catcher_) return;
  catcher_->Show();
  catcherShown_ = true;
}

void ActionMessageAnimation::OnClick() {
  // Copied out first, because Detach empties catcher_.
  ClickController* catcher = catcher_.get();
  Detach();
  if (catcher) catcher->Hide();
  catcherShown_ = false;
  CompleteExecution();
}

void ActionMessageAnimation::Detach() {
  click_.Reset();
  catcher_ = nullptr;
}

void ActionMessageAnimation::OnDisable() {
  CancelInvoke("TopClickObjectShow");
  ClickController* catcher = catcher_.get();
  Detach();
  // Hidden only if this step showed it; otherwise the shared catcher is left as it is.
  if (catcher && catcherShown_) catcher->Hide();
  catcherShown_ = false;
  Action::OnDisable();
}

}  // namespace Presentation
