/*
 * SetCharacter drives the whole header from one ID: it switches the close button, looks the name
 * up in the game strings with the ID itself as the key, and fetches the picture from the chat's
 * icon pool. PlaceName then moves the name according to whether the picture ended up visible, so
 * it has to run after the picture is switched.
 */
#include "Chat/ChatTopController.h"

#include "Chat/ChatManeger.h"
#include "Chat/IconPool.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Text/GameStrings.h"

namespace Chat {

REGISTER_TYPE(ChatTopController) {
  type.Field("icon", &ChatTopController::icon)
      .Field("characterNameText", &ChatTopController::characterNameText)
      .Field("closeButton", &ChatTopController::closeButton)
      .Field("nextButton", &ChatTopController::nextButton)
      .Method("SetCharacter", &ChatTopController::SetCharacter)
      .Method("SetActiveMessenger", &ChatTopController::SetActiveMessenger);
}

bool ChatTopController::IsActiveCloseButton() const {
  const Platform::GameObject* button = CloseButton();
  // This reads the button's own flag, so it can be true while a parent is hidden.
  return button && button->activeSelf();
}

void ChatTopController::SetCharacter(const std::string& characterID) {
  Platform::Image* picture = icon.get();
  if (characterID.empty()) {
    SetActiveMessenger(true);
    // The start page has no partner: the header names the messenger.
    if (Platform::Text* name = characterNameText.get()) name->SetText(::Text::GameStrings::GetString(titleKey));
    if (picture) picture->gameObject()->SetActive(false);
    PlaceName(false);
    return;
  }
  SetActiveMessenger(false);
  if (Platform::Text* name = characterNameText.get()) name->SetText(::Text::GameStrings::GetString(characterID));
  if (picture) {
    ChatManeger* chat = ChatManeger::Of(*this);
    Chat::IconPool* pool = chat ? chat->IconPool() : nullptr;
    picture->SetSprite(pool ? pool->GetSprite(characterID) : Platform::AssetRef<Platform::Sprite>());
    // A partner with no sprite in the pool, or no pool at all, gets a hidden picture instead of an
    // empty frame.
    picture->gameObject()->SetActive(static_cast<bool>(picture->sprite()));
  }
  PlaceName(picture && picture->gameObject()->activeSelf());
}

void ChatTopController::PlaceName(bool shown) {
  auto* name = characterNameText ? dynamic_cast<Platform::RectTransform*>(characterNameText->transform()) : nullptr;
  auto* picture = icon ? dynamic_cast<Platform::RectTransform*>(icon->transform()) : nullptr;
  if (!name || !picture) return;
  // The name's original x is stored once, before the first move. Read again later, it could be the
  // picture's x, and the name could not return to its place.
  if (!placed_) {
    nameX_ = name->anchoredPosition().x;
    placed_ = true;
  }
  name->SetAnchoredPosition({shown ? nameX_ : picture->anchoredPosition().x, name->anchoredPosition().y});
}

void ChatTopController::SetActiveMessenger(bool value) {
  if (Platform::GameObject* button = CloseButton()) button->SetActive(value);
}

}  // namespace Chat
