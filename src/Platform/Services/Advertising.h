#pragma once
// The advertising service: initialisation, then load and show of a
// placement (the game uses one, "rewardedVideo"). Every answer reaches its
// listener later, on the main thread, never inside the call that asked; a
// listener is a component that implements the listener interface and is
// simply skipped once it is gone. Nothing here is logged with the game's
// identifier at the service.
#include <string>
#include <string_view>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace Platform {

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument };
enum class AdsLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill };
enum class AdsShowError { Unknown, NotInitialized, NotReady, AlreadyShowing, InternalError, InvalidArgument };
// Completed: watched to the end; Skipped: closed early.
enum class AdsShowCompletionState { Unknown, Completed, Skipped };

const char* Name(AdsInitializationError error);
const char* Name(AdsLoadError error);
const char* Name(AdsShowError error);
const char* Name(AdsShowCompletionState state);

class IAdsInitializationListener {
 public:
  virtual ~IAdsInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

class IAdsLoadListener {
 public:
  virtual ~IAdsLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, AdsLoadError error, const std::string& message) = 0;
};

class IAdsShowListener {
 public:
  virtual ~IAdsShowListener() = default;
  virtual void OnShowFailure(const std::string& placementId, AdsShowError error, const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowComplete(const std::string& placementId, AdsShowCompletionState state) = 0;
};

// What the automation snapshot shows of the service.
struct AdsStatus {
  bool initialised = false;
  bool showing = false;
  double secondsLeft = 0;  // of the countdown of the advertisement shown
  std::string closePath;   // the close button's object path once it can be tapped, else ""
};

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, Ref<Object> listener) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(const std::string& placementId, Ref<Object> listener) = 0;
  virtual void Show(const std::string& placementId, Ref<Object> listener) = 0;
  virtual AdsStatus Status() const = 0;

 protected:
  // Delivered at the start of the next frame (the call that asked has
  // returned by then), to the listener if it is still there.
  template <class L, class F>
  static void Later(Ref<Object> listener, F call) {
    Engine::Current().Post([listener, call] {
      if (auto* l = dynamic_cast<L*>(listener.get())) call(*l);
    });
  }
};

}  // namespace Platform
