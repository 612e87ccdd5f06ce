#pragma once
// A button inside a window that closes the nearest window at or above it.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Platform/UI/Button.h"

namespace Windows {

class CloseWindowButton : public Platform::Behaviour {
  PLATFORM_OBJECT(CloseWindowButton, Platform::Behaviour)

 public:
  // The button on this object, found before the first frame.
  Platform::Ref<Platform::Button> button;

  void CloseWindow();

 protected:
  void Start() override;

 private:
  Platform::Subscription click_;
};

}  // namespace Windows
