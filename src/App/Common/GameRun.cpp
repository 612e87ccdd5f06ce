#include "App/Common/GameRun.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Platform/Backend/SystemInfo.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"
#include "Platform/Reflection/JsonText.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Services/AdvertisingService.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Services/CloudFolderGameServices.h"
#include "Platform/Services/GameServices.h"
#include "Platform/Services/HouseAds.h"
#include "Platform/Services/UrlService.h"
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

// The cloud folder: --cloud-folder, else "cloudFolder" in the profile's
// settings.json, else none (not signed in; the web build never has one).
std::filesystem::path CloudFolder(const Options& options) {
  if (options.cloudFolder) return *options.cloudFolder;
#ifdef __EMSCRIPTEN__
  return {};
#else
  const std::filesystem::path file = options.profile / GameRun::kSettingsFile;
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  std::optional<Platform::Json> settings = Platform::JsonText::Parse(text.str(), error);
  if (!settings || !settings->is_object()) {
    Platform::Log::Error("{0}: not a JSON object ({1}); no cloud folder", file.string(), error);
    return {};
  }
  auto folder = settings->find("cloudFolder");
  if (folder == settings->end()) return {};
  if (!folder->is_string() || folder->get<std::string>().empty()) {
    Platform::Log::Error("{0}: cloudFolder must be a folder's path; no cloud folder", file.string());
    return {};
  }
  return folder->get<std::string>();
#endif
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
  Platform::GameServices::Use(std::make_unique<Platform::CloudFolderGameServices>(CloudFolder(options)));
  Platform::AdvertisingService::Use(std::make_unique<Platform::HouseAds>());
  // Headless runs record what they would open: nothing leaves the run.
  if (options.headless)
    Platform::UrlService::UseRecorder();
  else
    Platform::UrlService::Use(std::make_unique<Platform::DesktopUrlOpener>());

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
