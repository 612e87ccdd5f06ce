/*
 * Turns a press of space or enter into a tap at the object's centre. The key subscription lasts
 * from OnEnable to OnDisable.
 */
#include "Windows/KeyTap.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/UIQueries.h"
#include "Windows/WindowManager.h"

namespace Windows {

REGISTER_TYPE(KeyTap) {}

void KeyTap::OnEnable() {
  // The handler holds a reference it can test instead of a bare this, so a late call finds no
  // object and does nothing.
  Platform::Ref<KeyTap> self(this);
  keys_ = Platform::KeyInput::Get().keyPressed.Subscribe([self](const std::string& name) {
    if (self) self->OnKey(name);
  });
}

void KeyTap::OnDisable() { keys_.Reset(); }

void KeyTap::OnKey(const std::string& name) {
  if (name != "space" && name != "enter") return;
  if (!Platform::EventSystem::Get().enabled()) return;
  if (WindowManager::Instance() && WindowManager::IsOpenAnyWindow()) return;
  if (auto centre = Platform::UIQueries::CenterOf(*gameObject())) Platform::EventSystem::Get().Tap(*centre);
}

}  // namespace Windows
