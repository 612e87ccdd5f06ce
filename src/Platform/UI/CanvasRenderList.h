#pragma once
// What the UI draws this frame: per canvas, back to front (sorting order,
// then hierarchy order), the graphics in drawing order (depth first through
// the canvas's subtree) with their world corners and effective colour. The
// renderer draws it; raycasts and automation read it.
//
// A graphic is listed when it and its object are active and enabled under
// an enabled canvas. The visible list also drops graphics with effective
// alpha 0, graphics clipped away by a RectMask2D, and those of screen-space
// canvases lying wholly off the canvas.
#include <array>
#include <optional>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"

namespace Platform {

class Canvas;
class Graphic;

class CanvasRenderList {
 public:
  struct Item {
    Ref<Graphic> graphic;
    std::array<Vector2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    Color color;                     // colour x tint, effective alpha
    std::optional<Rect> clip;        // world-space clip of enclosing masks
    int depth = 0;                   // index in its canvas's drawing order
  };
  struct Batch {
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    std::vector<Item> items;
  };

  // Lays out the root canvases first, so the corners are current. Walks
  // only the subtrees of the canvases, so objects outside every canvas (a
  // whole story of steps) cost nothing.
  static std::vector<Batch> Collect(bool visibleOnly);

  // Canvases enter the run's list of canvases when first enabled (Canvas
  // does this); Collect starts from that list.
  static void Track(Canvas& canvas);
  // The canvases on active objects of the loaded scenes, in hierarchy order.
  static std::vector<Canvas*> ActiveCanvases();
};

}  // namespace Platform
