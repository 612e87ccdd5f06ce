#pragma once
// Makes full-screen screens from the templates "Screen/<name>" under its own
// object (a canvas above the story). The tutorial's overlays, arrow and
// message window are placed under it too.
#include <string>

#include "GameLogic/Tutorial/ScreenBase.h"
#include "Platform/Core/SingletonMono.h"

namespace GameLogic {

class ScreenManager : public Platform::SingletonMono<ScreenManager> {
  PLATFORM_OBJECT(ScreenManager, Platform::SingletonMono<ScreenManager>)

 public:
  static constexpr const char* resourceScreenPath = "Screen/";

  // The copy named screenName, or null (reported) when the template is
  // missing or has no ScreenBase on its root.
  ScreenBase* CreateScreen(const std::string& screenName);
  static ScreenBase* Create(const std::string& screenName);
};

}  // namespace GameLogic
