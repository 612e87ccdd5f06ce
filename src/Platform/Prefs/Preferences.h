#pragma once
// The preferences store of the current run. The app opens the real store at
// start-up and hands it over with Use(); a run that never did (tests, tools)
// gets an empty in-memory store on first use. The store goes with the engine
// and is closed without saving, as in a kill: only Save() makes changes last.
// When the application pauses (it may be ended in the background without
// another word), the store is checkpointed after the pause hooks have saved.
#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Prefs/PreferencesStore.h"

namespace Platform {

class Preferences : public EngineService {
 public:
  static PreferencesStore& Store();
  // Replaces the run's store; the previous one is dropped without saving.
  static void Use(std::unique_ptr<PreferencesStore> store);

 private:
  std::unique_ptr<PreferencesStore> store_;
  bool watchingPause_ = false;
};

}  // namespace Platform
