/*
 * Builds one icon per call: it copies the template, checks for the component, then runs the icon's
 * own steps in order, trail, start position, flight. The icon removes itself later, so the builder
 * keeps no reference to it.
 */
#include "Economy/FlyingIconBuilder.h"

#include "GameLogic/NamedObjectRegistry.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/UI/Canvas.h"

namespace Economy {

REGISTER_TYPE(FlyingIconBuilder) {
  type.Field("flyingIconTemplate", &FlyingIconBuilder::flyingIconTemplate)
      .Field("flySourceName", &FlyingIconBuilder::flySourceName)
      .Field("flyTarget", &FlyingIconBuilder::flyTarget)
      .Field("flyTime", &FlyingIconBuilder::flyTime)
      .Method("CreateFlyingIcon", &FlyingIconBuilder::CreateFlyingIcon);
}

FlyingIcon* FlyingIconBuilder::CreateFlyingIcon() {
  if (!flyingIconTemplate) {
    Platform::Log::Error("FlyingIconBuilder on {0}: field \"flyingIconTemplate\" names no template",
                         gameObject()->Path());
    return nullptr;
  }
  Platform::Canvas* canvas = gameObject()->GetComponentInParent<Platform::Canvas>();
  Platform::GameObject* copy =
      Platform::Instantiate(*flyingIconTemplate.get(), canvas ? canvas->transform() : transform());
  if (!copy) return nullptr;
  copy->SetActive(true);
  FlyingIcon* icon = copy->GetComponent<FlyingIcon>();
  if (!icon) {
    Platform::Log::Error("FlyingIconBuilder on {0}: template \"{1}\" has no FlyingIcon on its root",
                         gameObject()->Path(), flyingIconTemplate.name());
    // Nothing would ever move or remove a copy without the component, so it is destroyed here.
    Platform::Destroy(copy);
    return nullptr;
  }
  icon->Initialize();
  // Cleared first so that a source from an earlier launch is not reused when there is no registry.
  flySource = nullptr;
  if (GameLogic::NamedObjectRegistry* registry = GameLogic::NamedObjectRegistry::Instance())
    flySource = registry->Get<Platform::RectTransform>(flySourceName);
  if (flySource) icon->SetOver(flySource.get());
  // Must follow SetOver, because FlyTo takes the icon's current position as the start of the
  // curve. Without a source that is where the copy was created.
  icon->FlyTo(flyTarget.get(), flyTime);
  return icon;
}

}  // namespace Economy
