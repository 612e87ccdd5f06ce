#pragma once
// Shows a modal pop-up made from the template "ModalMessages/<prefabName>"
// under the UI's modal parent (UIManager::ModalMessagePrefabParent) and
// holds the story until the pop-up is gone (tapped, closed, destroyed).
//
// Data files name this class "GameLogic.ActionShowModalPrefabMessage": the
// plain name belongs to the variant that finds its parent by object name
// (GameLogic/Global/ActionShowModalPrefabMessage.h).
//
// A missing template, a template whose root has no ModalPrefabMessage, or
// no parent: the step reports it and finishes, so the story goes on.
#include <string>

#include "GameLogic/Action.h"
#include "GameLogic/ModalPrefabMessage.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Platform/Routines/Routine.h"

namespace GameLogic {

class ActionShowModalPrefabMessage : public Action {
  PLATFORM_OBJECT(ActionShowModalPrefabMessage, Action)

 public:
  static constexpr const char* registeredName = "GameLogic.ActionShowModalPrefabMessage";
  static constexpr const char* prefabTemplate = "ModalMessages/{0}";

  std::string prefabName;
  // The pop-up while it is shown.
  Platform::Ref<ModalPrefabMessage> message;

  void Execute() override;

 protected:
  // Where the pop-up goes; null when there is no such place.
  virtual Platform::Transform* FindParent() const;
  // What the error names when FindParent finds nothing.
  virtual std::string ParentDescription() const;

 private:
  Platform::Routine ShowRoutine();
  // The copy's message component; null (reported) when it cannot be made.
  ModalPrefabMessage* CreateMessage(Platform::Transform& parent);
};

}  // namespace GameLogic
