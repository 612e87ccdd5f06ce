#include "Presentation/FadeManager.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"

namespace Presentation {

namespace {
struct FadeManagerSlot : Platform::EngineService {
  Platform::Ref<FadeManager> instance;
};
}  // namespace

REGISTER_TYPE(FadeManager) { type.Field("fadeController", &FadeManager::fadeController); }

FadeManager* FadeManager::Instance() {
  auto& slot = Platform::Engine::Current().Service<FadeManagerSlot>();
  if (!slot.instance) slot.instance = Platform::FindObjectOfType<FadeManager>();
  return slot.instance.get();
}

Presentation::FadeController* FadeManager::FadeController() {
  FadeManager* manager = Instance();
  return manager ? manager->fadeController.get() : nullptr;
}

void FadeManager::OnDestroy() {
  auto* slot = Platform::Engine::Current().FindService<FadeManagerSlot>();
  if (slot && slot->instance.get() == this) slot->instance = nullptr;
}

}  // namespace Presentation
