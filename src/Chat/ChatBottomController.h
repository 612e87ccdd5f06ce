#pragma once
// The messenger's footer: the typing indicator, the notices (no messages,
// partner offline), the answer buttons, and the printing of a partner's
// message group line by line. Its own image takes taps only while the
// offline notice shows; such a tap closes the messenger.
#include <string>
#include <vector>

#include "Persistence/ChatData.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/Text.h"

namespace Chat {

class ChatBottomController : public Platform::Behaviour, public Platform::IPointerClickHandler {
  PLATFORM_OBJECT(ChatBottomController, Platform::Behaviour)

 public:
  // Every further line of a group waits this long; a line whose text is
  // longer than this many tenths of a second shows the typing indicator for
  // the rest of 0.1 s per UTF-16 unit.
  static constexpr float printDelay = 1.4f;
  static constexpr float secondsPerCharacter = 0.1f;
  static constexpr float buttonBlockTime = 0.5f;

  Platform::Ref<Platform::Text> printingText;
  Platform::Ref<Platform::Text> noMessagesText;
  Platform::Ref<Platform::Text> subscriberOfflineText;
  std::vector<Platform::Ref<Platform::Button>> changeButtons;

  Platform::Text* NoMessagesText() const { return noMessagesText.get(); }
  Platform::Text* SubscriberOfflineText() const { return subscriberOfflineText.get(); }
  // The answer step attaches here; OnClickChangeButton raises it.
  Platform::Event<int>& ClickChangeButton() { return clickChangeButton_; }
  bool IsPrinting() const { return isPrinting_; }

  // Prints lines 1 onward (line 0 is shown already), each after
  // max(1.4, 0.1 x its length) seconds. IsPrinting from this call until the
  // last line is in, or until the footer is hidden (the group is whole in
  // the history and the next replay shows it).
  void PrintMessageList(Persistence::ChatData chatData);
  void SetChangeButtonsText(int index, const std::string& text);
  void HideChangeButtons();
  // 0.5 s input block, the panel trigger "ButtonChangeOpen".
  void ButtonChangeOpen();
  // The trigger "ButtonChangeClose" at once, the buttons hidden after a
  // 0.5 s input block.
  void ButtonChangeClose();
  void OnClickChangeButton(int index);
  void SubscriberOfflineTextSetActive(bool value);
  bool IsSubscriberOffline() const;

  void OnPointerClick(Platform::PointerEventData& data) override;

  // The typing pause before a line of `text` after the first.
  static float PrintDelay(const std::string& text);

 protected:
  void OnDisable() override;

 private:
  Platform::Routine PrintRoutine(Persistence::ChatData chatData);
  Platform::Routine BlockRoutine(bool hideButtons);
  void SetPanelTrigger(const char* trigger);
  void SetPrintingIndicator(bool value);

  Platform::Event<int> clickChangeButton_;
  bool isPrinting_ = false;
};

}  // namespace Chat
