#include "Presentation/DialogTap.h"

namespace Presentation {

void DialogTap::Attach(DialogWindowController* window, std::function<void()> onTap) {
  Detach();
  if (!window) return;
  window_ = window;
  token_ = window->ClickDialog().Add([this, onTap = std::move(onTap)] {
    Detach();
    onTap();
  });
}

void DialogTap::Detach() {
  if (window_ && token_ != 0) window_->ClickDialog().Remove(token_);
  window_ = nullptr;
  token_ = 0;
}

}  // namespace Presentation
