/*
 * Maps between world space and reference space through the rectangle the camera sees. ViewRect
 * derives that rectangle from the object's position, the orthographic size and the screen's
 * aspect, and both conversions scale linearly between it and the canvas size.
 */
#include "Platform/Rendering/Camera.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Screen.h"

namespace Platform {

REGISTER_TYPE(Camera) {
  type.Property(
          "orthographicSize", [](const Camera& c) { return c.orthographicSize(); },
          [](Camera& c, float v) { c.SetOrthographicSize(v); })
      .Property(
          "backgroundColor", [](const Camera& c) { return c.backgroundColor(); },
          [](Camera& c, Color v) { c.SetBackgroundColor(v); });
}

Camera* Camera::main() {
  for (Camera* camera : FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled() && !camera->IsDestroying()) return camera;
  return nullptr;
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(size > 0)) {
    Log::Error("Camera on {0}: orthographicSize {1} refused: it must be positive",
               gameObject() ? gameObject()->Path() : std::string("?"), size);
    return;
  }
  orthographicSize_ = size;
}

float Camera::aspect() { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Rect Camera::ViewRect() const {
  Vector2 centre = transform()->position().xy();
  // With size 5 on a 1920 by 1080 screen, h is 10 and w about 17.78. Rotation and scale of the
  // object play no part.
  float h = orthographicSize_ * 2, w = h * aspect();
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

namespace {
// The reference-space size of the screen (the canvas size).
Vector2 ReferenceSize() {
  float s = Canvas::ScreenScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}
}  // namespace

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
  Rect view = ViewRect();
  Vector2 size = ReferenceSize();
  // A point at the view's centre gives half the reference size: 1920 by 1080 at scale factor 2 is
  // 960 by 540, so the result is (480, 270).
  return {(world.x - view.x) / view.width * size.x, (world.y - view.y) / view.height * size.y};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
  Rect view = ViewRect();
  Vector2 size = ReferenceSize();
  return {view.x + screen.x / size.x * view.width, view.y + screen.y / size.y * view.height, 0};
}

}  // namespace Platform
