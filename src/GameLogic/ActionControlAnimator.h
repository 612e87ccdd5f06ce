#pragma once
// Sets an animator trigger: on the animator given in the scene data, or on
// the animator of the registered named object namedObjectID (looked up on
// each execution until found). Goes on at once.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Ref.h"

namespace GameLogic {

class ActionControlAnimator : public Action {
  PLATFORM_OBJECT(ActionControlAnimator, Action)

 public:
  Platform::Ref<Platform::Animator> animator;
  std::string namedObjectID;
  std::string trigger;

  void Execute() override;
};

}  // namespace GameLogic
