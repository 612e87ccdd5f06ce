#pragma once
// The partners' pictures by character ID, set in the scene.
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Reflection/FieldCodec.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Sprite.h"

namespace Chat {

struct ChatCharacterData {
  std::string characterID;
  Platform::AssetRef<Platform::Sprite> icon;

  static void Describe(Platform::RecordBuilder<ChatCharacterData>& b) {
    b.Field("characterID", &ChatCharacterData::characterID).Field("icon", &ChatCharacterData::icon);
  }
};

class IconPool : public Platform::Behaviour {
  PLATFORM_OBJECT(IconPool, Platform::Behaviour)

 public:
  std::vector<ChatCharacterData> dhatCharacterData;

  // The icon of the first entry whose ID equals `characterID` exactly;
  // empty (no picture) for an ID the pool does not have.
  Platform::AssetRef<Platform::Sprite> GetSprite(std::string_view characterID) const;
};

}  // namespace Chat
