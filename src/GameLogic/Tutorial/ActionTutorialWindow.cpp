/*
 * Replaces the tutorial's message window under the screen manager, then holds the story for one
 * frame. Execute applies the change before it starts the routine, so a window that cannot be shown
 * is logged and the step still completes. The window is known by its name alone, which is how a
 * later step finds the one to remove.
 */
#include "GameLogic/Tutorial/ActionTutorialWindow.h"

#include <algorithm>

#include "GameLogic/NamedObject.h"
#include "GameLogic/NamedObjectRegistry.h"
#include "GameLogic/Tutorial/TutorialLayout.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"
#include "Text/GameStrings.h"

namespace GameLogic {

REGISTER_TYPE(ActionTutorialWindow) {
  type.Field("mode", &ActionTutorialWindow::mode)
      .Field("message", &ActionTutorialWindow::message)
      .Field("namedObjectID", &ActionTutorialWindow::namedObjectID)
      .Field("size", &ActionTutorialWindow::size)
      .Field("windowTemplate", &ActionTutorialWindow::windowTemplate);
}

void ActionTutorialWindow::Execute() {
  Apply();
  StartCoroutine(FrameRoutine());
}

Platform::Routine ActionTutorialWindow::FrameRoutine() {
  StartExecution();
  co_await Platform::NextFrame();
  CompleteExecution();
}

void ActionTutorialWindow::Apply() {
  Platform::Transform* parent = TutorialLayout::Parent("ActionTutorialWindow");
  if (!parent) return;
  // Stands before the mode test because Show and Hide both clear the window that is up.
  if (Platform::Transform* old = parent->Find(windowName)) Platform::Destroy(old->gameObject());
  if (mode == Mode::Hide) return;
  Platform::GameObject* window = Platform::Instantiate(windowTemplate, parent);
  // Without a RectTransform on its root the copy cannot be placed, so it is reported like a
  // missing template and destroyed.
  auto* rect = window ? dynamic_cast<Platform::RectTransform*>(window->transform()) : nullptr;
  if (!rect) {
    Platform::Log::Error("ActionTutorialWindow at {0}: no window template \"{1}\"", gameObject()->Path(),
                         windowTemplate);
    if (window) Platform::Destroy(window);
    return;
  }
  window->SetName(windowName);
  if (Platform::Transform* label = window->transform()->Find("Text"))
    if (auto* text = label->gameObject()->GetComponent<Platform::Text>())
      text->SetText(Text::GameStrings::GetString(message));
  // Both sides must be positive for size to count: {300, 0} keeps the template's size.
  const Platform::Vector2 extent = size.x > 0 && size.y > 0 ? size : rect->sizeDelta();
  const float width = Platform::Screen::kDefaultWidth, height = Platform::Screen::kDefaultHeight;
  Platform::Vector2 center{width / 2, height / 2};
  NamedObjectRegistry* registry = NamedObjectRegistry::Instance();
  NamedObject* named = registry && !namedObjectID.empty() ? registry->Get(namedObjectID) : nullptr;
  if (auto box = TutorialLayout::BoxOf(named ? named->gameObject() : nullptr)) {
    // In the other half of the screen from its target: the story's dialog
    // windows fill the bottom, the counters the top, and the arrow shows
    // what the message is about.
    const bool lower = box->center.y < height / 2;
    // On a height of 1000, a target at y 300 puts the window's centre at 680, and one at 500 or
    // above puts it at 320.
    center = {width / 2, lower ? height * 0.68f : height * 0.32f};
  } else if (!namedObjectID.empty()) {
    Platform::Log::Warning("ActionTutorialWindow at {0}: no named object \"{1}\"; the window goes in the middle",
                           gameObject()->Path(), namedObjectID);
  }
  // Keeps the window on the screen. std::clamp needs its upper bound at or above the lower, which
  // the inner max ensures: 1200 wide on a width of 1000 gives 600 for both, so the window starts
  // at 0.
  center.x = std::clamp(center.x, extent.x / 2, std::max(extent.x / 2, width - extent.x / 2));
  center.y = std::clamp(center.y, extent.y / 2, std::max(extent.y / 2, height - extent.y / 2));
  TutorialLayout::Place(*rect, center, extent);
}

}  // namespace GameLogic
