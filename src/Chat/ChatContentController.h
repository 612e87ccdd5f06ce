#pragma once
// The messenger panel: it holds the start page, the conversation view
// (scroll view and organizer), the header and the footer. Its animator
// slides the panel in when it is activated and out on "Close", and shows
// and hides the answer buttons ("ButtonChangeOpen", "ButtonChangeClose").
#include <string>

#include "Chat/OrganizerController.h"
#include "Chat/ScrollViewController.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"

namespace Chat {

class ChatContentController : public Platform::Behaviour {
  PLATFORM_OBJECT(ChatContentController, Platform::Behaviour)

 public:
  Platform::Ref<ScrollViewController> scrollView;
  Platform::Ref<OrganizerController> organizer;
  Platform::Ref<Platform::Animator> animator_;

  ScrollViewController* ScrollView() const { return scrollView.get(); }
  OrganizerController* Organizer() const { return organizer.get(); }
  // The panel's animator, looked up on its object on first use.
  Platform::Animator* animator();
  bool IsActive() const { return gameObject()->activeSelf(); }

  // Empty: the start page (the view hidden). Otherwise the conversation
  // shown in place.
  void SetCharacter(const std::string& characterID);
  // Empty: the view slides away to the start page. Otherwise the
  // conversation slides in.
  void ReOpenCharacter(const std::string& characterID);
};

}  // namespace Chat
