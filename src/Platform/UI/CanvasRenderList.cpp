/*
 * Turns the tracked canvases into sorted batches of graphics. Canvas::OnEnable calls Track, which
 * stores a reference in a service of the current Engine, and both queries prune dead references
 * before they read that list. Collect picks the canvases with no canvas above them, orders them by
 * hierarchy position and lets Walker descend from them, narrowing the clip and opening further
 * batches for overrideSorting. The batches are sorted by sortingOrder last, so a nested batch may
 * end up before or after the one it was found in.
 */
#include "Platform/UI/CanvasRenderList.h"

#include <algorithm>
#include <unordered_set>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectMask2D.h"

namespace Platform {

namespace {

// No first rect means no clip so far, so b is taken whole. Rects that do not meet give a size of
// 0, never a negative one: x 0..10 with x 20..25 gives x0 = 20, x1 = 10 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One depth-first pass that fills batches. The two vectors run in parallel and must be pushed to
// together. Walk hands down the batch as an index because push_back may move the elements, with -1
// for no canvas yet.
struct Walker {
  bool visibleOnly;
  std::vector<CanvasRenderList::Batch> batches;
  std::vector<std::optional<Rect>> screens;  // per batch: the root canvas rect of screen-space UI

  void Walk(GameObject& go, int batch, std::optional<Rect> clip) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    if (Canvas* canvas = go.GetComponent<Canvas>()) {
      if (!canvas->enabled()) return;  // a disabled canvas hides its subtree
      // A nested canvas without overrideSorting opens no batch: its graphics join the enclosing
      // one, and its own sortingOrder is not used.
      if (batch < 0 || canvas->overrideSorting()) {
        std::optional<Rect> screen;
        if (batch >= 0) {
          // A nested batch takes over the screen rect of the batch around it, so its graphics are
          // culled against the root canvas and not against their own canvas.
          screen = screens[static_cast<size_t>(batch)];
        } else {
          // Layout must come before WorldRect and before the corners read below, or both would
          // reflect the previous screen size.
          canvas->ApplyScreenLayout();
          auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
          // For a world-space canvas the rect stays empty, which turns the off-canvas test off.
          if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay && rt) screen = rt->WorldRect();
        }
        batches.push_back({Ref<Canvas>(canvas), canvas->sortingOrder(), {}});
        screens.push_back(screen);
        // batch and clip are passed by value, so changes made here reach this object's graphics
        // and its descendants but not its siblings.
        batch = static_cast<int>(batches.size()) - 1;
      }
    }
    if (batch >= 0) {
      // Masks are applied before the graphics are listed, so a mask also clips the graphics on its
      // own object. Several masks narrow the clip together.
      for (RectMask2D* mask : go.GetComponents<RectMask2D>())
        if (mask->enabled()) clip = Intersect(clip, mask->ClipRect());
      for (const auto& component : go.Components()) {
        auto* g = dynamic_cast<Graphic*>(component.get());
        if (!g || !g->isActiveAndEnabled() || g->IsDestroying()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        CanvasRenderList::Batch& b = batches[static_cast<size_t>(batch)];
        // depth is the number of items listed so far, so graphics culled below leave no gap, and
        // the same graphic can have a lower depth in the visible list than in the full one.
        CanvasRenderList::Item item{Ref<Graphic>(g), rt->GetWorldCorners(), g->EffectiveColor(), clip,
                                    static_cast<int>(b.items.size())};
        if (visibleOnly) {
          Rect bounds = Rect::Bounds(item.corners);
          const auto& screen = screens[static_cast<size_t>(batch)];
          // Written as a negated comparison so that a NaN alpha is dropped too.
          if (!(item.color.a > 0)) continue;
          // The size is tested as well, so that an empty clip made by Intersect hides everything
          // under it, however Overlaps treats a rect of no area.
          if (clip && (!clip->Overlaps(bounds) || clip->width <= 0 || clip->height <= 0)) continue;
          if (screen && !screen->Overlaps(bounds)) continue;
        }
        b.items.push_back(std::move(item));
      }
    }
    // Children come after the object's own graphics and therefore draw over them.
    for (size_t i = 0; i < go.childCount(); ++i) Walk(*go.Children()[i], batch, clip);
  }
};

// Every canvas of the run that has ever been enabled, once each. A canvas
// that is gone reads null and is dropped at the next Collect.
class CanvasList : public EngineService {
 public:
  // The vector is what the queries iterate; the set only answers quickly whether a canvas is
  // already in it. Entries are added to and removed from both together.
  std::vector<Ref<Canvas>> canvases;
  std::unordered_set<Ref<Canvas>> known;
};

// Where an object stands in the walk of every loaded scene (scene, root,
// child index at each level), or nothing when it is in no loaded scene or
// under an object that is being destroyed.
std::optional<std::vector<size_t>> HierarchyPosition(GameObject& go, const std::vector<Scene*>& scenes) {
  // Filled from the object upwards and reversed at the end. The third child of the second root in
  // the first scene gives {0, 1, 2}. Compared as vectors, a parent sorts before its children,
  // because a prefix is the smaller one, which matches the order of the walk.
  std::vector<size_t> position;
  GameObject* top = &go;
  for (GameObject* g = &go; g; g = g->parent()) {
    if (g->IsDestroying()) return std::nullopt;
    top = g;
    if (GameObject* parent = g->parent()) {
      const auto& siblings = parent->Children();
      size_t index = 0;
      while (index < siblings.size() && siblings[index].get() != g) ++index;
      position.push_back(index);
    }
  }
  Scene* scene = top->scene();
  if (!scene) return std::nullopt;
  auto sceneAt = std::find(scenes.begin(), scenes.end(), scene);
  if (sceneAt == scenes.end()) return std::nullopt;
  const std::vector<GameObject*> roots = scene->GetRootGameObjects();
  auto rootAt = std::find(roots.begin(), roots.end(), top);
  if (rootAt == roots.end()) return std::nullopt;
  position.push_back(static_cast<size_t>(rootAt - roots.begin()));
  position.push_back(static_cast<size_t>(sceneAt - scenes.begin()));
  std::reverse(position.begin(), position.end());
  return position;
}

}  // namespace

