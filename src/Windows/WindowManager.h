#pragma once
// The windows of one scene: the manager's direct child objects. It keeps the
// windows that are enabled (open or closing), in the order they were
// enabled, answers whether any is open, closes them all, and hands a tap on
// the shared dim overlay, or the back key ("escape", "backspace"), to the
// topmost one.
//
// The dim overlay (`dimOverlay`, optional) is shown while any window is
// registered and kept just below the topmost window, so a tap beside that
// window lands on it.
#include <string_view>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"
#include "Platform/Core/Subscription.h"
#include "Windows/Window.h"

namespace Windows {

class WindowManager : public Platform::SingletonMono<WindowManager> {
  PLATFORM_OBJECT(WindowManager, Platform::SingletonMono<WindowManager>)

 public:
  Platform::Ref<Platform::GameObject> dimOverlay;

  // Whether the manager has a registered window; false, with an error,
  // without a manager.
  static bool IsOpenAnyWindow();

  // The first direct child, in sibling order, that carries a T (active or
  // not); null when none does.
  template <class T>
  T* Get() const {
    for (const auto& child : gameObject()->Children())
      if (T* found = child->GetComponent<T>(); found && !found->IsDestroying()) return found;
    return nullptr;
  }
  // The same by registered type name, for window classes reached by name.
  Window* Get(std::string_view typeName) const;

  // Appends and returns the window; null (and no change) when it is there.
  Window* Add(Window* window);
  void Remove(Window* window);
  // Close() on each registered window, in order, from a copy of the list.
  void CloseAll();
  // Bound to a tap on the dim overlay: the topmost window's OnFadeClick.
  void OnFadePointerClick();

  // Registered windows that are still alive, oldest first.
  std::vector<Window*> OpenWindows() const;

 protected:
  // Installs the run's presenter of the coming-soon step.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnKey(const std::string& name);
  void UpdateDimOverlay();

  std::vector<Platform::Ref<Window>> windows;
  Platform::Subscription keys_;
};

}  // namespace Windows
