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
  Engine::Current().Service<Preferences>().store_ = std::move(store);
}

}  // namespace Platform
