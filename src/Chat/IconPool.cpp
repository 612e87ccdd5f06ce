/*
 * Finds a partner's picture by scanning the scene's list in order, so an earlier duplicate hides
 * the later ones.
 */
#include "Chat/IconPool.h"

namespace Chat {

REGISTER_TYPE(IconPool) { type.Field("dhatCharacterData", &IconPool::dhatCharacterData); }

Platform::AssetRef<Platform::Sprite> IconPool::GetSprite(std::string_view characterID) const {
  for (const ChatCharacterData& entry : dhatCharacterData)
    if (entry.characterID == characterID) return entry.icon;
  return {};
}

}  // namespace Chat
