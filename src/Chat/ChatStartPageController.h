#pragma once
// The messenger's start page. Each time it is shown it fills its rows (its
// direct children with a ChatStartPageElementController) from the history:
// a row whose partner has history shows the first line of that chat's
// newest entry; the other rows are hidden.
#include "Platform/Core/Behaviour.h"

namespace Chat {

class ChatStartPageController : public Platform::Behaviour {
  PLATFORM_OBJECT(ChatStartPageController, Platform::Behaviour)

 public:
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace Chat
