#include "Presentation/StepBackButton.h"

#include <utility>

#include "Platform/Automation/Snapshot.h"
#include "Presentation/DialogWindowController.h"
#include "Presentation/DialogsManeger.h"
#include "Presentation/UIManager.h"

namespace Presentation {

namespace {

StepBackButton::Query& RegisteredQuery() {
  static StepBackButton::Query query;
  return query;
}

// Whether the step-back arrow of the story scene is on screen.
[[maybe_unused]] const bool snapshotRegistered = [] {
  Platform::Snapshot::RegisterField("stepBack", [] {
    auto* button = Platform::FindObjectOfType<StepBackButton>();
    return Platform::Json(button && button->IsShown());
  });
  return true;
}();

}  // namespace

REGISTER_TYPE(StepBackButton) { type.Field("arrow", &StepBackButton::arrow); }

StepBackButton::Query StepBackButton::SetQuery(Query query) {
  return std::exchange(RegisteredQuery(), std::move(query));
}

bool StepBackButton::CanStepBack() {
  const Query& query = RegisteredQuery();
  return query && query();
}

bool StepBackButton::IsShown() const {
  const Platform::GameObject* shown = arrow.get();
  return shown && shown->activeInHierarchy();
}

void StepBackButton::LateUpdate() {
  Platform::GameObject* shown = arrow.get();
  if (!shown) return;
  // By the window: while a line or a choice is up, not while the screen
  // changes place or a header shows.
  DialogsManeger* dialogs = UIManager::DialogsManeger();
  DialogWindowController* window = dialogs ? dialogs->currenteWindow.get() : nullptr;
  const bool wanted = window && window->gameObject()->activeInHierarchy() && CanStepBack();
  if (shown->activeSelf() != wanted) shown->SetActive(wanted);
}

}  // namespace Presentation
