/*
 * Runs one routine that finds a window, opens it and polls once per frame until it is closed or
 * destroyed; derived openers change only the virtual calls for finding, describing and opening it.
 */
#include "GameLogic/ActionWindowOpener.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Windows/WindowManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionWindowOpener) { type.Field("window", &ActionWindowOpener::window); }

void ActionWindowOpener::Execute() { StartCoroutine(OpenRoutine()); }

Windows::Window* ActionWindowOpener::ManagedWindow(const char* typeName) {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  return manager ? manager->Get(typeName) : nullptr;
}

Platform::Routine ActionWindowOpener::OpenRoutine() {
  StartExecution();
  Windows::Window* target = FindWindow();
  if (!target) {
    Platform::Log::Error("{0} at {1}: there is no {2}; the story goes on", GetType().Name(), gameObject()->Path(),
                         WindowDescription());
    CompleteExecution();
    co_return;
  }
  // The loop below tests before it yields, so a window still closed after this call costs no
  // frame.
  OpenWindow(*target);
  // A destroyed window counts as closed.
  Platform::Ref<Windows::Window> opened = target;
  while (opened && opened->IsOpened()) co_await Platform::NextFrame();
  CompleteExecution();
}

}  // namespace GameLogic
