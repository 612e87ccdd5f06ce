/*
 * Places or removes the single tutorial arrow as a story step. Execute calls Apply, which does the
 * visible work at once, and then starts FrameRoutine, which completes the step a frame later.
 * Apply's result is not passed on, so a missing parent, target or template does not hold up the
 * story.
 */
#include "GameLogic/Tutorial/ActionTutorialArrow.h"

#include <algorithm>
#include <cmath>

#include "GameLogic/NamedObject.h"
#include "GameLogic/NamedObjectRegistry.h"
#include "GameLogic/Tutorial/TutorialLayout.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"

namespace GameLogic {

REGISTER_TYPE(ActionTutorialArrow) {
  type.Field("mode", &ActionTutorialArrow::mode)
      .Field("namedObjectID", &ActionTutorialArrow::namedObjectID)
      .Field("rotation", &ActionTutorialArrow::rotation)
      .Field("flipX", &ActionTutorialArrow::flipX)
      .Field("arrowTemplate", &ActionTutorialArrow::arrowTemplate);
}

void ActionTutorialArrow::Execute() {
  Apply();
  StartCoroutine(FrameRoutine());
}

Platform::Routine ActionTutorialArrow::FrameRoutine() {
  StartExecution();
  co_await Platform::NextFrame();
  CompleteExecution();
}

void ActionTutorialArrow::Apply() {
  Platform::Transform* parent = TutorialLayout::Parent("ActionTutorialArrow");
  if (!parent) return;
  // Done before the mode is looked at: this is all that Hide needs, and Show never adds a second
  // arrow. A Show that fails below has therefore already removed the old one.
  if (Platform::Transform* old = parent->Find(arrowName)) Platform::Destroy(old->gameObject());
  if (mode == Mode::Hide) return;
  NamedObjectRegistry* registry = NamedObjectRegistry::Instance();
  NamedObject* named = registry ? registry->Get(namedObjectID) : nullptr;
  auto box = TutorialLayout::BoxOf(named ? named->gameObject() : nullptr);
  if (!box) {
    Platform::Log::Error("ActionTutorialArrow at {0}: no named object \"{1}\" to point at", gameObject()->Path(),
                         namedObjectID);
    return;
  }
  Platform::GameObject* arrow = Platform::Instantiate(arrowTemplate, parent);
  auto* rect = arrow ? dynamic_cast<Platform::RectTransform*>(arrow->transform()) : nullptr;
  if (!rect) {
    Platform::Log::Error("ActionTutorialArrow at {0}: no arrow template \"{1}\"", gameObject()->Path(), arrowTemplate);
    if (arrow) Platform::Destroy(arrow);
    return;
  }
  // The next step finds the arrow by this name.
  arrow->SetName(arrowName);
  const Platform::Vector2 size = rect->sizeDelta();
  const float radians = rotation * 3.14159265f / 180.0f;
  Platform::Vector2 direction{std::cos(radians), std::sin(radians)};
  if (flipX) direction = direction * -1.0f;
  // The tip stops just short of the target's edge along the arrow's line.
  const float edge = std::fabs(direction.x) * box->size.x / 2 + std::fabs(direction.y) * box->size.y / 2;
  // With a 200 by 100 target, rotation 0 and an arrow 80 wide, edge is 100 and reach 100 + 16 + 40
  // = 156, so the tip stops 16 short of the edge. The cap keeps the arrow near the centre of large
  // targets: 600 wide gives 220, not 300, and the tip lies over the target.
  const float reach = std::min(edge, 220.0f) + 16 + size.x / 2;
  TutorialLayout::Place(*rect, box->center - direction * reach, size);
  rect->SetLocalRotation(rotation);
  if (flipX) {
    // Matches the reversed direction above: at rotation 0 the arrow sits right of the target and
    // points left. The absolute value keeps an already mirrored template from being turned back.
    const Platform::Vector3 s = rect->localScale();
    rect->SetLocalScale({-std::fabs(s.x), s.y, s.z});
  }
}

}  // namespace GameLogic
