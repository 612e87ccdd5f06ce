/*
 * Chooses the advertising service's settings and starts the service as soon as the object wakes.
 * Awake calls InitializeAds, which first fills the gaps in the scene's fields from game.json, then
 * picks one identifier for the platform and hands it over with this object as listener. The
 * service's answer arrives in one of the two callbacks, which only log it.
 */
#include "Economy/AdsInitializer.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Data/Template.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdvertisingService.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Economy {

REGISTER_TYPE(AdsInitializer) {
  type.Field("_androidGameId", &AdsInitializer::_androidGameId)
      .Field("_iOSGameId", &AdsInitializer::_iOSGameId)
      .Field("_testMode", &AdsInitializer::_testMode)
      .Method("InitializeAds", &AdsInitializer::InitializeAds);
}

namespace {

// Settled at compile time. Every target other than an iPhone-family one, desktop builds included,
// gets false and so uses the Android identifier.
constexpr bool kIPhone =
#if defined(__APPLE__) && TARGET_OS_IPHONE
    true;
#else
    false;
#endif

}  // namespace

void AdsInitializer::Awake() { InitializeAds(); }

void AdsInitializer::ReadSettings() {
  // With both identifiers set in the scene the file is not opened, so its testMode has no effect
  // either and the scene's switch stands.
  if (!_androidGameId.empty() && !_iOSGameId.empty()) return;
  const auto file = Platform::Resources::Get().ContentRoot() / "game.json";
  std::ifstream in(file, std::ios::binary);
  // A missing file is no error: the fields stay as they are and InitializeAds goes on with them,
  // even if empty.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  Platform::Json data;
  if (!Platform::ParseJsonText(text.str(), file.string(), data, 16) || !data.is_object()) return;
  auto ads = data.find("ads");
  if (ads == data.end() || !ads->is_object()) return;
  auto read = [&](const char* key, std::string& field) {
    auto it = ads->find(key);
    // A value from the scene wins over the file; only an empty field is filled.
    if (it == ads->end() || !field.empty()) return;
    if (it->is_string())
      field = it->get<std::string>();
    else
      Platform::Log::Error("{0}: ads.{1} must be a text", file.string(), key);
  };
  read("androidGameId", _androidGameId);
  read("iOSGameId", _iOSGameId);
  // Unlike the identifiers, a testMode in the file replaces the scene's value, since a bool has no
  // empty state to test.
  if (auto it = ads->find("testMode"); it != ads->end()) {
    if (it->is_boolean())
      _testMode = it->get<bool>();
    else
      Platform::Log::Error("{0}: ads.testMode must be true or false", file.string());
  }
}

void AdsInitializer::InitializeAds() {
  ReadSettings();
  _gameId = kIPhone ? _iOSGameId : _androidGameId;
  Platform::AdvertisingService::Get().Initialize(_gameId, _testMode, Platform::Ref<Platform::Object>(this));
}

void AdsInitializer::OnInitializationComplete() { Platform::Log::Info("Ads initialization complete."); }

void AdsInitializer::OnInitializationFailed(Platform::AdsInitializationError error, const std::string& message) {
  Platform::Log::Error("Ads initialization failed: {0} - {1}", Platform::Name(error), message);
}

}  // namespace Economy
