/*
 * Keeps one advertising provider per engine, created on first use and replaced by Use().
 */
#include "Platform/Services/AdvertisingService.h"

namespace Platform {

Advertising& AdvertisingService::Get() {
  auto& service = Engine::Current().Service<AdvertisingService>();
  if (!service.ads_) service.ads_ = std::make_unique<ScriptedAdvertising>();
  return *service.ads_;
}

void AdvertisingService::Use(std::unique_ptr<Advertising> ads) {
  // The previous provider is destroyed here, so a reference obtained earlier from Get() must not
  // be used afterwards.
  Engine::Current().Service<AdvertisingService>().ads_ = std::move(ads);
}

ScriptedAdvertising& AdvertisingService::UseScripted() {
  auto ads = std::make_unique<ScriptedAdvertising>();
  ScriptedAdvertising& ref = *ads;
  Use(std::move(ads));
  return ref;
}

}  // namespace Platform
