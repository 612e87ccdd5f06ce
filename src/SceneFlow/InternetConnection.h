#pragma once
// Finds out whether the internet is reachable by fetching a probe page and
// looking for a text that only the genuine page holds, so that a hotspot's
// login page or a filtering proxy counts as offline. Probe 1 is asked first;
// probe 2 (another host) only when probe 1 fails. Each request has a time-out
// of 2 whole seconds.
//
// A check holds the loading indicator as one requester of its own while it
// runs, so overlapping checks keep it up until the last one lets go. The
// result comes through callbacks: `action` when connected, `altAction` (may
// be empty) when not; then the no-internet notice opens when asked for.
//
// The probes are settings of the run (content/game.json, --probe-url; see
// docs/web-requests.md). The component lives in the persistent scene "Game"
// and keeps its object across scene loads. A check whose component goes (a
// restart) stops, and its request is cancelled.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/SingletonMono.h"
#include "Platform/Routines/Routine.h"

namespace SceneFlow {

struct InternetProbe {
  std::string url;
  std::string marker;  // a text the genuine answer contains
};

class InternetConnection : public Platform::SingletonMono<InternetConnection> {
  PLATFORM_OBJECT(InternetConnection, Platform::SingletonMono<InternetConnection>)

 public:
  using Callback = std::function<void()>;

  // Declared by the design; no step reads them.
  static constexpr float respondTime = 1.0f;
  // The time-out of each probe request, applied in whole seconds.
  static constexpr float totalCheckTime = 2.0f;
  static constexpr const char* notConnectedTextKey = "INFORM_WINDOW_NO_INTERNET";

  float timeCounter = 0;       // set to 0 at the start of every check
  float checkInterval = 0.1f;  // declared; unused

  void CheckConnected(Callback action, Callback altAction, bool isCreateNotConnectedScreen,
                      bool isCloseLoadAnimationWindow);
  // The same on Instance(), closing the loading indicator either way. Without
  // an instance the error is logged and altAction runs.
  static void CheckInternetConnected(Callback action, Callback altAction, bool isCreateNotConnectedScreen);
  // No altAction; the notice opens when the internet is not reachable.
  static void CheckInternetConnected(Callback action, bool isCloseLoadAnimationWindow);

  // The probes of the current run, in the order they are asked.
  static void SetProbes(std::vector<InternetProbe> probes);
  static const std::vector<InternetProbe>& Probes();

  // Checks running now, and the result of the last one to finish (for the
  // automation snapshot).
  int ChecksRunning() const { return checksRunning_; }
  std::optional<bool> LastResult() const { return lastResult_; }

 protected:
  void Awake() override;

 private:
  Platform::Routine CheckRoutine(Callback action, Callback altAction, bool isCreateNotConnectedScreen,
                                 bool isCloseLoadAnimationWindow);

  int checksRunning_ = 0;
  std::optional<bool> lastResult_;
};

}  // namespace SceneFlow
