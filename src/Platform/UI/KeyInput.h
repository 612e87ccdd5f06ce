#pragma once
// Key presses by name, delivered in the frame's input phase to whoever
// listens (the dialog windows, the window manager, the 2048 board). Names:
// "space", "enter", "escape", "backspace", "left", "right", "up", "down",
// "f12", letters and digits as themselves.
#include <functional>
#include <memory>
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

  // While held, presses go to this handler only (the latest capture wins):
  // a full-screen panel above everything takes the back key for itself.
  Subscription Capture(std::function<void(const std::string&)> handler);
  bool Captured() const { return !captures_.empty(); }

 private:
  struct CaptureEntry {
    int id;
    std::function<void(const std::string&)> handler;
  };
  std::vector<std::string> queue_;
  std::vector<CaptureEntry> captures_;
  int nextCapture_ = 0;
  std::shared_ptr<const char> alive_ = std::make_shared<const char>();
  Subscription phase_;
};

}  // namespace Platform
