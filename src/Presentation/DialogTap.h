#pragma once
// A dialog step's hold on its window's tap: Attach() adds the step's
// handler to the window's ClickDialog, and the first tap detaches it again
// before the step completes. Attaching again first drops the earlier
// handler, so a step run a second time (stepping back) holds one handler.
#include <functional>
#include <memory>

#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Presentation/DialogWindowController.h"

namespace Presentation {

class DialogTap {
 public:
  DialogTap() = default;
  DialogTap(const DialogTap&) = delete;
  DialogTap& operator=(const DialogTap&) = delete;
  ~DialogTap() { Detach(); }

  // `onTap` runs once, on the first tap after this call; it must hold only
  // handles (it runs in a later frame).
  void Attach(DialogWindowController* window, std::function<void()> onTap);
  void Detach();
  bool IsAttached() const { return hold_->window && hold_->token != 0; }

 private:
  // Shared with the handler, which detaches itself through it.
  struct Hold {
    Platform::Ref<DialogWindowController> window;
    Platform::EventToken token = 0;
    void Release();
  };
  std::shared_ptr<Hold> hold_ = std::make_shared<Hold>();
};

}  // namespace Presentation
