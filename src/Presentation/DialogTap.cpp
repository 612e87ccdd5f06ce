/*
 * Puts a one-shot tap handler on a window's event and takes it off by token, through a hold shared
 * with the handler.
 */
#include "Presentation/DialogTap.h"

namespace Presentation {

void DialogTap::Hold::Release() {
  if (window && token != 0) window->ClickDialog().Remove(token);
  window = nullptr;
  token = 0;
}

void DialogTap::Attach(DialogWindowController* window, std::function<void()> onTap) {
  Detach();
  if (!window) return;
  hold_->window = window;
  hold_->token = window->ClickDialog().Add([hold = hold_, onTap = std::move(onTap)] {
    // Released before onTap runs, because onTap may attach a new handler to this same hold, which
    // a later release would remove.
    hold->Release();
    onTap();
  });
}

void DialogTap::Detach() { hold_->Release(); }

}  // namespace Presentation
