#include "GameLogic/Tutorial/ActionTutorialClickObject.h"

#include "GameLogic/Tutorial/TutorialClickObject.h"
#include "GameLogic/Tutorial/TutorialLayout.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"

namespace GameLogic {

REGISTER_TYPE(ActionTutorialClickObject) {
  type.Field("clickObjectTemplate", &ActionTutorialClickObject::clickObjectTemplate)
      .Field("TargetObject", &ActionTutorialClickObject::targetObject);
}

void ActionTutorialClickObject::Execute() { PlaceOverlay(TargetObject()); }

TutorialClickObject* ActionTutorialClickObject::PlaceOverlay(Platform::GameObject* target) {
  // Without an overlay the waiting step after this one goes on at once: the
  // story is never stuck behind a tutorial that cannot show.
  auto box = TutorialLayout::BoxOf(target);
  if (!box) {
    Platform::Log::Error("ActionTutorialClickObject at {0}: no target object; no overlay placed", gameObject()->Path());
    return nullptr;
  }
  Platform::Transform* parent = TutorialLayout::Parent("ActionTutorialClickObject");
  if (!parent) return nullptr;
  // Unset, the game's own overlay: step templates then need no resource of
  // their own at load time.
  const Platform::Template* source = clickObjectTemplate.get();
  Platform::GameObject* overlay = source                               ? Platform::Instantiate(*source, parent)
                                  : clickObjectTemplate.name().empty() ? Platform::Instantiate(defaultTemplate, parent)
                                                                       : nullptr;
  auto* rect = overlay ? dynamic_cast<Platform::RectTransform*>(overlay->transform()) : nullptr;
  if (!rect) {
    Platform::Log::Error("ActionTutorialClickObject at {0}: no rectangle template in clickObjectTemplate (\"{1}\")",
                         gameObject()->Path(),
                         clickObjectTemplate.name().empty() ? defaultTemplate : clickObjectTemplate.name());
    if (overlay) Platform::Destroy(overlay);
    return nullptr;
  }
  overlay->SetName("TutorialClick_" + target->name());
  TutorialLayout::Place(*rect, box->center, box->size);
  auto* click = overlay->GetComponent<TutorialClickObject>();
  if (!click) click = overlay->AddComponent<TutorialClickObject>();
  click->SetObjectTarget(target);
  return click;
}

}  // namespace GameLogic
