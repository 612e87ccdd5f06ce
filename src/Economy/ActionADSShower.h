#pragma once
// A story step that shows a rewarded advertisement and goes on when it is
// over. It blocks the story's input from the start, asks the service to
// load placement "rewardedVideo" and shows it once loaded. When the
// advertisement's panel is up the block is released (the panel lies over
// everything and takes the taps and the back key itself, and its close
// button must be tappable). The step completes when the advertisement ends
// (watched or skipped), and also when it cannot be had: no initialised
// service, a failed load or show, or no answer within answerTimeout real
// seconds. It never leaves the input blocked.
#include <string>

#include "GameLogic/Action.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Services/Advertising.h"
#include "Presentation/InputBlock.h"

namespace Economy {

class ActionADSShower : public GameLogic::Action, public Platform::IAdsLoadListener, public Platform::IAdsShowListener {
  PLATFORM_OBJECT(ActionADSShower, GameLogic::Action)

 public:
  static constexpr const char* RewardedPlacementId = "rewardedVideo";

  bool isADSShow = false;
  float answerTimeout = 10;  // real seconds to wait for the panel to come up

  void Execute() override;
  // Asks for an advertisement; false when none can be shown.
  bool ShowRewardedAd();
  // No advertisement (or it is up, or over): the input blocker goes.
  void ShowDefaultAd();

  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, Platform::AdsLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placementId, Platform::AdsShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placementId) override;
  void OnShowClick(const std::string& placementId) override;
  void OnShowComplete(const std::string& placementId, Platform::AdsShowCompletionState state) override;

 protected:
  void OnDisable() override;

 private:
  Platform::Routine ShowRoutine();
  void Finish();

  Presentation::InputBlock block_;
  bool started_ = false;  // the panel came up
  bool asked_ = false;    // Show was asked for this run of the step
};

}  // namespace Economy
