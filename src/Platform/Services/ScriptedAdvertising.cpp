/*
 * Plays an advertising provider from preset answers and records the calls to Initialize, Load and
 * Show. It keeps the same order as a real one: initialise, load, show, and load again. Listeners
 * are answered through Later, and a show ends through Finish, either posted by Show or called by
 * the test.
 */
#include "Platform/Services/ScriptedAdvertising.h"

#include <algorithm>

namespace Platform {

void ScriptedAdvertising::Initialize(const std::string&, bool testMode, Ref<Object> listener) {
  calls_.push_back(testMode ? "initialize test" : "initialize");
  // A scripted failure leaves initialised_ as it was, so a service initialised earlier stays so.
  if (initFailure) {
    const AdsInitializationError error = *initFailure;
    Later<IAdsInitializationListener>(
        listener, [error](IAdsInitializationListener& l) { l.OnInitializationFailed(error, "scripted failure"); });
    return;
  }
  initialised_ = true;
  Later<IAdsInitializationListener>(listener, [](IAdsInitializationListener& l) { l.OnInitializationComplete(); });
}

void ScriptedAdvertising::Load(const std::string& placementId, Ref<Object> listener) {
  calls_.push_back("load " + placementId);
  std::optional<AdsLoadError> error = loadFailure;
  // Missing initialisation wins over the scripted loadFailure.
  if (!initialised_) error = AdsLoadError::InitializeFailed;
  if (error) {
    Later<IAdsLoadListener>(listener, [placementId, e = *error](IAdsLoadListener& l) {
      l.OnAdFailedToLoad(placementId, e, "scripted failure");
    });
    return;
  }
  if (std::find(loaded_.begin(), loaded_.end(), placementId) == loaded_.end()) loaded_.push_back(placementId);
  Later<IAdsLoadListener>(listener, [placementId](IAdsLoadListener& l) { l.OnAdLoaded(placementId); });
}

void ScriptedAdvertising::Show(const std::string& placementId, Ref<Object> listener) {
  calls_.push_back("show " + placementId);
  // The scripted failure counts only if none of the state checks below finds an error of its own.
  // Before Initialize, for example, the answer is NotInitialized whatever showFailure says.
  std::optional<AdsShowError> error = showFailure;
  auto loaded = std::find(loaded_.begin(), loaded_.end(), placementId);
  if (!initialised_)
    error = AdsShowError::NotInitialized;
  else if (showing_)
    error = AdsShowError::AlreadyShowing;
  else if (loaded == loaded_.end())
    error = AdsShowError::NotReady;
  // A failed show returns before the erase, so the placement stays loaded and can be shown once
  // showFailure is cleared.
  if (error) {
    Later<IAdsShowListener>(listener, [placementId, e = *error](IAdsShowListener& l) {
      l.OnShowFailure(placementId, e, "scripted failure");
    });
    return;
  }
  loaded_.erase(loaded);  // a shown advertisement is used up: load again
  showing_ = true;
  showingPlacement_ = placementId;
  showListener_ = listener;
  Later<IAdsShowListener>(listener, [placementId](IAdsShowListener& l) { l.OnShowStart(placementId); });
  if (autoFinish) {
    // The posted task may run after this object is gone, so it tests this before calling Finish.
    std::weak_ptr<const char> alive = alive_;
    // The end state is copied now; changing autoFinish later does not affect this show.
    Engine::Current().Post([this, alive, state = *autoFinish] {
      if (!alive.expired()) Finish(state);
    });
  }
}

void ScriptedAdvertising::Finish(AdsShowCompletionState state) {
  if (!showing_) return;
  // Cleared before the listener is told, so a Show made from its callback is not refused as
  // AlreadyShowing.
  showing_ = false;
  Later<IAdsShowListener>(showListener_, [placementId = showingPlacement_, state](IAdsShowListener& l) {
    l.OnShowComplete(placementId, state);
  });
  showListener_ = {};
}

AdsStatus ScriptedAdvertising::Status() const {
  AdsStatus status;
  status.initialised = initialised_;
  status.showing = showing_;
  status.secondsLeft = showing_ ? showSeconds : 0;
  return status;
}

}  // namespace Platform
