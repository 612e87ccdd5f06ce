#pragma once
// Puts a tutorial overlay (a copy of clickObjectTemplate, with a
// TutorialClickObject) exactly over TargetObject and goes on at once; an
// ActionWaitForTutorialObjectClick after it waits for the tap.
#include "GameLogic/Action.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/AssetRef.h"

namespace GameLogic {

class TutorialClickObject;

class ActionTutorialClickObject : public Action {
  PLATFORM_OBJECT(ActionTutorialClickObject, Action)

 public:
  static constexpr const char* defaultTemplate = "Tutorial/ClickObject";

  // Unset: defaultTemplate.
  Platform::AssetRef<Platform::Template> clickObjectTemplate;
  Platform::Ref<Platform::GameObject> targetObject;

  virtual Platform::GameObject* TargetObject() const { return targetObject.get(); }
  void SetTargetObject(Platform::GameObject* target) { targetObject = target; }

  void Execute() override;

  // The overlay over `target`, under the screen manager; null (reported)
  // without a target, a template or a manager.
  TutorialClickObject* PlaceOverlay(Platform::GameObject* target);
};

}  // namespace GameLogic
