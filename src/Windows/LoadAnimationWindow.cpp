/*
 * Counts the open requests and runs opening and closing as timed steps. A flag marks the step
 * under way; OnOpen and OnClose clear it, then check the count to decide whether the opposite step
 * is due.
 */
#include "Windows/LoadAnimationWindow.h"

namespace Windows {

REGISTER_TYPE(LoadAnimationWindow) {
  type.Method("OnOpen", &LoadAnimationWindow::OnOpen).Method("OnClose", &LoadAnimationWindow::OnClose);
}

void LoadAnimationWindow::Open() {
  ++increment;
  TryShow();
}

void LoadAnimationWindow::Close() {
  --increment;
  TryHide();
}

void LoadAnimationWindow::TryShow() {
  if (IsOpened() || isProcessOpen) return;
  isProcessOpen = true;
  Invoke("OnOpen", processTime);
  Window::Open();
}

void LoadAnimationWindow::TryHide() {
  if (!IsOpened() || isProcessOpen || isProcessClose) return;
  isProcessClose = true;
  Invoke("OnClose", processTime);
  Window::Close();
}

void LoadAnimationWindow::OnOpen() {
  // Cleared first, because TryHide returns early while it is set.
  isProcessOpen = false;
  if (increment <= 0) TryHide();
}

void LoadAnimationWindow::OnClose() {
  isProcessClose = false;
  if (increment > 0) TryShow();
}

}  // namespace Windows
