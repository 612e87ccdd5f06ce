/*
 * Converts between an object's local placement and its place in the world by walking up the parent
 * chain on each call; nothing is cached, so a change to an ancestor shows at once. x and y go
 * through affine matrices, while z, rotation and scale are combined separately. Parent and child
 * lists belong to the GameObject and the Scene, and the hierarchy methods work on those.
 */
#include "Platform/Core/Transform.h"

#include <cmath>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/SceneManager.h"

namespace Platform {

REGISTER_TYPE(Transform) {
  // The accessors call the member functions, so a subclass that overrides localPosition and
  // SetLocalPosition is respected.
  type.Property(
          "localPosition", [](const Transform& t) { return t.localPosition(); },
          [](Transform& t, Vector3 v) { t.SetLocalPosition(v); })
      .Property(
          "localRotation", [](const Transform& t) { return t.localRotation(); },
          [](Transform& t, float v) { t.SetLocalRotation(v); })
      .Property(
          "localScale", [](const Transform& t) { return t.localScale(); },
          [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

// The right-hand map is applied first. A move by (10, 0) times a scale of 2 takes (1, 0) to (12,
// 0).
Affine2D Affine2D::operator*(const Affine2D& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
  float det = a * d - b * c;
  // For a TRS matrix det is the product of the two scales. With a scale of 0 there is no inverse,
  // so only the translation is undone.
  if (std::fabs(det) < 1e-12f) return {1, 0, 0, 1, -tx, -ty};
  float inv = 1.0f / det;
  Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  // The offset is turned and scaled back as well: for scale 2 and tx 10, r.a is 0.5 and r.tx is
  // -5, so 12 maps back to 1.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

// Scales, then rotates, then moves: with scale 2 and 90 degrees, (1, 0) lands at t + (0, 2).
Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
  float rad = degrees * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2D Transform::LocalMatrix() const {
  Vector3 p = localPosition();
  return Affine2D::TRS({p.x, p.y}, localRotation_, {localScale_.x, localScale_.y});
}

Affine2D Transform::LocalToWorld() const {
  Affine2D m = LocalMatrix();
  // Each parent goes on the left, so the innermost matrix acts on a point first.
  for (Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  Vector3 local = localPosition();
  if (!p) return local;
  Vector2 w = p->LocalToWorld().Apply({local.x, local.y});
  float z = local.z;
  // z is a plain sum of local values, untouched by any parent's scale.
  for (Transform* q = p; q; q = q->parent()) z += q->localPosition().z;
  return {w.x, w.y, z};
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  Vector2 local = p->WorldToLocal().Apply({world.x, world.y});
  float z = world.z;
  // Takes off exactly what position() adds, so z survives a round trip.
  for (Transform* q = p; q; q = q->parent()) z -= q->localPosition().z;
  SetLocalPosition({local.x, local.y, z});
}

float Transform::rotation() const {
  float r = localRotation_;
  for (Transform* p = parent(); p; p = p->parent()) r += p->localRotation_;
  // The sum is not wrapped: 200 under 200 reads 400.
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  float parentRotation = parent() ? parent()->rotation() : 0.0f;
  localRotation_ = worldDegrees - parentRotation;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  // A cycle would keep the walks up the parent chain from ending.
  if (newParent && newParent->gameObject()->IsChildOf(self)) {
    Log::Error("SetParent: {0} cannot become a child of its own descendant {1}", self->Path(),
               newParent->gameObject()->Path());
    return;
  }
  // An object with neither parent nor scene is let through even for a null parent, so that it
  // enters a scene.
  if (newParent == parent() && (newParent || self->scene_)) return;
  // World values are read before Reparent, as they depend on the old parent chain.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();
  Scene* scene = nullptr;
  if (!newParent) {
    // A new root stays in the scene it reports; the active scene is only the fallback.
    scene = self->scene();
    if (!scene) scene = SceneManager::Get().GetActiveScene();
  }
  self->Reparent(newParent ? newParent->gameObject() : nullptr, scene, -1);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 3 gives local 2; a parent scale of 0 keeps the world
    // value instead of dividing.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                   div(worldScale.z, parentScale.z)};
  }
}

size_t Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(size_t index) const {
  GameObject* child = gameObject()->GetChild(index);
  return child ? child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = gameObject()->Find(path);
  return found ? found->transform() : nullptr;
}

Transform* Transform::root() const { return gameObject()->root()->transform(); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  return ancestor && gameObject()->IsChildOf(ancestor->gameObject());
}

int Transform::GetSiblingIndex() const {
  GameObject* self = gameObject();
  // Siblings are the parent's children or, for a root, the scene's roots. A detached object has no
  // list and reports 0.
  const auto* list = self->parent_ ? &self->parent_->children_ : (self->scene_ ? &self->scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == self) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject* self = gameObject();
  auto* list = self->parent_ ? &self->parent_->children_ : (self->scene_ ? &self->scene_->roots_ : nullptr);
  if (!list) return;
  int current = GetSiblingIndex();
  int last = static_cast<int>(list->size()) - 1;
  index = index < 0 ? 0 : (index > last ? last : index);
  if (index == current) return;
  // index is the final position, counted after the removal: moving A to 2 in A B C D leaves B C D,
  // then B C A D.
  std::unique_ptr<GameObject> owned = std::move((*list)[static_cast<size_t>(current)]);
  list->erase(list->begin() + current);
  list->insert(list->begin() + index, std::move(owned));
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace Platform
