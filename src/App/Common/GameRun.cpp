#include "App/Common/GameRun.h"

#include <algorithm>

#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdvertisingService.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/HouseAds.h"
#include "Platform/Services/WebRequests.h"
#include "Platform/UI/Screen.h"
#include "SceneFlow/InternetConnection.h"

namespace App {

namespace {

// --probe-url replaces the configured URLs and keeps their markers: one URL
// serves both probes, a second one probe 2.
void UseProbes(std::vector<SceneFlow::InternetProbe> probes, const std::vector<std::string>& urls) {
  if (!urls.empty() && probes.empty())
    Platform::Log::Error(
        "--probe-url: content/game.json has no internetProbes, so there is no marker text to look for");
  for (size_t i = 0; i < probes.size() && !urls.empty(); ++i) probes[i].url = urls[std::min(i, urls.size() - 1)];
  SceneFlow::InternetConnection::SetProbes(std::move(probes));
}

}  // namespace

GameRun::GameRun(const Options& options, std::unique_ptr<Platform::Backend> backend,
                 const Platform::Clock* carriedClock)
    : backend_(std::move(backend)), driver_(engine_, *backend_) {
  Platform::Screen::Reset();  // the screen is process-wide; a run starts from the default
  Platform::Resources::SetDefaultContentRoot(options.content);
  Platform::Resources::Get().SetContentRoot(options.content);
  if (options.seed) engine_.Rng().Seed(*options.seed);
  if (carriedClock)
    engine_.WallClock() = *carriedClock;
  else if (options.clock)
    engine_.WallClock().Set(*options.clock);
  Platform::SystemInfo::SetLanguage(options.systemLanguage);
  Platform::SystemInfo::SetPersistentDataFolder(options.profile);
  // A store that cannot open has logged why; it then keeps values in memory.
  Platform::Preferences::Use(std::make_unique<Platform::SqlitePreferencesStore>(options.profile / kPrefsFile));
  Platform::AnalyticsService::SetProfileFolder(options.profile);
  Platform::AdvertisingService::Use(std::make_unique<Platform::HouseAds>());

  config_ = GameConfig::Load(options.content);
  UseProbes(config_.internetProbes, options.probeUrls);
  engine_.Scenes().SetSceneBuilder(Platform::DataLoader::SceneBuilder());
  engine_.Scenes().SetSceneCatalog(Platform::DataLoader::SceneCatalog());
  const std::string& first = options.scene ? *options.scene : config_.firstScene;
  Platform::Log::Info("Starting ({0}): content {1}, profile {2}, scene {3}", backend_->Name(), options.content.string(),
                      options.profile.string(), first);
  engine_.Scenes().LoadSceneNow(first);
}

GameRun::~GameRun() = default;

void GameRun::Quit() {
  if (!engine_.HasQuit()) engine_.Quit();
  // Requests in flight are cancelled and the worker joined before the save.
  if (auto* web = engine_.FindService<Platform::WebRequests>()) web->Shutdown();
  if (saved_) return;
  saved_ = true;
  Platform::Preferences::Store().Save();
  // Everything saved goes into the main file before the process ends.
  Platform::Preferences::Store().Checkpoint();
}

}  // namespace App
