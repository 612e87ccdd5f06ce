#pragma once
// The key panel's view of the key timer: it mirrors the timer's slider and
// text, shows canvasGroup1 while the timer is shown and canvasGroup2 while
// it is not, and offers the speed-up button, which plays a rewarded
// advertisement; one watched to the end takes 5 minutes off the wait. The
// button is usable only while an advertisement is loaded: after a show
// (watched or skipped) it loads the next one; a failed load or show leaves
// it disabled.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Services/Advertising.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace Economy {

class TimeAnimatedBankController : public Platform::Behaviour,
                                   public Platform::IAdsLoadListener,
                                   public Platform::IAdsShowListener {
  PLATFORM_OBJECT(TimeAnimatedBankController, Platform::Behaviour)

 public:
  static constexpr const char* RewardedPlacementId = "rewardedVideo";
  static constexpr double rewardMinutes = 5;

  Platform::Ref<Platform::Slider> slaider;
  Platform::Ref<Platform::Text> textTime;
  Platform::Ref<Platform::Slider> slaiderTarget;
  Platform::Ref<Platform::Text> textTimeTarget;
  Platform::Ref<Platform::CanvasGroup> canvasGroup1;
  Platform::Ref<Platform::CanvasGroup> canvasGroup2;
  Platform::Ref<Platform::CanvasGroup> canvasGroupTarget;
  Platform::Ref<Platform::Button> buttonSpeedUp;

  void OnPressSpeedUp();
  void LoadAd();
  void ShowAd();

  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, Platform::AdsLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, Platform::AdsShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, Platform::AdsShowCompletionState state) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetSpeedUpInteractable(bool value);
};

}  // namespace Economy
