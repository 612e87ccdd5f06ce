/*
 * Walks the scenes' object trees and turns visible sprites and particles into draw items sorted
 * back to front. Collect takes the camera's view rectangle, Walk descends from each root and
 * appends entries, and AddParticles expands one particle system into an entry per visible
 * particle. The z value travels beside the item for sorting and is dropped afterwards. Equal
 * entries keep the order of the walk, so the order of appending is part of the result.
 */
#include "Platform/Rendering/WorldRenderList.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/ParticleSystemRenderer.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace Platform {

namespace {

struct Entry {
  WorldRenderList::Item item;
  float z = 0;
};

// Touching edges count as overlap: a span from 0 to 2 meets one from 2 to 3. A box of zero size
// inside the view therefore passes too.
bool Overlaps(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

void AddParticles(ParticleSystemRenderer& r, const Rect& view, std::vector<Entry>& out) {
  const ParticleSystem* system = r.system();
  if (!system || !r.isActiveAndEnabled() || r.IsDestroying() || !system->sprite) return;
  const int layer = r.sortingLayerIndex();
  // All particles of a system share one layer, order and z, so the sort leaves them in the order
  // of particles().
  const float z = r.transform()->position().z;
  for (const ParticleSystem::Particle& p : system->particles()) {
    const Color color = system->ColorOf(p);
    const float half = p.size / 2;
    // A particle's position is its centre and is used as a world position, without the object's
    // transform. Position (5, 3) with size 2 gives a box from (4, 2) to (6, 4).
    const Rect box{p.position.x - half, p.position.y - half, p.size, p.size};
    if (!(color.a > 0) || !Overlaps(box, view)) continue;
    out.push_back({{Ref<Renderer>(&r),
                    system->sprite.get(),
                    {Vector2{box.x, box.y}, Vector2{box.x, box.y + box.height},
                     Vector2{box.x + box.width, box.y + box.height}, Vector2{box.x + box.width, box.y}},
                    color,
                    false,
                    false,
                    layer,
                    r.sortingOrder()},
                   z});
  }
}

void Walk(GameObject& go, const Rect& view, std::vector<Entry>& out) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!go.activeInHierarchy() || go.IsDestroying()) return;
  for (const auto& component : go.Components()) {
    if (auto* p = dynamic_cast<ParticleSystemRenderer*>(component.get())) {
      AddParticles(*p, view, out);
      continue;
    }
    auto* r = dynamic_cast<SpriteRenderer*>(component.get());
    if (!r || !r->isActiveAndEnabled() || r->IsDestroying() || !r->sprite()) continue;
    if (!(r->color().a > 0) || !Overlaps(r->bounds(), view)) continue;
    out.push_back({{Ref<Renderer>(r), r->sprite().get(), r->GetWorldCorners(), r->color(), r->flipX(), r->flipY(),
                    r->sortingLayerIndex(), r->sortingOrder()},
                   r->transform()->position().z});
  }
  // Children come after the object's own components, so on a full tie a child is drawn over its
  // parent.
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
  // The sort must be stable, since ties rely on the walk order. Layer 0 with order 5 still goes
  // before layer 1 with order 0; with both equal, z 10 goes before z 2.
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
