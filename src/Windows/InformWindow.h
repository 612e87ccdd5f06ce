#pragma once
// The general message window: a text, and optionally an action button with
// a caption and a callback. The caller closes the window; onClose runs once
// at the next Close.
#include <functional>
#include <string>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Text.h"
#include "Windows/Window.h"

namespace Windows {

class InformWindow : public Window {
  PLATFORM_OBJECT(InformWindow, Window)

 public:
  using Callback = std::function<void()>;

  Platform::Ref<Platform::Text> text;
  Platform::Ref<Platform::GameObject> button;
  Platform::Ref<Platform::Text> buttonText;
  Callback onClose;
  Callback onButtonClick;

  using Window::Open;
  // Hides the action button, sets the text, opens.
  void Open(std::string value);
  // Keeps onClose for the next Close, then Open(value).
  void Open(std::string value, Callback onClose);
  // Shows the action button with its caption and callback (which does not
  // close the window), sets the text, opens.
  void Open(std::string value, std::string buttonValue, Callback onButtonClick);

  // Bound to the action button.
  void OnClickButton();
  // Base Close, then onClose once.
  void Close() override;

  Platform::Text* Description() const { return text.get(); }

 protected:
  // Base handler, then the text turns red (openers that want another colour
  // set it before opening).
  void OnDisable() override;

 private:
  void SetText(std::string value);
};

}  // namespace Windows
