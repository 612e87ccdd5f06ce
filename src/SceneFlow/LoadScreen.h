#pragma once
// The splash screen: opens the main menu 6 seconds after its first frame, or
// at once when it is tapped (the object needs a graphic that takes taps).
#include "Platform/Core/Behaviour.h"
#include "Platform/UI/PointerHandlers.h"

namespace SceneFlow {

class LoadScreen : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(LoadScreen, Platform::Behaviour)

 public:
  static constexpr float showTime = 6;

  // Loads the main menu; only the first call of a splash does.
  void OnFinish();
  void OnPointerClick(Platform::PointerEventData& data) override;

 protected:
  void Start() override;

 private:
  bool finished_ = false;
};

}  // namespace SceneFlow
