#include "Platform/Rendering/WorldRenderList.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace Platform {

namespace {

struct Entry {
  WorldRenderList::Item item;
  float z = 0;
};

bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

void Walk(GameObject& go, const Rect& view, std::vector<Entry>& out) {
  if (!go.activeInHierarchy() || go.IsDestroying()) return;
  for (const auto& component : go.Components()) {
    auto* r = dynamic_cast<SpriteRenderer*>(component.get());
    if (!r || !r->isActiveAndEnabled() || r->IsDestroying() || !r->sprite()) continue;
    if (!(r->color().a > 0) || !Overlaps(r->bounds(), view)) continue;
    out.push_back({{Ref<SpriteRenderer>(r), r->GetWorldCorners(), r->color(), r->sortingLayerIndex(), r->sortingOrder()},
                   r->transform()->position().z});
  }
  for (size_t i = 0; i < go.childCount(); ++i) Walk(*go.Children()[i], view, out);
}

}  // namespace

std::vector<WorldRenderList::Item> WorldRenderList::Collect(const Camera* camera) {
  std::vector<Item> items;
  if (!camera) return items;
  const Rect view = camera->ViewRect();
  std::vector<Entry> entries;
  for (Scene* scene : SceneManager::Get().AllScenes())
    for (GameObject* root : scene->GetRootGameObjects()) Walk(*root, view, entries);
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.item.layer != b.item.layer) return a.item.layer < b.item.layer;
    if (a.item.order != b.item.order) return a.item.order < b.item.order;
    return a.z > b.z;
  });
  items.reserve(entries.size());
  for (auto& e : entries) items.push_back(std::move(e.item));
  return items;
}

}  // namespace Platform
