#pragma once
// The in-game messenger, reached as UIManager::ChatManeger(). It sits on an
// object that stays active; its panel (`content`) is switched on and off.
//
// Panel states: closed (inactive) -> opening (0.5 s, input blocked, IsOpen
// false) -> open (IsOpen) -> closing (1 s, input blocked, IsOpen still true)
// -> closed. Reopen, Show and Hide switch the panel without these phases.
#include <string>

#include "Chat/ChatBottomController.h"
#include "Chat/ChatContentController.h"
#include "Chat/ChatTopController.h"
#include "Chat/IconPool.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"

namespace Chat {

class ChatManeger : public Platform::Behaviour {
  PLATFORM_OBJECT(ChatManeger, Platform::Behaviour)

 public:
  static constexpr const char* chatOpenSFX = "chat_panel_fly";
  static constexpr const char* chatCloseSFX = "window_close";
  static constexpr float openTime = 0.5f;
  static constexpr float closeTime = 0.5f;

  enum class Phase { Closed, Opening, Open, Closing };

  Platform::Ref<ChatContentController> content;
  Platform::Ref<ChatTopController> top;
  Platform::Ref<ChatBottomController> bottom;
  Platform::Ref<Chat::IconPool> iconPool;

  ChatContentController* Content() const { return content.get(); }
  ChatTopController* Top() const { return top.get(); }
  ChatBottomController* Bottom() const { return bottom.get(); }
  Chat::IconPool* IconPool() const { return iconPool.get(); }

  bool IsOpen() const { return isOpen_; }
  bool IsPrinting() const { return bottom && bottom->IsPrinting(); }
  // The panel's own active flag.
  bool IsActive() const;
  bool IsActiveCloseButton() const { return top && top->IsActiveCloseButton(); }
  // Where the panel is: closed while inactive, else its routine's phase
  // (open when switched on without one).
  Phase CurrentPhase() const;

  // An empty ID opens the start page.
  void Open(const std::string& characterID);
  // From a start-page row, or with an empty ID back to the start page: no
  // sound, no input block, no overlay trigger.
  void Reopen(const std::string& characterID);
  // Bound to the header's close button; a tap on the footer while the
  // partner is offline does the same. The close button hides.
  void Close();
  void Show();
  void Hide();

  // The messenger a part of it belongs to: the one above it, else the story
  // scene's.
  static ChatManeger* Of(const Platform::Component& part);

 private:
  Platform::Routine OpenRoutine();
  Platform::Routine CloseRoutine();
  Platform::GameObject* Panel() const { return content ? content->gameObject() : nullptr; }

  bool isOpen_ = false;
  Phase phase_ = Phase::Closed;
};

}  // namespace Chat
