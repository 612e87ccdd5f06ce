#pragma once
// On the story scene's UI root (the object with the UIManager). Before its
// first frame it makes the scene fade opaque and fades it out over 1.5
// seconds, and closes the top overlay ("TopClose"). Steps that show a
// background or a header wait while the fade is up.
#include "Platform/Core/Behaviour.h"

namespace SceneFlow {

class StartSceneController : public Platform::Behaviour {
  PLATFORM_OBJECT(StartSceneController, Platform::Behaviour)

 public:
  static constexpr float fadeHideTime = 1.5f;

  // The scene fade's object (FadeManager's fade) is active.
  bool IsFadeActive() const;

 protected:
  void Start() override;
};

}  // namespace SceneFlow