void CanvasRenderList::Track(Canvas& canvas) {
  CanvasList& list = Engine::Current().Service<CanvasList>();
  Ref<Canvas> ref(&canvas);
  // insert reports false for a canvas already known, so enabling it again adds no second entry.
  if (list.known.insert(ref).second) list.canvases.push_back(ref);
}

namespace {
CanvasList& LiveCanvases() {
  CanvasList& list = Engine::Current().Service<CanvasList>();
  // After this pass the entries left are non-null, and the callers dereference them without a
  // test.
  std::erase_if(list.canvases, [&](const Ref<Canvas>& canvas) {
    if (canvas) return false;
    list.known.erase(canvas);
    return true;
  });
  return list;
}
}  // namespace

std::vector<Canvas*> CanvasRenderList::ActiveCanvases() {
  CanvasList& list = LiveCanvases();
  const std::vector<Scene*> scenes = SceneManager::Get().AllScenes();
  std::vector<std::pair<std::vector<size_t>, Canvas*>> found;
  for (const Ref<Canvas>& canvas : list.canvases) {
    GameObject* go = canvas->gameObject();
    // Only the object's state is checked, so a disabled canvas on an active object is returned
    // too; callers that care must test enabled().
    if (!go || !go->activeInHierarchy()) continue;
    if (auto position = HierarchyPosition(*go, scenes)) found.emplace_back(std::move(*position), canvas.get());
  }
  // Two canvases on one object keep their component order.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> out;
  for (const auto& [position, canvas] : found) out.push_back(canvas);
  return out;
}

std::vector<CanvasRenderList::Batch> CanvasRenderList::Collect(bool visibleOnly) {
  CanvasList& list = LiveCanvases();
  // The walk from the scene roots would start a batch at the first canvas of
  // each branch: those are the canvases with no canvas above them, taken in
  // hierarchy order.
  const std::vector<Scene*> scenes = SceneManager::Get().AllScenes();
  std::vector<std::pair<std::vector<size_t>, GameObject*>> tops;
  for (const Ref<Canvas>& canvas : list.canvases) {
    GameObject* go = canvas->gameObject();
    // Walk looks at the one canvas GetComponent returns, so a second canvas on the same object
    // must not start a walk, or the subtree would be listed twice.
    if (!go || !go->activeInHierarchy() || go->GetComponent<Canvas>() != canvas.get()) continue;
    bool nested = false;
    // Disabled canvases above count as well. The walk then starts at the upper one and stops there
    // at once, which is how a disabled canvas hides the canvases below it.
    for (GameObject* g = go->parent(); g && !nested; g = g->parent()) nested = g->GetComponent<Canvas>() != nullptr;
    if (nested) continue;
    if (auto position = HierarchyPosition(*go, scenes)) tops.emplace_back(std::move(*position), go);
  }
  // An object appears here at most once, so no two positions are equal and a stable sort is not
  // needed.
  std::sort(tops.begin(), tops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Walker walker{visibleOnly, {}, {}};
  for (const auto& [position, go] : tops) walker.Walk(*go, -1, std::nullopt);
  // Stability keeps equal orders in walk order: batches with orders 0, 5, 0 come out as first,
  // third, second.
  std::stable_sort(walker.batches.begin(), walker.batches.end(),
                   [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
  // A member of a local is not moved implicitly on return; without std::move all batches would be
  // copied.
  return std::move(walker.batches);
}

}  // namespace Platform
