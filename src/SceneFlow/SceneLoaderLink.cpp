/*
 * Forwards button calls to SceneLoader's static methods, each wrapped in a lambda that Switch runs
 * at once or hands to the scene fade as its completion callback. Names are captured by value
 * because the lambda may run after the call has returned.
 */
#include "SceneFlow/SceneLoaderLink.h"

#include <functional>

#include "Platform/Core/Ref.h"
#include "Presentation/FadeController.h"
#include "Presentation/FadeManager.h"
#include "SceneFlow/SceneLoader.h"

namespace SceneFlow {

REGISTER_TYPE(SceneLoaderLink) {
  type.Field("fadeTime", &SceneLoaderLink::fadeTime)
      .Method("Load", &SceneLoaderLink::Load)
      .Method("LoadCurrent", &SceneLoaderLink::LoadCurrent)
      .Method("LoadMainMenu", &SceneLoaderLink::LoadMainMenu)
      .Method("Reload", &SceneLoaderLink::Reload);
}

template <class F>
void SceneLoaderLink::Switch(F&& load) {
  if (switching_) return;
  Presentation::FadeController* fade = fadeTime > 0 ? Presentation::FadeManager::FadeController() : nullptr;
  if (!fade) {
    load();
    return;
  }
  // Blocks further requests until the fade's callback runs; the direct path above never sets it.
  switching_ = true;
  Platform::Ref<SceneLoaderLink> self(this);
  std::function<void()> then = std::forward<F>(load);
  fade->FadeShow(fadeTime, [self, then] {
    if (!self) return;
    // Cleared before the load, so that the link takes calls again when there is no loader and
    // nothing is loaded.
    self->switching_ = false;
    then();
  });
}

void SceneLoaderLink::Load(const std::string& sceneName) {
  Switch([sceneName] { SceneLoader::Load(sceneName.empty() ? std::string(SceneLoader::defaultScene) : sceneName); });
}

void SceneLoaderLink::LoadCurrent() {
  Switch([] { SceneLoader::LoadCurrent(); });
}

void SceneLoaderLink::LoadMainMenu() {
  Switch([] { SceneLoader::LoadMainMenu(); });
}

void SceneLoaderLink::Reload(const std::string& sceneName) {
  Switch([sceneName] {
    if (sceneName.empty())
      SceneLoader::Reload();
    else
      SceneLoader::Reload(sceneName);
  });
}

}  // namespace SceneFlow
