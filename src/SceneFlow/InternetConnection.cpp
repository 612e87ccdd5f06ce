/*
 * Runs each connection check as a coroutine and reports the outcome through callbacks. The static
 * entry points look up the instance and pass on to CheckConnected, which starts CheckRoutine; that
 * opens the loading indicator, asks the probes one by one until an answer holds its marker, stores
 * the result and then calls back. Several checks can overlap: they share checksRunning_ and
 * lastResult_, while each one's hold on the indicator lives in its own routine frame.
 */
#include "SceneFlow/InternetConnection.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Services/WebRequests.h"
#include "Text/GameStrings.h"
#include "Windows/InformWindow.h"
#include "Windows/LoadAnimationWindow.h"
#include "Windows/WindowManager.h"

namespace SceneFlow {

namespace {

struct ProbeSettings {
  std::vector<InternetProbe> probes;
};

Windows::LoadAnimationWindow* FindLoadingWindow() {
  Windows::WindowManager* manager = Windows::WindowManager::Instance();
  return manager ? manager->Get<Windows::LoadAnimationWindow>() : nullptr;
}

}  // namespace

REGISTER_TYPE(InternetConnection) {
  type.Field("timeCounter", &InternetConnection::timeCounter)
      .Field("checkInterval", &InternetConnection::checkInterval);
}

void InternetConnection::SetProbes(std::vector<InternetProbe> probes) {
  Platform::Singleton<ProbeSettings>::Instance().probes = std::move(probes);
}

const std::vector<InternetProbe>& InternetConnection::Probes() {
  return Platform::Singleton<ProbeSettings>::Instance().probes;
}

void InternetConnection::Awake() { Platform::DontDestroyOnLoad(gameObject()); }

void InternetConnection::CheckConnected(Callback action, Callback altAction, bool isCreateNotConnectedScreen,
                                        bool isCloseLoadAnimationWindow) {
  timeCounter = 0;
  StartCoroutine(
      CheckRoutine(std::move(action), std::move(altAction), isCreateNotConnectedScreen, isCloseLoadAnimationWindow));
}

// Without an instance, altAction runs before this call returns, action is dropped, and no notice
// opens whatever isCreateNotConnectedScreen says.
void InternetConnection::CheckInternetConnected(Callback action, Callback altAction, bool isCreateNotConnectedScreen) {
  if (InternetConnection* instance = Instance()) {
    instance->CheckConnected(std::move(action), std::move(altAction), isCreateNotConnectedScreen, true);
    return;
  }
  Platform::Log::Error(
      "InternetConnection: there is none in the loaded scenes; counting the internet as not reachable");
  if (altAction) altAction();
}

void InternetConnection::CheckInternetConnected(Callback action, bool isCloseLoadAnimationWindow) {
  if (InternetConnection* instance = Instance()) {
    instance->CheckConnected(std::move(action), nullptr, true, isCloseLoadAnimationWindow);
    return;
  }
  Platform::Log::Error(
      "InternetConnection: there is none in the loaded scenes; counting the internet as not reachable");
}

Platform::Routine InternetConnection::CheckRoutine(Callback action, Callback altAction, bool isCreateNotConnectedScreen,
                                                   bool isCloseLoadAnimationWindow) {
  // Held in the routine's frame: a check that is stopped (its object goes or
  // turns inactive) still lets go of the indicator, so it cannot stay up.
  struct Running {
    Platform::Ref<InternetConnection> owner;
    Platform::Ref<Windows::LoadAnimationWindow> loading;
    bool holdsLoading = false;
    void ReleaseLoading() {
      if (!holdsLoading) return;
      // Cleared before closing, so that the explicit release and the destructor together make one
      // Close for one Open.
      holdsLoading = false;
      if (Windows::LoadAnimationWindow* window = loading.get()) window->Close();
    }
    ~Running() {
      ReleaseLoading();
      // The owner may already be gone when a stopped routine's frame is destroyed, hence the Ref.
      if (InternetConnection* self = owner.get()) --self->checksRunning_;
    }
  } running{this};
  // Paired with the destructor's decrement, which runs after the callbacks, so ChecksRunning()
  // still counts this check while they run.
  ++checksRunning_;

  running.loading = FindLoadingWindow();
  if (Windows::LoadAnimationWindow* window = running.loading.get()) {
    window->Open();
    running.holdsLoading = true;
  } else {
    Platform::Log::Warning(
        "InternetConnection: there is no loading indicator (a LoadAnimationWindow under the window "
        "manager); checking without one");
  }

  // A copy: the settings may change while the requests run.
  const std::vector<InternetProbe> probes = Probes();
  // With an empty list the loop is skipped, connected stays false and the offline path runs.
  if (probes.empty()) Platform::Log::Warning("InternetConnection: no internet probes are configured");
  bool connected = false;
  for (const InternetProbe& probe : probes) {
    // Probes go out one after another, each with a limit of 2 seconds, so two that both time out
    // take about 4.
    Platform::WebRequest request = Platform::WebRequest::Get(probe.url, static_cast<int>(totalCheckTime));
    co_await request;
    const Platform::WebResponse& answer = request.Response();
    // std::string::find returns 0 for an empty marker, so without the empty() test a probe with no
    // marker would accept any OK answer, a hotspot's login page included.
    if (answer.IsOk() && !probe.marker.empty() && answer.body.find(probe.marker) != std::string::npos) {
      connected = true;
      break;
    }
    Platform::Log::Info("Internet probe {0} failed: {1}", probe.url,
                        answer.IsOk() ? std::string("the answer lacks the marker text") : answer.message);
    // The request is released here, before the next one is sent.
  }
  // Stored before the callbacks, so they can read it; a check stopped earlier leaves the previous
  // result.
  lastResult_ = connected;

  if (!connected) {
    Platform::Log::Info("No Internet connection");
    // Released whatever isCloseLoadAnimationWindow says, as that flag only applies to success.
    // altAction then runs before the notice opens.
    running.ReleaseLoading();
    if (altAction) altAction();
    if (isCreateNotConnectedScreen) {
      Windows::WindowManager* manager = Windows::WindowManager::Instance();
      if (Windows::InformWindow* inform = manager ? manager->Get<Windows::InformWindow>() : nullptr)
        inform->Open(::Text::GameStrings::GetString(notConnectedTextKey));
      else
        Platform::Log::Warning("InternetConnection: there is no information window to show the no-internet notice in");
    }
    co_return;
  }

  Platform::Log::Info("Internet1 is ok");
  if (isCloseLoadAnimationWindow)
    running.ReleaseLoading();
  else
    running.holdsLoading = false;  // the caller closes the indicator
  if (action) action();
}

}  // namespace SceneFlow
