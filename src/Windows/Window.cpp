/*
 * Opening sets the controlled object's active flag and then fires a trigger and a sound, while
 * closing fires its own pair and leaves the flag to Disable. Registration hangs on the enable and
 * disable callbacks, not on Open or Close. The parent link lets one window give way to another and
 * come back when that one closes.
 */
#include "Windows/Window.h"

#include <string_view>

#include "Audio/SFXPlayer.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Presentation/ButtomController.h"
#include "Presentation/UIManager.h"
#include "Windows/WindowManager.h"

namespace Windows {

namespace {
void PlayEffect(const char* name) { Audio::SFXPlayer::Play(name, 1); }
}  // namespace

REGISTER_TYPE(Window) {
  type.Field("controlledObject", &Window::controlledObject)
      .Field("disabled", &Window::disabled)
      .Method("Open", &Window::Open)
      .Method("Close", &Window::Close)
      .Method("Disable", &Window::Disable)
      .Method("OnFadeClick", &Window::OnFadeClick)
      .Method("SetParentWindow", &Window::SetParentWindowFrom);
}

Platform::GameObject* Window::ControlledObject() const {
  return controlledObject ? controlledObject.get() : gameObject();
}

bool Window::IsOpened() const { return ControlledObject()->activeSelf(); }

void Window::SetIsActive(bool value) {
  Platform::GameObject* target = ControlledObject();
  // The move comes first because activation can run OnEnable, and through the manager's Add the
  // dim overlay is placed by this object's sibling index.
  target->transform()->SetAsLastSibling();
  target->SetActive(value);
}

void Window::SetParentWindowFrom(Platform::Object* target) {
  Window* window = dynamic_cast<Window*>(target);
  if (!window)
    if (auto* go = dynamic_cast<Platform::GameObject*>(target)) window = go->GetComponentInChildren<Window>(true);
  // A null target passes without an error and clears the parent. A target with no window is logged
  // and clears it too.
  if (target && !window)
    Platform::Log::Error("Window {0}: SetParentWindow was given {1}, which is not a window", gameObject()->Path(),
                         target->name());
  SetParentWindow(window);
}

void Window::SetTrigger(const char* trigger) {
  if (auto* animator = GetComponent<Platform::Animator>()) {
    animator->SetTrigger(trigger);
    return;
  }
  Platform::Log::Error("Window {0} has no animator for \"{1}\"", gameObject()->Path(), trigger);
  // Without its animation nothing would ever hide the window.
  if (std::string_view(trigger) == windowCloseAnimationTrigger) Disable();
}

void Window::Open() {
  if (disabled) return;
  SetIsActive(true);
  SetTrigger(windowOpenAnimationTrigger);
  PlayEffect(windowOpenSFX);
  if (Presentation::UIManager* ui = Presentation::UIManager::Instance())
    if (Presentation::ButtomController* bar = ui->buttomController.get()) bar->Hide();
}

void Window::Close() {
  SetTrigger(windowCloseAnimationTrigger);
  PlayEffect(windowCloseSFX);
  if (Window* parent = parentWindow_.get(); parent && !parent->IsOpened()) {
    // Cleared before the parent opens, so a second Close during the animation does not open it
    // again. A parent that is already open keeps its link.
    parentWindow_ = nullptr;
    parent->Open();
  }
}

void Window::Disable() { ControlledObject()->SetActive(false); }

void Window::OnFadeClick() {
  if (IsOpened()) Close();
}

WindowManager* Window::Manager() const {
  // A manager above this object wins over the shared instance. With neither, the window still
  // works but is not registered.
  if (WindowManager* own = gameObject()->GetComponentInParent<WindowManager>()) return own;
  return WindowManager::Instance();
}

void Window::OnEnable() {
  if (WindowManager* manager = Manager()) manager->Add(this);
}

void Window::OnDisable() {
  if (WindowManager* manager = Manager()) manager->Remove(this);
}

}  // namespace Windows
