/*
 * Runs an advertisement as a story step built on one flag, isADSShow. ShowRoutine takes the input
 * block, asks for the load and then polls the flag each frame, while the service's callbacks move
 * things on: loaded leads to Show, and the end or a failure leads to Finish, which clears the
 * flag. The routine alone completes the step, so callbacks never do it themselves.
 */
#include "Economy/ActionADSShower.h"

#include "Platform/Core/Log.h"
#include "Platform/Services/AdvertisingService.h"
#include "Platform/Time/Time.h"

namespace Economy {

REGISTER_TYPE(ActionADSShower) {
  type.Field("answerTimeout", &ActionADSShower::answerTimeout)
      .Method("ShowRewardedAd", &ActionADSShower::ShowRewardedAd)
      .Method("ShowDefaultAd", &ActionADSShower::ShowDefaultAd);
}

void ActionADSShower::Execute() { StartCoroutine(ShowRoutine()); }

Platform::Routine ActionADSShower::ShowRoutine() {
  StartExecution();
  block_.Take();
  // The flags are reset before the load is requested, because OnAdLoaded ignores an answer while
  // isADSShow is false or asked_ is still set from an earlier run.
  isADSShow = true;
  started_ = false;
  asked_ = false;
  if (!ShowRewardedAd()) ShowDefaultAd();
  double waited = 0;
  while (isADSShow) {
    co_await Platform::NextFrame();
    // Unscaled time keeps the timeout running even when the game's time scale is 0.
    waited += Platform::Time::unscaledDeltaTime();
    // Once the panel is up the timeout no longer applies, so a 30 s advertisement is not cut off
    // at 10 s.
    if (!started_ && isADSShow && waited >= answerTimeout) {
      Platform::Log::Warning("ActionADSShower: no advertisement came up within {0} s; the story goes on",
                             answerTimeout);
      Finish();
    }
  }
  CompleteExecution();
}

bool ActionADSShower::ShowRewardedAd() {
  Platform::Advertising& ads = Platform::AdvertisingService::Get();
  if (!ads.IsInitialized()) {
    Platform::Log::Warning("ActionADSShower: the advertising service is not initialised; no advertisement");
    return false;
  }
  ads.Load(RewardedPlacementId, Platform::Ref<Platform::Object>(this));
  return true;
}

void ActionADSShower::ShowDefaultAd() {
  block_.Release();
  // Without an advertisement on screen there is nothing to wait for.
  if (!started_) isADSShow = false;
}

void ActionADSShower::Finish() {
  // After an advertisement that started, this is a second release; the first came with
  // OnShowStart.
  block_.Release();
  isADSShow = false;
}

void ActionADSShower::OnAdLoaded(const std::string& placementId) {
  // Drops an answer that arrives after the timeout, and a repeated one that would show a second
  // advertisement.
  if (placementId != RewardedPlacementId || !isADSShow || asked_) return;
  asked_ = true;
  Platform::AdvertisingService::Get().Show(RewardedPlacementId, Platform::Ref<Platform::Object>(this));
}

void ActionADSShower::OnAdFailedToLoad(const std::string& placementId, Platform::AdsLoadError error,
                                       const std::string& message) {
  Platform::Log::Error("Error loading Ad Unit {0}: {1} - {2}", placementId, Platform::Name(error), message);
  if (isADSShow) Finish();
}

void ActionADSShower::OnShowFailure(const std::string& placementId, Platform::AdsShowError error,
                                    const std::string& message) {
  Platform::Log::Error("Error showing Ad Unit {0}: {1} - {2}", placementId, Platform::Name(error), message);
  if (isADSShow) Finish();
}

void ActionADSShower::OnShowStart(const std::string&) {
  if (!isADSShow) return;
  started_ = true;
  ShowDefaultAd();
}

void ActionADSShower::OnShowClick(const std::string&) {}

void ActionADSShower::OnShowComplete(const std::string& placementId, Platform::AdsShowCompletionState state) {
  Platform::Log::Info("ActionADSShower: advertisement {0} ended: {1}", placementId, Platform::Name(state));
  if (isADSShow) Finish();
}

void ActionADSShower::OnDisable() {
  // A step taken away mid-way gives the input back.
  block_.Release();
  // Clearing the flag also makes callbacks that arrive later leave the step alone.
  isADSShow = false;
}

}  // namespace Economy
