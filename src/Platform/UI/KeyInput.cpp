/*
 * Holds key names in a queue until the engine's Input phase, then hands each one to the newest
 * capture or, when none is held, to the keyPressed listeners. A capture ends through the
 * Subscription returned for it, which erases its entry by id, so captures may end in any order.
 */
#include "Platform/UI/KeyInput.h"

#include <algorithm>
#include <array>

namespace Platform {

KeyInput::KeyInput() {
  phase_ = Engine::Current().SubscribePhase(FramePhase::Input, [this] { Deliver(); });
}

void KeyInput::Press(std::string name) { queue_.push_back(std::move(name)); }

void KeyInput::Deliver() {
  std::vector<std::string> pressed;
  // Swapped out before the loop, so a press queued by a handler waits for the next delivery
  // instead of growing the vector being walked.
  pressed.swap(queue_);
  for (const auto& name : pressed) {
    if (!captures_.empty()) {
      auto handler = captures_.back().handler;  // a copy: it may end its capture
      handler(name);
    } else {
      keyPressed.Invoke(name);
    }
  }
}

Subscription KeyInput::Capture(std::function<void(const std::string&)> handler) {
  const int id = ++nextCapture_;
  captures_.push_back({id, std::move(handler)});
  return Subscription(alive_,
                      [this, id] { std::erase_if(captures_, [id](const CaptureEntry& e) { return e.id == id; }); });
}

bool KeyInput::IsKnownName(const std::string& name) {
  static const std::array<const char*, 13> named{"space", "enter", "escape", "backspace", "left", "right", "up",
                                                 "down",  "tab",   "f12",    "home",      "end",  "delete"};
  if (std::find_if(named.begin(), named.end(), [&](const char* n) { return name == n; }) != named.end()) return true;
  return name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'));
}

}  // namespace Platform
