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
  pressed.swap(queue_);
  for (const auto& name : pressed) keyPressed.Invoke(name);
}

bool KeyInput::IsKnownName(const std::string& name) {
  static const std::array<const char*, 13> named{"space", "enter", "escape", "backspace", "left", "right", "up",
                                                 "down",  "tab",   "f12",    "home",      "end",  "delete"};
  if (std::find_if(named.begin(), named.end(), [&](const char* n) { return name == n; }) != named.end()) return true;
  return name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'));
}

}  // namespace Platform
