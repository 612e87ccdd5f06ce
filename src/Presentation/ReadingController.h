#pragma once
// Goes on from a line by itself when the reading settings say so: with
// auto-forward after ReadingComfort::AutoForwardDelay once the line is fully
// shown, while skipping at once for a line read before (and skipping stops
// at the first line not read yet). It taps the dialog switcher's current
// window as the player would, so the step completes the usual way.
//
// Nothing goes on while input is blocked (a window animates), while a modal
// window is open, or while no narration or character line is waiting for its
// tap (a choice waits for the player).
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Presentation/DialogsManeger.h"

namespace Presentation {

class ReadingController : public Platform::Behaviour {
  PLATFORM_OBJECT(ReadingController, Platform::Behaviour)

 public:
  // The switcher whose window it taps; unset: the one on this object, else
  // the story's.
  Platform::Ref<DialogsManeger> dialogsManeger;

 protected:
  void Update() override;

 private:
  DialogsManeger* Manager();
  int line_ = -1;
  float waited_ = 0;
};

}  // namespace Presentation
