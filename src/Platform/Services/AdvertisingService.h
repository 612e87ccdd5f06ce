#pragma once
// The advertising of the current run. The game's app installs the house-ad
// provider (HouseAds); a run that never did (tests, tools) gets a
// ScriptedAdvertising that initialises, loads and completes every show.
#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Services/Advertising.h"
#include "Platform/Services/ScriptedAdvertising.h"

namespace Platform {

class AdvertisingService : public EngineService {
 public:
  static Advertising& Get();
  static void Use(std::unique_ptr<Advertising> ads);
  // Installs a fresh scripted provider and returns it.
  static ScriptedAdvertising& UseScripted();

 private:
  std::unique_ptr<Advertising> ads_;
};

}  // namespace Platform
