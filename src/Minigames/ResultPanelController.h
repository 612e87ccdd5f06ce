#pragma once
// The result of an attempt, shown inside the mini-game window: the win or
// fail text and, on a win, the coins counting up. Its continue button pays
// the coins out one by one to the coin counter and closes the window, or,
// after a loss, puts the window back at its start panel.
#include <string>

#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"

namespace Minigames {

class CointsWinCountAnimator;

class ResultPanelController : public Platform::Behaviour {
  PLATFORM_OBJECT(ResultPanelController, Platform::Behaviour)

 public:
  static constexpr const char* WIN_KEY = "WIN";
  static constexpr const char* FAIL_KEY = "FAIL";
  static constexpr float fadeTime = 0.25f;
  static constexpr float continueDelay = 2;
  static constexpr float payoutInterval = 0.2f;
  // The fly's offsets, in reference pixels: it starts left of the panel's
  // centre and lands just right of the counter's.
  static constexpr float flyStartShift = -70;
  static constexpr float flyTargetShift = 30;
  static constexpr float flyJumpPower = 20;
  static constexpr float flyDuration = 2;

  Platform::Ref<Platform::Text> resultText;
  Platform::Ref<Platform::Button> continueButton;
  Platform::Ref<CointsWinCountAnimator> textCounterDisplay;
  Platform::Ref<Platform::Animator> animator;
  Platform::AssetRef<Platform::Template> flyPrefab;

  const std::string& ID() const { return id_; }
  void SetID(const std::string& value) { id_ = value; }
  int CointsWinCount() const { return cointsWinCount_; }
  void SetCointsWinCount(int value) { cointsWinCount_ = value; }
  bool IsWin() const { return isWin_; }
  bool IsShow() const;
  // Whether the payout has begun (continue pressed after a win).
  bool IsPayingOut() const { return payingOut_; }

  void Show(bool isWin);
  void Hide();
  void ShowFly(Platform::Transform* target);
  // Delayed call.
  void EnableContinueButton();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  Platform::Routine Payout();
  void SetShowing(bool value);
  void SetBlocksRaycasts(bool value);

  std::string id_;
  int cointsWinCount_ = 0;
  bool isWin_ = false;
  bool showing_ = false;
  bool payingOut_ = false;
  Platform::Ref<Platform::CanvasGroup> canvasGroup_;
};

}  // namespace Minigames
