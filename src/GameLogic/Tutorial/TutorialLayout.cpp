/*
 * Finds the parent for the tutorial's pieces, measures a target and places a rectangle by its
 * centre. BoxOf and Place both work in world positions, so a box's centre can be passed on as it
 * is.
 */
#include "GameLogic/Tutorial/TutorialLayout.h"

#include <algorithm>

#include "GameLogic/Tutorial/ScreenManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"

namespace GameLogic {

Platform::Transform* TutorialLayout::Parent(const char* what) {
  ScreenManager* manager = ScreenManager::Instance();
  if (!manager) {
    Platform::Log::Error("{0}: no ScreenManager is loaded to show it under", what);
    return nullptr;
  }
  return manager->transform();
}

std::optional<TutorialLayout::Box> TutorialLayout::BoxOf(const Platform::GameObject* target) {
  if (!target) return std::nullopt;
  if (auto* rect = dynamic_cast<const Platform::RectTransform*>(target->transform())) {
    const auto corners = rect->GetWorldCorners();
    // Takes the upright box round the corners, so a turned target measures larger: a 100 x 100
    // square at 45 degrees gives about 141 x 141.
    Platform::Vector2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Box{(lo + hi) * 0.5f, hi - lo};
  }
  const Platform::Vector3 p = target->transform()->position();
  return Box{{p.x, p.y}, {0, 0}};
}

void TutorialLayout::Place(Platform::RectTransform& rect, Platform::Vector2 center, Platform::Vector2 size) {
  rect.SetAnchorMin({0.5f, 0.5f});
  rect.SetAnchorMax({0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  // With both anchors on one point the parent's size adds nothing, and the size delta is the full
  // size. The position is set after the pivot it refers to, and keeps its depth.
  rect.SetSizeDelta(size);
  const Platform::Vector3 p = rect.position();
  rect.SetPosition({center.x, center.y, p.z});
}

}  // namespace GameLogic
