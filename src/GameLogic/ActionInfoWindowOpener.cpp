#include "GameLogic/ActionInfoWindowOpener.h"

#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/WindowManager.h"

namespace GameLogic {

REGISTER_TYPE(ActionInfoWindowOpener) { type.Exclude("window").Field("key", &ActionInfoWindowOpener::key); }

Platform::Color ActionInfoWindowOpener::TextColor() { return {29 / 255.0f, 94 / 255.0f, 137 / 255.0f, 1.0f}; }

Windows::Window* ActionInfoWindowOpener::FindWindow() const {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  return manager ? manager->Get<Windows::InformWindow>() : nullptr;
}

void ActionInfoWindowOpener::OpenWindow(Windows::Window& target) {
  auto& inform = static_cast<Windows::InformWindow&>(target);
  // The window turns its text red when it closes, so the colour is set on
  // every opening.
  if (Platform::Text* description = inform.Description()) description->SetColor(TextColor());
  inform.Open(::Text::GameStrings::GetString(key));
}

}  // namespace GameLogic
