#pragma once
// Base of every modal window: shows and hides one controlled object with an
// "Open" / "Close" animation and a sound. Open shows the object at once (on
// top of its siblings) and registers the window with its manager; Close only
// starts the closing animation, whose end calls Disable, which hides the
// object. So a closing window counts as open until its animation is over.
//
// The window's object carries the Animator (Animators/Window or one with the
// same triggers); the controlled object is that object or one above it.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"

namespace Windows {

class WindowManager;

class Window : public Platform::Behaviour {
  PLATFORM_OBJECT(Window, Platform::Behaviour)

 public:
  static constexpr const char* windowOpenAnimationTrigger = "Open";
  static constexpr const char* windowCloseAnimationTrigger = "Close";
  static constexpr const char* windowOpenSFX = "window_open";
  static constexpr const char* windowCloseSFX = "window_close";

  // Shown and hidden; unset means the window's own object.
  Platform::Ref<Platform::GameObject> controlledObject;
  // When set, Open does nothing.
  bool disabled = false;

  // Opened again when this window closes (once), if it is not open then.
  Window* ParentWindow() const { return parentWindow_.get(); }
  void SetParentWindow(Window* window) { parentWindow_ = window; }

  virtual void Open();
  virtual void Close();
  // Hides the controlled object at once: the end of the closing animation.
  void Disable();
  // The controlled object is active (its own flag).
  bool IsOpened() const;
  bool IsActive() const { return IsOpened(); }
  // Moves the controlled object on top of its siblings, then sets its flag.
  void SetIsActive(bool value);
  // The dim overlay was tapped while this is the topmost window.
  virtual void OnFadeClick();

  Platform::GameObject* ControlledObject() const;

  // For callback lists: "SetParentWindow" with { "ref": path } (the window
  // component, or an object that carries one).
  void SetParentWindowFrom(Platform::Object* target);

 protected:
  // Subclasses that override these call them: they register the window.
  void OnEnable() override;
  void OnDisable() override;

 private:
  WindowManager* Manager() const;
  void SetTrigger(const char* trigger);

  Platform::Ref<Window> parentWindow_;
};

}  // namespace Windows
