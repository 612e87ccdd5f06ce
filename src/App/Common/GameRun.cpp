#include "App/Common/GameRun.h"

#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/UI/Screen.h"

namespace App {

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

  config_ = GameConfig::Load(options.content);
  engine_.Scenes().SetSceneBuilder(Platform::DataLoader::SceneBuilder());
  engine_.Scenes().SetSceneCatalog(Platform::DataLoader::SceneCatalog());
  const std::string& first = options.scene ? *options.scene : config_.firstScene;
  Platform::Log::Info("Starting ({0}): content {1}, profile {2}, scene {3}", backend_->Name(),
                      options.content.string(), options.profile.string(), first);
  engine_.Scenes().LoadSceneNow(first);
}

GameRun::~GameRun() = default;

void GameRun::Quit() {
  if (!engine_.HasQuit()) engine_.Quit();
  if (saved_) return;
  saved_ = true;
  Platform::Preferences::Store().Save();
  // Everything saved goes into the main file before the process ends.
  Platform::Preferences::Store().Checkpoint();
}

}  // namespace App
