#pragma once
// The messenger's header: the partner's picture and name, the close button
// and the next button (back to the start page, shown only in a conversation
// opened from there).
#include <string>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace Chat {

class ChatTopController : public Platform::Behaviour {
  PLATFORM_OBJECT(ChatTopController, Platform::Behaviour)

 public:
  // The header's caption on the start page.
  static constexpr const char* titleKey = "CHAT_TITLE";

  Platform::Ref<Platform::Image> icon;
  Platform::Ref<Platform::Text> characterNameText;
  Platform::Ref<Platform::Button> closeButton;
  Platform::Ref<Platform::Button> nextButton;

  bool IsActiveCloseButton() const;
  Platform::GameObject* CloseButton() const { return closeButton ? closeButton->gameObject() : nullptr; }
  Platform::GameObject* NextButton() const { return nextButton ? nextButton->gameObject() : nullptr; }

  // Empty: the start page; the close button shows. Otherwise the close
  // button hides and the header shows the partner's name and picture.
  void SetCharacter(const std::string& characterID);
  // Switches the close button only.
  void SetActiveMessenger(bool value);

 private:
  // Without a picture the name moves into its place.
  void PlaceName(bool picture);

  bool placed_ = false;
  float nameX_ = 0;
};

}  // namespace Chat
