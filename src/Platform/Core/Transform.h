#pragma once
// Placement of an object in 2D: position (with a z for ordering), rotation
// about z in degrees and scale; local to the parent and in the world. The
// hierarchy itself lives on the GameObject; Transform offers the usual view.
#include <string_view>

#include "Platform/Core/Component.h"
#include "Platform/Core/Math.h"

namespace Platform {

// 2D affine map: [a c tx; b d ty].
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D operator*(const Affine2D& o) const;
  Affine2D Inverse() const;
  static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform : public Component {
  PLATFORM_OBJECT(Transform, Component)

 public:
  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  Affine2D LocalMatrix() const;
  Affine2D LocalToWorld() const;
  Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
  Vector2 InverseTransformPoint(Vector2 world) const { return WorldToLocal().Apply(world); }

  Transform* parent() const;
  // Moves under `parent` (null: a root of the active scene). With
  // worldPositionStays the world placement is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 protected:
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace Platform
