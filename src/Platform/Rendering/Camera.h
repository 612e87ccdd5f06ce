#pragma once
// The orthographic camera that shows the world (sprite renderers). It looks
// along +z from its object's position; orthographicSize is half the height
// of the view in world units, and the view has the screen's aspect ratio.
// The UI draws over what it shows.
//
// Screen points here are in reference space (see Canvas.h), where pointer
// events live: the view's bottom-left corner is (0, 0) and its top-right is
// the canvas size. So a pointer position converts to the world directly.
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"

namespace Platform {

class Camera : public Behaviour {
  PLATFORM_OBJECT(Camera, Behaviour)

 public:
  static constexpr float kDefaultOrthographicSize = 5;
  static constexpr Color kDefaultBackground{0.192f, 0.302f, 0.475f, 1};

  // The first active and enabled camera of the loaded scenes, or null.
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  // Must be positive; anything else is refused with an error.
  void SetOrthographicSize(float size);
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  // Width over height of the view (the screen's).
  static float aspect();
  // The world rectangle in view.
  Rect ViewRect() const;
  // World point to reference space and back (the result's z is 0).
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector2 screen) const;

 private:
  float orthographicSize_ = kDefaultOrthographicSize;
  Color backgroundColor_ = kDefaultBackground;
};

}  // namespace Platform
