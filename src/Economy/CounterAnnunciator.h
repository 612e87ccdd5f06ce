#pragma once
// The unread badge of the diary button: once a second while enabled it shows
// how many unlocked diary records the player has not seen, or hides itself
// when there are none.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Text.h"

namespace Economy {

class CounterAnnunciator : public Platform::Behaviour {
  PLATFORM_OBJECT(CounterAnnunciator, Platform::Behaviour)

 public:
  static constexpr float refreshSeconds = 1;

  Platform::Ref<Platform::GameObject> counter;
  Platform::Ref<Platform::Text> textCounter;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Routine Watch();
  void Refresh();
  Platform::RoutineHandle watch_;
};

}  // namespace Economy
