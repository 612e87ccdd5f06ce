/*
 * Fills in the partner's name and picture beside a message. SetCharacterID uses one ID both as the
 * text key for the name and as the key into the messenger's icon pool.
 */
#include "Chat/ChatCharacterMessage.h"

#include "Chat/ChatManeger.h"
#include "Chat/IconPool.h"
#include "Text/GameStrings.h"

namespace Chat {

REGISTER_TYPE(ChatCharacterMessage) {
  type.Field("characterIdText", &ChatCharacterMessage::characterIdText)
      .Field("icon", &ChatCharacterMessage::icon)
      .Method("SetCharacterID", &ChatCharacterMessage::SetCharacterID);
}

void ChatCharacterMessage::SetCharacterID(const std::string& characterID) {
  if (Platform::Text* name = characterIdText.get()) name->SetText(::Text::GameStrings::GetString(characterID));
  if (Platform::Image* picture = icon.get()) {
    ChatManeger* chat = ChatManeger::Of(*this);
    Chat::IconPool* pool = chat ? chat->IconPool() : nullptr;
    // With no messenger or pool an empty sprite is assigned, which also clears a picture set
    // earlier.
    picture->SetSprite(pool ? pool->GetSprite(characterID) : Platform::AssetRef<Platform::Sprite>());
    // Without a sprite an image draws a plain rectangle: no picture at all.
    picture->SetEnabled(static_cast<bool>(picture->sprite()));
  }
}

}  // namespace Chat
