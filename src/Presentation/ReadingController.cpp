/*
 * Goes on from dialog lines without the player, for auto-forward and for skipping. Each Update
 * checks that a line is open to a tap, adds the frame time to waited_ and calls the window's Tap
 * once the delay is reached. Whatever interrupts the wait sets waited_ back to 0, so a line gets
 * its full delay again afterwards.
 */
#include "Presentation/ReadingController.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Time/Time.h"
#include "Presentation/ReadingComfort.h"
#include "Presentation/UIManager.h"
#include "Windows/WindowManager.h"

namespace Presentation {

REGISTER_TYPE(ReadingController) { type.Field("dialogsManeger", &ReadingController::dialogsManeger); }

DialogsManeger* ReadingController::Manager() {
  // The manager on this object is preferred over the UIManager's.
  if (!dialogsManeger) dialogsManeger = GetComponent<DialogsManeger>();
  if (!dialogsManeger) dialogsManeger = UIManager::DialogsManeger();
  return dialogsManeger.get();
}

void ReadingController::Update() {
  DialogsManeger* manager = Manager();
  DialogWindowController* window = manager ? manager->currenteWindow.get() : nullptr;
  const bool skipping = ReadingComfort::Skipping();
  if (!window || (!skipping && !ReadingComfort::AutoForward())) {
    waited_ = 0;
    return;
  }
  Windows::WindowManager* windows = Windows::WindowManager::Instance();
  const bool waiting = window->gameObject()->activeInHierarchy() && UIManager::IsEventSystemEnabled() &&
                       !window->ClickDialog().Empty() && ReadingComfort::HasLine() &&
                       !(windows && !windows->OpenWindows().empty());
  if (!waiting) {
    waited_ = 0;
    return;
  }
  // A new line starts its own wait.
  if (manager->ShownLines() != line_) {
    line_ = manager->ShownLines();
    waited_ = 0;
  }
  if (skipping) {
    if (!ReadingComfort::IsCurrentLineRead()) {
      ReadingComfort::SetSkipping(false);
      waited_ = 0;
      return;
    }
    // Skipping does not wait for the typing to end, whereas auto-forward starts counting only
    // after it.
    window->FinishTyping();
  } else if (window->IsTyping()) {
    return;
  }
  waited_ += Platform::Time::deltaTime();
  size_t characters = 0;
  // Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx), so a two-byte "é" counts
  // once.
  for (char c : window->DescriptoinText())
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  const float due = skipping ? ReadingComfort::skipSeconds : ReadingComfort::AutoForwardDelay(characters);
  if (waited_ < due) return;
  waited_ = 0;
  window->Tap();
}

}  // namespace Presentation
