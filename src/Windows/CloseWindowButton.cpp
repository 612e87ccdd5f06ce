/*
 * Subscribes to the click of the button on its own object and closes the window that contains it.
 */
#include "Windows/CloseWindowButton.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Windows/Window.h"

namespace Windows {

REGISTER_TYPE(CloseWindowButton) { type.Method("CloseWindow", &CloseWindowButton::CloseWindow); }

void CloseWindowButton::Start() {
  button = GetComponent<Platform::Button>();
  if (!button) {
    Platform::Log::Error("CloseWindowButton on {0}: the object has no button", gameObject()->Path());
    return;
  }
  // The callback holds a Ref and tests it, so a click that arrives after this component is gone
  // does nothing.
  Platform::Ref<CloseWindowButton> self(this);
  click_ = button->onClick.Subscribe([self] {
    if (self) self->CloseWindow();
  });
}

void CloseWindowButton::CloseWindow() {
  // Looked up at each press, so the button follows its object into another window.
  Window* window = GetComponentInParent<Window>();
  if (!window) {
    Platform::Log::Error("CloseWindowButton on {0}: there is no window at or above it", gameObject()->Path());
    return;
  }
  window->Close();
}

}  // namespace Windows
