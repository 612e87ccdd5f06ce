#pragma once
// The window between chapters: the chapter's cliffhanger and a button that
// opens the next chapter for one key. Without a key the key counter's own
// button is pressed (it offers a way to get one); with one, the key flies to
// the button, and all windows close 1.5 s later, so the story goes on. The
// close button leaves for the main menu.
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Windows/Window.h"

namespace Windows {

class ChapterOpenWindow : public Window {
  PLATFORM_OBJECT(ChapterOpenWindow, Window)

 public:
  static constexpr const char* CLIFFHANGER = "_CLIFFHANGER";
  static constexpr float closeDelay = 1.5f;

  Platform::Ref<Platform::Text> descriptionText;
  Platform::Ref<Platform::Text> bttnText;
  Platform::Ref<Platform::Button> bttnClose;

  void OnButtonPress();
  void OnCloseBttnPress();
  void CloseWindow();
  // The key was paid: the window is on its way out.
  bool Paid() const { return paid_; }

 protected:
  void OnEnable() override;
  // A tap beside the window does not close it: that would open the next
  // chapter without its key.
  void OnFadeClick() override {}

 private:
  bool paid_ = false;
};

}  // namespace Windows
