/*
 * Runs a result panel from its fade-in to its dismissal. Show stores the outcome, starts the fade
 * and schedules the continue button; Hide then branches on isWin_. A win starts the Payout
 * routine, which sends the coins, closes the enclosing window and credits the sum, while a loss
 * resets the window and fades the panel out. The id and the coin count must be set before Show,
 * because the text key and the counter are taken from them. OnDisable returns the panel to its
 * hidden state wherever it was interrupted.
 */
#include "Minigames/ResultPanelController.h"

#include "Audio/SFXPlayer.h"
#include "Economy/CashDisplayPanelController.h"
#include "Minigames/CointsWinCountAnimator.h"
#include "Minigames/MGWindow.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Minigames {

REGISTER_TYPE(ResultPanelController) {
  type.Field("resultText", &ResultPanelController::resultText)
      .Field("continueButton", &ResultPanelController::continueButton)
      .Field("textCounterDisplay", &ResultPanelController::textCounterDisplay)
      .Field("animator", &ResultPanelController::animator)
      .Field("flyPrefab", &ResultPanelController::flyPrefab)
      .Method("Hide", &ResultPanelController::Hide)
      .Method("EnableContinueButton", &ResultPanelController::EnableContinueButton);
}

void ResultPanelController::Awake() {
  canvasGroup_ = GetComponent<Platform::CanvasGroup>();
  if (!canvasGroup_)
    Platform::Log::Error("ResultPanelController on {0} has no CanvasGroup; the panel cannot fade",
                         gameObject()->Path());
}

// With an animator assigned, its enabled flag is the answer and showing_ is only the fallback, so
// switching that animator elsewhere also changes what this returns.
bool ResultPanelController::IsShow() const { return animator ? animator->enabled() : showing_; }

void ResultPanelController::SetShowing(bool value) {
  showing_ = value;
  if (animator) animator->SetEnabled(value);
}

void ResultPanelController::SetBlocksRaycasts(bool value) {
  if (canvasGroup_) canvasGroup_->SetBlocksRaycasts(value);
}

void ResultPanelController::Show(bool isWin) {
  Audio::SFXPlayer::Play("chat_panel_fly", 1);
  isWin_ = isWin;
  payingOut_ = false;
  // The key joins the id and the outcome: an id of "quiz" gives "quiz_WIN" or "quiz_FAIL".
  if (resultText)
    resultText->SetText(Text::GameStrings::GetString(Platform::Format("{0}_{1}", id_, isWin ? WIN_KEY : FAIL_KEY)));
  if (textCounterDisplay) textCounterDisplay->gameObject()->SetActive(isWin);
  if (continueButton) continueButton->SetInteractable(false);
  // The fade finishes after this call has returned, so the callback holds a Ref and tests it
  // instead of relying on a bare this.
  Platform::Ref<ResultPanelController> self(this);
  auto shown = [self] {
    if (!self) return;
    // The coins start counting only once the panel is fully visible, and only on a counter that is
    // enabled and active in the hierarchy.
    if (self->isWin_)
      if (auto* counter = self->textCounterDisplay.get();
          counter && counter->enabled() && counter->gameObject()->activeInHierarchy())
        counter->AddCounter(self->cointsWinCount_);
    self->SetBlocksRaycasts(true);
  };
  if (canvasGroup_)
    Platform::Tweens::DOFade(canvasGroup_.get(), 1, fadeTime).OnComplete(shown);
  else
    shown();
  SetShowing(true);
  // Counted from the start of the fade: with a 0.25 s fade and a 2 s delay, the button opens about
  // 1.75 s after the panel is fully shown.
  Invoke("EnableContinueButton", continueDelay);
}

void ResultPanelController::EnableContinueButton() {
  if (continueButton) continueButton->SetInteractable(true);
}

