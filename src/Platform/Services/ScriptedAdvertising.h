#pragma once
// Advertising for tests: answers as it is told (initialisation, load and
// show failures, how a show ends) and keeps a line per call. A show ends by
// itself a frame after it starts (autoFinish), or when the test says
// Finish().
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Services/Advertising.h"

namespace Platform {

class ScriptedAdvertising : public Advertising {
 public:
  std::optional<AdsInitializationError> initFailure;
  std::optional<AdsLoadError> loadFailure;
  std::optional<AdsShowError> showFailure;
  std::optional<AdsShowCompletionState> autoFinish = AdsShowCompletionState::Completed;
  double showSeconds = 30;  // what Status() reports as left while showing

  // "initialize test", "initialize", "load rewardedVideo", "show rewardedVideo".
  const std::vector<std::string>& Calls() const { return calls_; }

  // Ends the advertisement being shown (nothing when none is).
  void Finish(AdsShowCompletionState state);

  void Initialize(const std::string& gameId, bool testMode, Ref<Object> listener) override;
  bool IsInitialized() const override { return initialised_; }
  void Load(const std::string& placementId, Ref<Object> listener) override;
  void Show(const std::string& placementId, Ref<Object> listener) override;
  AdsStatus Status() const override;

 private:
  bool initialised_ = false;
  std::vector<std::string> loaded_;
  std::vector<std::string> calls_;
  bool showing_ = false;
  std::string showingPlacement_;
  Ref<Object> showListener_;
  std::shared_ptr<const char> alive_ = std::make_shared<const char>();
};

}  // namespace Platform
