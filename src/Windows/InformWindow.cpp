/*
 * Prepares the message, the button and the callbacks, then hands over to the base window. The
 * overloads that take a callback store it before opening, and Close runs the stored close callback
 * after the base has closed.
 */
#include "Windows/InformWindow.h"

#include "Platform/Core/Log.h"

namespace Windows {

REGISTER_TYPE(InformWindow) {
  type.Field("text", &InformWindow::text)
      .Field("button", &InformWindow::button)
      .Field("buttonText", &InformWindow::buttonText)
      .Method("OnClickButton", &InformWindow::OnClickButton);
}

void InformWindow::SetText(std::string value) {
  if (text)
    text->SetText(std::move(value));
  else
    Platform::Log::Error("InformWindow {0}: the message label (text) is not set", gameObject()->Path());
}

void InformWindow::Open(std::string value) {
  if (button) button->SetActive(false);
  SetText(std::move(value));
  Open();
}

void InformWindow::Open(std::string value, Callback onCloseCallback) {
  onClose = std::move(onCloseCallback);
  Open(std::move(value));
}

// Leaves onClose alone, so a callback stored earlier still runs at the next Close.
void InformWindow::Open(std::string value, std::string buttonValue, Callback onButtonClickCallback) {
  if (button) button->SetActive(true);
  if (buttonText) buttonText->SetText(std::move(buttonValue));
  onButtonClick = std::move(onButtonClickCallback);
  SetText(std::move(value));
  Open();
}

void InformWindow::OnClickButton() {
  // A copy: the callback may open the window again with a new one.
  if (Callback callback = onButtonClick) callback();
}

void InformWindow::Close() {
  Window::Close();
  if (onClose) {
    // The member is emptied before the call, so a callback that opens the window again can store a
    // new onClose without losing it, and a Close made inside the callback does not run it twice.
    Callback callback = std::move(onClose);
    onClose = nullptr;
    callback();
  }
}

void InformWindow::OnDisable() {
  Window::OnDisable();
  if (text) text->SetColor(Platform::Color{1, 0, 0, 1});
}

}  // namespace Windows
