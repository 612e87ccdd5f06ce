#pragma once
// Story step: a chapter header. The screen goes opaque behind the story
// fade, the background may change, then each text of `textKey` fades in on
// the dark screen, stays and fades out, and the screen clears again. The
// bottom bar is hidden and input is blocked from the step's second frame to
// its end.
//
// Per text: delayTextHide, fade in over startTextTime, stay delayTextShow,
// fade out over finishTextTime. With the defaults one text takes 0.8 s and
// the whole step 1.2 s plus one frame.
#include <string>
#include <vector>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"

namespace Presentation {

class ActionHeaderShow : public GameLogic::Action {
  PLATFORM_OBJECT(ActionHeaderShow, GameLogic::Action)

 public:
  // String keys, shown one after another.
  std::vector<std::string> textKey;
  float startFadeTime = 0.2f;
  float finishFadeTime = 0.2f;
  float startTextTime = 0.2f;
  float finishTextTime = 0.2f;
  float delayTextShow = 0.2f;
  float delayTextHide = 0.2f;
  // Shown while the screen is dark; empty keeps the background.
  std::string backgroundID;
  // Kept for the content; nothing depends on it.
  bool hasADS = false;

  void Execute() override;

 private:
  Platform::Routine HeaderRoutine();
};

}  // namespace Presentation
