#pragma once
// Counts the pictures of a puzzle that are still to be placed (each picture
// announces itself before its first frame and reports its drop on target);
// when none is left it runs OnFullCunter and, 1.2 s later, fades back to the
// story scene.
#include "Platform/Core/Behaviour.h"
#include "Platform/Messages/EventList.h"

namespace Minigames {

class OnDropToTargetCounter : public Platform::Behaviour {
  PLATFORM_OBJECT(OnDropToTargetCounter, Platform::Behaviour)

 public:
  static constexpr float exitDelay = 1.2f;
  static constexpr float fadeTime = 1.0f;

  Platform::EventList OnFullCunter;
  int dragObjectCount = 0;

  void AddDragObject();
  void OnDropToTarget();
  void OnExitScene();

 private:
  bool exiting_ = false;
};

}  // namespace Minigames
