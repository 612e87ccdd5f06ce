#pragma once
// The pop-up step that finds its parent by object name: the transform of
// the registered named object `namedObjectPrefabParent` (default
// "ModalMessagePrefabParent"). Otherwise as GameLogic's variant, whose
// fields and behaviour it shares. It lives outside the GameLogic namespace,
// and data files name it "ActionShowModalPrefabMessage".
#include <string>

#include "GameLogic/ActionShowModalPrefabMessage.h"

class ActionShowModalPrefabMessage : public GameLogic::ActionShowModalPrefabMessage {
  PLATFORM_OBJECT(ActionShowModalPrefabMessage, GameLogic::ActionShowModalPrefabMessage)

 public:
  static constexpr const char* registeredName = "ActionShowModalPrefabMessage";

  std::string namedObjectPrefabParent = "ModalMessagePrefabParent";

 protected:
  Platform::Transform* FindParent() const override;
  std::string ParentDescription() const override;
};
