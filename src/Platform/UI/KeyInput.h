#pragma once
// Key presses by name, delivered in the frame's input phase to whoever
// listens (the dialog windows, the window manager, the 2048 board). Names:
// "space", "enter", "escape", "backspace", "left", "right", "up", "down",
// "f12", letters and digits as themselves.
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Subscription.h"

namespace Platform {

class KeyInput : public EngineService {
 public:
  KeyInput();
  static KeyInput& Get() { return Engine::Current().Service<KeyInput>(); }

  // Queued; delivered in the next input phase.
  void Press(std::string name);
  // Delivers the queued presses now.
  void Deliver();
  static bool IsKnownName(const std::string& name);

  Event<const std::string&> keyPressed;

 private:
  std::vector<std::string> queue_;
  Subscription phase_;
};

}  // namespace Platform
