/*
 * Instantiates a screen template as a child of the manager and hands back the ScreenBase on its
 * root. The static Create serves callers that hold no manager. A failure is logged and returned as
 * null, so callers must be able to go on without a screen.
 */
#include "GameLogic/Tutorial/ScreenManager.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"

namespace GameLogic {

REGISTER_TYPE(ScreenManager) {}

ScreenBase* ScreenManager::CreateScreen(const std::string& screenName) {
  Platform::GameObject* copy = Platform::Instantiate(resourceScreenPath + screenName, transform());
  if (!copy) {
    Platform::Log::Error("ScreenManager: no screen template {0}{1}", resourceScreenPath, screenName);
    return nullptr;
  }
  copy->SetName(screenName);
  auto* screen = copy->GetComponent<ScreenBase>();
  if (!screen) {
    Platform::Log::Error("ScreenManager: the screen template {0}{1} has no ScreenBase on its root; removed",
                         resourceScreenPath, screenName);
    // The caller gets null here and could not remove the copy itself; screen is already null for
    // the return below.
    Platform::Destroy(copy);
  }
  return screen;
}

ScreenBase* ScreenManager::Create(const std::string& screenName) {
  ScreenManager* manager = Instance();
  if (!manager) {
    Platform::Log::Error("ScreenManager: no screen manager is loaded for the screen {0}", screenName);
    return nullptr;
  }
  return manager->CreateScreen(screenName);
}

}  // namespace GameLogic
