#pragma once
// Story step: the new-message animation above the bottom bar.
// - reverse: closes the animation and goes on at once.
// - otherwise: shows it (the bottom bar closes) and waits for a tap on the
//   top overlay's tap catcher, which appears after tapCatcherDelay seconds
//   so that a tap still meant for the previous line does not skip this one.
//   The animation stays until a reverse step or the bar's OnPressOver.
#include "GameLogic/Action.h"
#include "Platform/Core/Subscription.h"

namespace Presentation {

class ClickController;

class ActionMessageAnimation : public GameLogic::Action {
  PLATFORM_OBJECT(ActionMessageAnimation, GameLogic::Action)

 public:
  static constexpr float tapCatcherDelay = 0.5f;

  bool reverse = false;

  void Execute() override;
  // Delayed call by name: shows the tap catcher.
  void TopClickObjectShow();

 protected:
  // Leaves nothing behind: the handler, the pending call, a shown catcher.
  void OnDisable() override;

 private:
  void OnClick();
  void Detach();

  Platform::Ref<ClickController> catcher_;
  Platform::Subscription click_;
  bool catcherShown_ = false;
};

}  // namespace Presentation
