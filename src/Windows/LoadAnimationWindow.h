#pragma once
// The loading indicator: every requester opens and closes it once. It stays
// up until the last requester has closed; a close during the 0.3 s opening
// is carried out when the opening ends, an open during the closing when the
// closing ends. The count is not clamped.
#include "Windows/Window.h"

namespace Windows {

class LoadAnimationWindow : public Window {
  PLATFORM_OBJECT(LoadAnimationWindow, Window)

 public:
  static constexpr float processTime = 0.3f;

  int increment = 0;
  bool isProcessOpen = false;
  bool isProcessClose = false;

  // One requester more / fewer.
  void Open() override;
  void Close() override;

  // Delayed calls at the end of an opening / closing.
  void OnOpen();
  void OnClose();

 private:
  void TryShow();
  void TryHide();
};

}  // namespace Windows
