// The snapshot field `tutorial`: the overlays waiting for their tap, the
// screens up, the arrow and the message window.
#include <cmath>

#include "GameLogic/Tutorial/ActionTutorialArrow.h"
#include "GameLogic/Tutorial/ActionTutorialWindow.h"
#include "GameLogic/Tutorial/ScreenBase.h"
#include "GameLogic/Tutorial/ScreenManager.h"
#include "GameLogic/Tutorial/TutorialClickObject.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIQueries.h"

namespace GameLogic {

namespace {

// Rounds to a tenth, so 12.34 is written as 12.3; an absent point becomes null.
Platform::Json Point(const std::optional<Platform::Vector2>& p) {
  if (!p) return nullptr;
  return Platform::Json::array({std::round(p->x * 10) / 10, std::round(p->y * 10) / 10});
}

// Builds the field afresh from the live objects at each call and keeps nothing in between.
Platform::Json Field() {
  Platform::Json overlays = Platform::Json::array();
  for (TutorialClickObject* overlay : TutorialClickObject::tutorialClickObjects()) {
    // The target can be gone while its overlay still waits for the tap; it is then written as
    // null.
    Platform::GameObject* target = overlay->ObjectTarget();
    overlays.push_back({{"path", overlay->gameObject()->Path()},
                        {"target", target ? Platform::Json(target->Path()) : Platform::Json(nullptr)},
                        {"tap", Point(Platform::UIQueries::CenterOf(*overlay->gameObject()))}});
  }
  Platform::Json screens = Platform::Json::array();
  // Searches by type and not among the manager's children, so a screen placed elsewhere is listed
  // too.
  for (ScreenBase* screen : Platform::FindObjectsOfType<ScreenBase>(false))
    if (!screen->IsDestroying())
      screens.push_back({{"path", screen->gameObject()->Path()}, {"name", screen->gameObject()->name()}});
  Platform::Json arrow = nullptr, window = nullptr;
  // The arrow and the window are looked up by name under the manager; without a manager both stay
  // null. An object being destroyed can still be found by its name, so each is tested for that
  // before it is reported.
  if (ScreenManager* manager = ScreenManager::Instance()) {
    if (Platform::Transform* a = manager->transform()->Find(ActionTutorialArrow::arrowName))
      if (!a->gameObject()->IsDestroying()) {
        // An arrow without a RectTransform still gives its path and angle, but its centre is null.
        auto* rect = dynamic_cast<Platform::RectTransform*>(a);
        arrow = {{"path", a->gameObject()->Path()},
                 {"angle", a->rotation()},
                 {"at", Point(rect ? Platform::UIQueries::CenterOf(*a->gameObject()) : std::nullopt)},
                 {"size", rect ? Platform::Json::array({rect->sizeDelta().x, rect->sizeDelta().y}) : Platform::Json()}};
      }
    if (Platform::Transform* w = manager->transform()->Find(ActionTutorialWindow::windowName))
      if (!w->gameObject()->IsDestroying()) {
        Platform::Transform* label = w->Find("Text");
        // A window that lacks the label or its Text component is still reported, with an empty
        // text.
        auto* text = label ? label->gameObject()->GetComponent<Platform::Text>() : nullptr;
        window = {{"path", w->gameObject()->Path()}, {"text", text ? text->text() : std::string()}};
      }
  }
  // With nothing up the whole field is null, so a reader finds either all four keys or none.
  if (overlays.empty() && screens.empty() && arrow.is_null() && window.is_null()) return nullptr;
  return {{"overlays", overlays}, {"screens", screens}, {"arrow", arrow}, {"window", window}};
}

// The lambda is called on the spot, so the field is registered while static objects are
// initialised and needs no call from elsewhere.
const bool registered = [] {
  Platform::Snapshot::RegisterField("tutorial", Field);
  return true;
}();

}  // namespace

}  // namespace GameLogic
