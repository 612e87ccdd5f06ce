/*
 * Answers the exit button by looking up the MGExitWindow in the window manager and opening it;
 * when either one is absent it logs an error and nothing opens.
 */
#include "Minigames/Lock.h"

#include "Minigames/MGExitWindow.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Windows/WindowManager.h"

namespace Minigames {

REGISTER_TYPE(Lock) { type.Method("OnExitButtonClick", &Lock::OnExitButtonClick); }

void Lock::OnExitButtonClick() {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  MGExitWindow* window = manager ? manager->Get<MGExitWindow>() : nullptr;
  if (!window) {
    Platform::Log::Error("Lock at {0}: the window manager has no MGExitWindow", gameObject()->Path());
    return;
  }
  window->Open();
}

}  // namespace Minigames