void ResultPanelController::Hide() {
  if (continueButton) continueButton->SetInteractable(false);
  if (isWin_) {
    // Further calls while the coins are flying end here, so a second Payout cannot run beside the
    // first.
    if (payingOut_) return;
    payingOut_ = true;
    Persistence::SaveManager::SaveData().isFirstMG = true;
    if (textCounterDisplay) textCounterDisplay->ResetAnimationCounter();
    StartCoroutine(Payout());
    return;
  }
  if (textCounterDisplay) textCounterDisplay->ResetCounter();
  if (auto* window = Presentation::UIManager::MGWindow()) window->ResetMG();
  Platform::Ref<ResultPanelController> self(this);
  auto hidden = [self] {
    if (!self) return;
    self->SetBlocksRaycasts(false);
    // Cleared only when the fade ends, so IsShow stays true while the panel is fading out.
    self->SetShowing(false);
  };
  if (canvasGroup_)
    Platform::Tweens::DOFade(canvasGroup_.get(), 0, fadeTime).OnComplete(hidden);
  else
    hidden();
}

Platform::Routine ResultPanelController::Payout() {
  // Copied once, so a SetCointsWinCount during the waits changes neither the number of flies nor
  // the sum credited.
  const int coins = cointsWinCount_;
  for (int i = 0; i < coins; ++i) {
    // Looked up again on each pass, since the counter may come or go during the wait; without one,
    // ShowFly still plays the sound and logs a warning.
    auto* counter = Presentation::UIManager::CashDisplayPanelController();
    ShowFly(counter ? counter->transform() : nullptr);
    co_await Platform::WaitForSeconds(payoutInterval);
  }
  if (auto* window = gameObject()->GetComponentInParent<MGWindow>()) window->Close();
  SetBlocksRaycasts(false);
  // Credited once, at the end: a window gone before this pays nothing.
  if (auto* counter = Presentation::UIManager::CashDisplayPanelController()) counter->AddCash(coins, true);
  payingOut_ = false;
}

void ResultPanelController::ShowFly(Platform::Transform* target) {
  Audio::SFXPlayer::Play("coin", 1);
  if (!flyPrefab || !target) {
    Platform::Log::Warning("ResultPanelController on {0}: no fly template or no coin counter; no coin flies",
                           gameObject()->Path());
    return;
  }
  Platform::GameObject* copy = Platform::Instantiate(*flyPrefab.get(), transform());
  if (!copy) return;
  Platform::Image* image = copy->GetComponentInChildren<Platform::Image>(true);
  if (image) image->SetAlpha(1);
  // Moved from the panel to the canvas with its world placement kept, so the coin's flight no
  // longer depends on the panel as its parent.
  if (auto* canvas = gameObject()->GetComponentInParent<Platform::Canvas>())
    copy->transform()->SetParent(canvas->transform(), true);
  auto start = copy->transform()->position();
  start.x += flyStartShift;
  copy->transform()->SetPosition(start);
  auto end = target->position();
  end.x += flyTargetShift;
  Platform::Ref<Platform::GameObject> flying(copy);
  Platform::Sequence sequence = Platform::Tweens::NewSequence().Append(
      Platform::Tweens::DOJump(copy->transform(), end, flyJumpPower, 1, flyDuration));
  // The jump fills 0 to 2 s. The fade is inserted at 0.8 s and ends at 1 s, so it does not
  // lengthen the sequence, and the added 0.75 s puts the destruction at 2.75 s.
  if (image) sequence.Insert(0.8f, Platform::Tweens::DOFade(image, 0, 0.2f));
  sequence.AppendInterval(0.75f).AppendCallback([flying] {
    if (flying) Platform::Destroy(flying.get());
  });
}

// No fade here: alpha goes straight to 0. Clearing payingOut_ matters after an interrupted payout,
// because Hide would otherwise return early after the next win.
void ResultPanelController::OnDisable() {
  SetShowing(false);
  payingOut_ = false;
  if (canvasGroup_) {
    canvasGroup_->SetAlpha(0);
    canvasGroup_->SetBlocksRaycasts(false);
  }
}

}  // namespace Minigames
