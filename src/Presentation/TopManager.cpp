/*
 * Gives the rest of the game static access to the parts of the top overlay and handles its debug
 * control. Each accessor looks up the current instance and reads one reference from it, so nothing
 * is cached between calls. UIManager forwards several of its own accessors here. Animator triggers
 * and the debug window go through instance methods, which log an error when what they need is
 * absent.
 */
#include "Presentation/TopManager.h"

#include "Economy/CashDisplayPanelController.h"
#include "Economy/KeyDisplayPanelController.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Windows/Window.h"
#include "Windows/WindowManager.h"

namespace Presentation {

REGISTER_TYPE(TopManager) {
  type.Field("keyDisplayPanelController", &TopManager::keyDisplayPanelController)
      .Field("cashDisplayPanelController", &TopManager::cashDisplayPanelController)
      .Field("blackBarController", &TopManager::blackBarController)
      .Field("headerController", &TopManager::headerController)
      .Field("topClickObject", &TopManager::topClickObject)
      .Field("modalMessagePrefabParent", &TopManager::modalMessagePrefabParent)
      .Field("fadeController", &TopManager::fadeController)
      .Method("OnDebugButtonClick", &TopManager::OnDebugButtonClick);
}

// Null can mean two things here and in the accessors below: no overlay exists, or the overlay's
// reference is unset. Callers have to check the result on each call.
Economy::KeyDisplayPanelController* TopManager::KeyDisplayPanelController() {
  TopManager* top = Instance();
  return top ? top->keyDisplayPanelController.get() : nullptr;
}

Economy::CashDisplayPanelController* TopManager::CashDisplayPanelController() {
  TopManager* top = Instance();
  return top ? top->cashDisplayPanelController.get() : nullptr;
}

Presentation::BlackBarController* TopManager::BlackBarController() {
  TopManager* top = Instance();
  return top ? top->blackBarController.get() : nullptr;
}

Presentation::HeaderController* TopManager::Header() {
  TopManager* top = Instance();
  return top ? top->headerController.get() : nullptr;
}

Presentation::ClickController* TopManager::TopClickObject() {
  TopManager* top = Instance();
  return top ? top->topClickObject.get() : nullptr;
}

Platform::Transform* TopManager::ModalMessagePrefabParent() {
  TopManager* top = Instance();
  return top ? top->modalMessagePrefabParent.get() : nullptr;
}

Presentation::FadeController* TopManager::Fade() {
  TopManager* top = Instance();
  return top ? top->fadeController.get() : nullptr;
}

// The animator is looked up on this same object at every call, and without one the trigger is
// dropped after the error is logged.
void TopManager::SetTrigger(const char* trigger) {
  if (auto* animator = GetComponent<Platform::Animator>())
    animator->SetTrigger(trigger);
  else
    Platform::Log::Error("TopManager on {0}: the top overlay has no animator for \"{1}\"", gameObject()->Path(),
                         trigger);
}

void TopManager::OnDebugButtonClick() {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  if (!manager) {
    Platform::Log::Error("The debug window cannot be opened: there is no window manager in the loaded scenes");
    return;
  }
  // Closing comes before the lookup, so the other windows are closed even when DebugWindow turns
  // out to be missing. Without a manager the method has already returned.
  manager->CloseAll();
  Windows::Window* debug = manager->Get("DebugWindow");
  if (!debug) {
    Platform::Log::Error("The debug window cannot be opened: the window manager has no DebugWindow");
    return;
  }
  debug->Open();
}

}  // namespace Presentation
