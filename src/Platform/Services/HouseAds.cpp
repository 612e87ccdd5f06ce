/*
 * Shows the game's own cards as advertisements, taking a placement through Initialize, Load and
 * Show. Each step checks the state left by the one before and answers the listener through Later.
 * While a panel is up, panel_ refers to it, which blocks a second Show and feeds Status.
 */
#include "Platform/Services/HouseAds.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Platform/UI/Canvas.h"

namespace Platform {

void HouseAds::Initialize(const std::string& gameId, bool testMode, Ref<Object> listener) {
  if (gameId.empty()) {
    Later<IAdsInitializationListener>(listener, [](IAdsInitializationListener& l) {
      l.OnInitializationFailed(AdsInitializationError::InvalidArgument, "no game identifier is set");
    });
    return;
  }
  Log::Info("House ads: initialising{0}", testMode ? " in test mode" : "");
  initialised_ = true;
  Later<IAdsInitializationListener>(listener, [](IAdsInitializationListener& l) { l.OnInitializationComplete(); });
}

void HouseAds::Load(const std::string& placementId, Ref<Object> listener) {
  auto fail = [&](AdsLoadError error, std::string message) {
    // The lambda holds its own copies of the placement and message, so it does not depend on the
    // caller's strings.
    Later<IAdsLoadListener>(listener, [placementId, error, message](IAdsLoadListener& l) {
      l.OnAdFailedToLoad(placementId, error, message);
    });
  };
  if (!initialised_) return fail(AdsLoadError::InitializeFailed, "the service is not initialised");
  if (placementId.empty()) return fail(AdsLoadError::InvalidArgument, "no placement named");
  // Checked at load, so a missing template is reported as no fill before anyone tries to show it.
  if (!Resources::Get().Load<Template>(panelTemplate))
    return fail(AdsLoadError::NoFill, std::string("no house-ad template ") + panelTemplate);
  // Loading the same placement twice still gives one show, as it is listed once.
  if (std::find(loaded_.begin(), loaded_.end(), placementId) == loaded_.end()) loaded_.push_back(placementId);
  Later<IAdsLoadListener>(listener, [placementId](IAdsLoadListener& l) { l.OnAdLoaded(placementId); });
}

void HouseAds::Show(const std::string& placementId, Ref<Object> listener) {
  auto fail = [&](AdsShowError error, std::string message) {
    Later<IAdsShowListener>(
        listener, [placementId, error, message](IAdsShowListener& l) { l.OnShowFailure(placementId, error, message); });
  };
  // The iterator may be end() here; it is used only after the NotReady check.
  auto loaded = std::find(loaded_.begin(), loaded_.end(), placementId);
  if (!initialised_) return fail(AdsShowError::NotInitialized, "the service is not initialised");
  if (panel_) return fail(AdsShowError::AlreadyShowing, "an advertisement is already shown");
  if (loaded == loaded_.end()) return fail(AdsShowError::NotReady, "the placement is not loaded");
  // Used up from here on, even if the panel then cannot be made.
  loaded_.erase(loaded);

  GameObject* root = Instantiate(std::string(panelTemplate));
  HouseAdPanel* panel = root ? root->GetComponent<HouseAdPanel>() : nullptr;
  if (!panel) {
    if (root) Destroy(root);
    return fail(AdsShowError::InternalError, std::string("template ") + panelTemplate + " has no HouseAdPanel");
  }
  // The panel must outlive a change of scene, or it would be destroyed and reported as skipped.
  Engine::Current().Scenes().KeepAcrossLoads(*root);
  if (auto* canvas = root->GetComponent<Canvas>()) canvas->SetSortingOrder(panelSortingOrder);
  panel_ = panel;
  // The panel can outlive this provider. The callback tests this before it touches panel_, while
  // the listener is told in either case.
  std::weak_ptr<const char> alive = alive_;
  // The counter moves on only when a panel begins, so failed shows skip no card; Begin wraps it to
  // the number of cards.
  panel->Begin(nextCard_++, [this, alive, placementId, listener](AdsShowCompletionState state) {
    if (!alive.expired()) panel_ = {};
    Later<IAdsShowListener>(listener,
                            [placementId, state](IAdsShowListener& l) { l.OnShowComplete(placementId, state); });
  });
  // Begin does not call the ended callback itself, so the start is passed to Later ahead of the
  // completion.
  Later<IAdsShowListener>(listener, [placementId](IAdsShowListener& l) { l.OnShowStart(placementId); });
}

AdsStatus HouseAds::Status() const {
  AdsStatus status;
  status.initialised = initialised_;
  if (auto* panel = panel_.get()) {
    status.showing = true;
    status.secondsLeft = panel->SecondsLeft();
    // The path is given only once the button would work, so a reader of the status does not press
    // it too early.
    if (panel->CanClose())
      if (auto* button = panel->closeButton.get()) status.closePath = button->gameObject()->Path();
  }
  return status;
}

}  // namespace Platform
