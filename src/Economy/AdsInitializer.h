#pragma once
// Initialises the advertising service once, when the first scene wakes:
// with the game's identifier at the service for the running platform and
// the test-mode switch. The identifiers are settings, not code: a field
// left empty in the scene takes the "ads" object of content/game.json
// ({"androidGameId": ..., "iOSGameId": ..., "testMode": ...}). The
// identifier is never written to the log.
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Services/Advertising.h"

namespace Economy {

class AdsInitializer : public Platform::Behaviour, public Platform::IAdsInitializationListener {
  PLATFORM_OBJECT(AdsInitializer, Platform::Behaviour)

 public:
  std::string _androidGameId;
  std::string _iOSGameId;
  bool _testMode = false;
  std::string _gameId;

  void InitializeAds();
  void OnInitializationComplete() override;
  void OnInitializationFailed(Platform::AdsInitializationError error, const std::string& message) override;

 protected:
  void Awake() override;

 private:
  void ReadSettings();
};

}  // namespace Economy
