/*
 * Mirrors a timer that lives elsewhere and runs the cycle of rewarded advertisements that can
 * shorten it. Update copies the timer's widgets each frame, so no copy of the remaining time is
 * kept here. The button's path is LoadAd, OnAdLoaded (enables it), a press, ShowAd (disables it),
 * then OnShowComplete, which pays the reward and calls LoadAd again. The service reports back
 * through the listener methods because LoadAd and ShowAd pass this object along.
 */
#include "Economy/TimeAnimatedBankController.h"

#include "Economy/TimeAnimatedController.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Services/AdvertisingService.h"

namespace Economy {

REGISTER_TYPE(TimeAnimatedBankController) {
  type.Field("slaider", &TimeAnimatedBankController::slaider)
      .Field("textTime", &TimeAnimatedBankController::textTime)
      .Field("slaiderTarget", &TimeAnimatedBankController::slaiderTarget)
      .Field("textTimeTarget", &TimeAnimatedBankController::textTimeTarget)
      .Field("canvasGroup1", &TimeAnimatedBankController::canvasGroup1)
      .Field("canvasGroup2", &TimeAnimatedBankController::canvasGroup2)
      .Field("canvasGroupTarget", &TimeAnimatedBankController::canvasGroupTarget)
      .Field("buttonSpeedUp", &TimeAnimatedBankController::buttonSpeedUp)
      .Method("OnPressSpeedUp", &TimeAnimatedBankController::OnPressSpeedUp)
      .Method("LoadAd", &TimeAnimatedBankController::LoadAd)
      .Method("ShowAd", &TimeAnimatedBankController::ShowAd);
}

void TimeAnimatedBankController::SetSpeedUpInteractable(bool value) {
  if (auto* button = buttonSpeedUp.get()) button->SetInteractable(value);
}

void TimeAnimatedBankController::Start() {
  // Disabled first: the button becomes usable only through OnAdLoaded.
  SetSpeedUpInteractable(false);
  if (Platform::AdvertisingService::Get().IsInitialized()) LoadAd();
}

void TimeAnimatedBankController::OnPressSpeedUp() { ShowAd(); }

void TimeAnimatedBankController::LoadAd() {
  Platform::Log::Info("Loading Ad: {0}", RewardedPlacementId);
  Platform::AdvertisingService::Get().Load(RewardedPlacementId, Platform::Ref<Platform::Object>(this));
}

void TimeAnimatedBankController::ShowAd() {
  // Disabled before the show is requested, so a second press cannot ask for the same advertisement
  // again.
  SetSpeedUpInteractable(false);
  Platform::AdvertisingService::Get().Show(RewardedPlacementId, Platform::Ref<Platform::Object>(this));
}

void TimeAnimatedBankController::OnAdLoaded(const std::string& placementId) {
  Platform::Log::Info("Ad Loaded: {0}", placementId);
  // Another placement being ready must not enable a button that shows RewardedPlacementId.
  if (placementId == RewardedPlacementId) SetSpeedUpInteractable(true);
}

void TimeAnimatedBankController::OnAdFailedToLoad(const std::string& placementId, Platform::AdsLoadError error,
                                                  const std::string& message) {
  Platform::Log::Error("Error loading Ad Unit {0}: {1} - {2}", placementId, Platform::Name(error), message);
}

void TimeAnimatedBankController::OnShowFailure(const std::string& placementId, Platform::AdsShowError error,
                                               const std::string& message) {
  Platform::Log::Error("Error showing Ad Unit {0}: {1} - {2}", placementId, Platform::Name(error), message);
}

void TimeAnimatedBankController::OnShowStart(const std::string&) {}

void TimeAnimatedBankController::OnShowClick(const std::string&) {}

void TimeAnimatedBankController::OnShowComplete(const std::string& placementId,
                                                Platform::AdsShowCompletionState state) {
  if (placementId != RewardedPlacementId) return;
  if (state == Platform::AdsShowCompletionState::Completed) {
    Platform::Log::Info("Rewarded ad completed");
    // The timer is looked up on the object that holds canvasGroupTarget, so both components must
    // sit together; otherwise the reward only reaches the log.
    auto* timer = canvasGroupTarget ? canvasGroupTarget->GetComponent<TimeAnimatedController>() : nullptr;
    // A wait that ended while the video played has nothing left to shorten;
    // moving a due time that no longer runs would leave it in the record.
    if (timer && timer->IsShow())
      timer->AddStartTime(-rewardMinutes);
    else
      Platform::Log::Info("Rewarded ad completed with no key wait running; nothing to shorten");
  } else {
    Platform::Log::Info("Rewarded ad skipped");
  }
  // Runs after a skipped show as well, since ShowAd has left the button disabled and only a new
  // load enables it.
  LoadAd();
}

void TimeAnimatedBankController::Update() {
  // Set without notification, so mirroring does not trigger the slider's own change listeners
  // every frame.
  if (auto* target = slaiderTarget.get())
    if (auto* own = slaider.get()) own->SetValueWithoutNotify(target->value());
  if (auto* target = textTimeTarget.get())
    if (auto* own = textTime.get()) own->SetText(target->text());
  // Without a target the timer counts as hidden: canvasGroup1 gets alpha 0 and canvasGroup2 gets
  // 1. Halfway through a fade both are at 0.5.
  const float shown = canvasGroupTarget ? canvasGroupTarget->alpha() : 0.0f;
  if (auto* group = canvasGroup1.get()) {
    group->SetAlpha(shown);
    // Hidden, the speed-up is not there to be tapped.
    group->SetBlocksRaycasts(shown > 0);
  }
  if (auto* group = canvasGroup2.get()) group->SetAlpha(1 - shown);
}

}  // namespace Economy
