#include "Platform/Prefs/Preferences.h"

#include <cassert>

#include "Platform/Prefs/MemoryPreferencesStore.h"

namespace Platform {

PreferencesStore& Preferences::Store() {
  Preferences& self = Engine::Current().Service<Preferences>();
  if (!self.store_) self.store_ = std::make_unique<MemoryPreferencesStore>();
  return *self.store_;
}

void Preferences::Use(std::unique_ptr<PreferencesStore> store) {
  assert(store && "Preferences::Use needs a store");
  Engine& engine = Engine::Current();
  Preferences& self = engine.Service<Preferences>();
  self.store_ = std::move(store);
  if (self.watchingPause_) return;
  self.watchingPause_ = true;
  // The event and the service both go with the engine; the handler finds
  // the store again each time.
  engine.applicationPaused.Add([&engine](bool paused) {
    if (!paused) return;
    if (Preferences* prefs = engine.FindService<Preferences>(); prefs && prefs->store_) prefs->store_->Checkpoint();
  });
}

}  // namespace Platform
