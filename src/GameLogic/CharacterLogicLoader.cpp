#include "GameLogic/CharacterLogicLoader.h"

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"

namespace GameLogic {

REGISTER_TYPE(CharacterLogicLoader) {}

std::string CharacterLogicLoader::TemplateName(const std::string& characterName) {
  return Platform::Format(messagePrefabTemplate, characterName);
}

void CharacterLogicLoader::Awake() {
  if (gameObject()->childCount() > 0) return;
  const std::string name = TemplateName(Persistence::SaveManager::GetMainCharacterName());
  // A missing or broken story must not take the scene down: the scene stays
  // without a story and the log says which one was asked for.
  if (!Platform::Instantiate(name, transform()))
    Platform::Log::Error("CharacterLogicLoader at {0}: the story template {1} could not be loaded",
                         gameObject()->Path(), name);
}

}  // namespace GameLogic
