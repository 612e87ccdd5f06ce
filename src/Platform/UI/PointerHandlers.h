#pragma once
// Pointer events and the interfaces that receive them. A component receives
// an event by implementing the interface; the EventSystem delivers each
// event to the first object at or above the hit object that has an enabled
// handler for it (every such handler on that object gets it).
//
// Handlers get the pointer's data by reference and may change it, as
// drag-and-drop code needs: a begin-drag handler may hand the drag to
// another object (pointerDrag) or cancel it (dragging = false and
// pointerDrag = null); an enter handler may redirect pointerEnter. The data
// is an Object, so it can travel as the argument of a method-name message.
#include <string>
#include <vector>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"
#include "Platform/Reflection/Reflect.h"

namespace Platform {

class Canvas;
class Graphic;

// One graphic under the pointer.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;  // the canvas whose sorting it draws in
  int sortingOrder = 0;
  int depth = 0;  // drawing order within its canvas
  Vector2 screenPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData final : public Object {
  PLATFORM_OBJECT(PointerEventData, Object)

 public:
  const std::string& name() const override;

  int pointerId = 0;
  Vector2 position;  // reference space
  Vector2 pressPosition;
  Vector2 delta;  // movement since the previous event of this pointer
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerEnter;          // the object the pointer is over
  Ref<GameObject> pointerPress;          // the object that took the press
  Ref<GameObject> rawPointerPress;       // the object hit at the press
  Ref<GameObject> pointerDrag;           // the object that takes the drag
  std::vector<Ref<GameObject>> hovered;  // pointerEnter and its ancestors
  int clickCount = 0;
  double clickTime = 0;  // unscaled time of the last press
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  // The object hit by the current raycast, or null.
  GameObject* hitObject() const { return pointerCurrentRaycast.gameObject.get(); }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
// At the press, on the object that would take a drag: may turn the drag
// threshold off (sliders follow the finger at once).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
// Where a drag is released (found from the object under the pointer).
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
// The EventSystem's selection (input fields take text while selected).
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace Platform
