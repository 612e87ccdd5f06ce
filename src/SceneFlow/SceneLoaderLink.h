#pragma once
// A scene's own handle on the scene loader for its buttons. The loader lives
// in the persistent scene, which a scene file cannot refer to, so buttons
// call these methods and the link forwards them. With a fade time above 0
// the scene fade (FadeManager) fades in first and the switch follows when it
// is opaque; the link takes no second switch while one is on its way.
#include <string>

#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class SceneLoaderLink : public Platform::Behaviour {
  PLATFORM_OBJECT(SceneLoaderLink, Platform::Behaviour)

 public:
  // Seconds of scene fade before the switch; 0 switches at once.
  float fadeTime = 0;

  // SceneLoader.Load(sceneName) ("Life" when empty): remembered as current.
  void Load(const std::string& sceneName);
  void LoadCurrent();
  void LoadMainMenu();
  // SceneLoader.Reload(sceneName); the active scene when empty.
  void Reload(const std::string& sceneName);

 private:
  template <class F>
  void Switch(F&& load);

  bool switching_ = false;
};

}  // namespace SceneFlow
