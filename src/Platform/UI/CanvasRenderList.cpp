#include "Platform/UI/CanvasRenderList.h"

#include <algorithm>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectMask2D.h"

namespace Platform {

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
  bool visibleOnly;
  std::vector<CanvasRenderList::Batch> batches;
  std::vector<std::optional<Rect>> screens;  // per batch: the root canvas rect of screen-space UI

  void Walk(GameObject& go, int batch, std::optional<Rect> clip) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    if (Canvas* canvas = go.GetComponent<Canvas>()) {
      if (!canvas->enabled()) return;  // a disabled canvas hides its subtree
      if (batch < 0 || canvas->overrideSorting()) {
        std::optional<Rect> screen;
        if (batch >= 0) {
          screen = screens[static_cast<size_t>(batch)];
        } else {
          canvas->ApplyScreenLayout();
          auto* rt = dynamic_cast<RectTransform*>(canvas->transform());
          if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay && rt) screen = rt->WorldRect();
        }
        batches.push_back({Ref<Canvas>(canvas), canvas->sortingOrder(), {}});
        screens.push_back(screen);
        batch = static_cast<int>(batches.size()) - 1;
      }
    }
    if (batch >= 0) {
      for (RectMask2D* mask : go.GetComponents<RectMask2D>())
        if (mask->enabled()) clip = Intersect(clip, mask->ClipRect());
      for (const auto& component : go.Components()) {
        auto* g = dynamic_cast<Graphic*>(component.get());
        if (!g || !g->isActiveAndEnabled() || g->IsDestroying()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        CanvasRenderList::Batch& b = batches[static_cast<size_t>(batch)];
        CanvasRenderList::Item item{Ref<Graphic>(g), rt->GetWorldCorners(), g->EffectiveColor(), clip,
                                    static_cast<int>(b.items.size())};
        if (visibleOnly) {
          Rect bounds = Rect::Bounds(item.corners);
          const auto& screen = screens[static_cast<size_t>(batch)];
          if (!(item.color.a > 0)) continue;
          if (clip && (!clip->Overlaps(bounds) || clip->width <= 0 || clip->height <= 0)) continue;
          if (screen && !screen->Overlaps(bounds)) continue;
        }
        b.items.push_back(std::move(item));
      }
    }
    for (size_t i = 0; i < go.childCount(); ++i) Walk(*go.Children()[i], batch, clip);
  }
};

}  // namespace

std::vector<CanvasRenderList::Batch> CanvasRenderList::Collect(bool visibleOnly) {
  Walker walker{visibleOnly, {}, {}};
  for (Scene* scene : SceneManager::Get().AllScenes())
    for (GameObject* root : scene->GetRootGameObjects()) walker.Walk(*root, -1, std::nullopt);
  std::stable_sort(walker.batches.begin(), walker.batches.end(),
                   [](const Batch& a, const Batch& b) { return a.sortingOrder < b.sortingOrder; });
  return std::move(walker.batches);
}

}  // namespace Platform
