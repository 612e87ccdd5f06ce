/*
 * Moves an icon along a cubic Bezier curve in anchored coordinates. Initialize adds the trail,
 * SetOver can shift the start, and FlyTo then fixes both ends and both handles from the positions
 * at that moment, so a target that moves later is not followed. Update advances the curve each
 * frame; on arrival it tells the target, releases the trail and destroys the object.
 */
#include "Economy/FlyingIcon.h"

#include <algorithm>

#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Time/Time.h"

namespace Economy {

REGISTER_TYPE(FlyingIcon) {
  type.Field("delta0Handle", &FlyingIcon::delta0Handle)
      .Field("delta1Handle", &FlyingIcon::delta1Handle)
      .Field("particleSystemPrefab", &FlyingIcon::particleSystemPrefab)
      .Field("particleSystemParent", &FlyingIcon::particleSystemParent)
      .Field("particleSystemLiveTime", &FlyingIcon::particleSystemLiveTime)
      .Method("Initialize", &FlyingIcon::Initialize)
      .Method("SetOver", &FlyingIcon::SetOver);
}

Platform::Vector2 FlyingIcon::Position() const {
  if (auto* rect = dynamic_cast<Platform::RectTransform*>(transform())) return rect->anchoredPosition();
  Platform::Vector3 p = transform()->localPosition();
  return {p.x, p.y};
}

void FlyingIcon::SetPosition(Platform::Vector2 value) {
  if (auto* rect = dynamic_cast<Platform::RectTransform*>(transform())) {
    rect->SetAnchoredPosition(value);
    return;
  }
  // Without a rect the local position stands in for the anchored one; z is carried over so the
  // depth stays.
  Platform::Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({value.x, value.y, p.z});
}

void FlyingIcon::Initialize() {
  if (!particleSystemPrefab) return;
  Platform::Transform* parent = particleSystemParent ? particleSystemParent.get() : transform();
  currentParticleSystem = Platform::Instantiate(*particleSystemPrefab.get(), parent);
}

Platform::Vector2 FlyingIcon::GetTargetPosition(Platform::RectTransform* rect) const {
  Platform::Transform* parent = transform()->parent();
  if (!rect || !parent) return {};
  // The UI's world space is the reference space, so the screen step of the
  // usual conversion is the identity here.
  Platform::Vector2 world{rect->position().x, rect->position().y};
  Platform::Vector2 local = parent->InverseTransformPoint(world);
  // Anchored positions count from the anchors, local ones from the parent's
  // pivot: take off the difference this icon has now.
  Platform::Vector3 ownLocal = transform()->localPosition();
  Platform::Vector2 ownAnchored = Position();
  // With the icon at local (50, 20) and anchored (10, 5) the difference is (40, 15), so a target
  // at local (100, 60) becomes anchored (60, 45).
  return local - (Platform::Vector2{ownLocal.x, ownLocal.y} - ownAnchored);
}

void FlyingIcon::SetOver(Platform::RectTransform* target) { SetPosition(GetTargetPosition(target)); }

void FlyingIcon::FlyTo(Platform::RectTransform* target, float flightDuration) {
  Platform::Vector2 start = Position();
  Platform::Vector2 end = GetTargetPosition(target);
  x0 = start.x;
  y0 = start.y;
  x1 = end.x;
  y1 = end.y;
  xH0 = x0 + delta0Handle.x;
  yH0 = y0 + delta0Handle.y;
  xH1 = x1 + delta1Handle.x;
  yH1 = y1 + delta1Handle.y;
  time = 0;
  elapsed_ = 0;
  duration = flightDuration;
  isFlying = true;
  messageTarget = nullptr;
  // Only the first matching component that is not being destroyed is told of the arrival. With no
  // target the icon flies to (0, 0) and nothing is told.
  if (target)
    for (const auto& component : target->gameObject()->Components())
      if (dynamic_cast<IFlyingIconTarget*>(component.get()) && !component->IsDestroying()) {
        messageTarget = component.get();
        break;
      }
}

void FlyingIcon::Update() {
  if (!isFlying) return;
  elapsed_ += Platform::Time::deltaTime();
  time = static_cast<float>(elapsed_);
  // The frame that just reaches the duration draws the end point and leaves the icon there;
  // arrival comes with the next one. The tolerance absorbs the error of summing frame times.
  bool arrived = elapsed_ > duration + 1e-6;
  // The clamp stops a long frame from overshooting the end; a duration of zero or less goes
  // straight to it.
  double t = duration > 0 ? std::min(elapsed_ / duration, 1.0) : 1.0;
  double u = 1 - t;
  // The weights of start, first handle, second handle and end add up to 1: at t = 0.5 they are
  // 0.125, 0.375, 0.375 and 0.125.
  double w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
  SetPosition({static_cast<float>(x0 * w0 + xH0 * w1 + xH1 * w2 + x1 * w3),
               static_cast<float>(y0 * w0 + yH0 * w1 + yH1 * w2 + y1 * w3)});
  if (!arrived) return;
  isFlying = false;
  if (auto* target = dynamic_cast<IFlyingIconTarget*>(messageTarget.get())) target->OnFlyingIconFinish(this);
  // The trail may be a child of this icon, so it must leave before the icon is destroyed or it
  // would vanish with it.
  DetachTrail();
  Platform::Destroy(gameObject());
}

void FlyingIcon::DetachTrail() {
  Platform::GameObject* trail = currentParticleSystem.get();
  if (!trail) return;
  // The trail stays where it is so its last particles fade in place.
  trail->transform()->SetParent(nullptr, true);
  Platform::Destroy(trail, particleSystemLiveTime);
  currentParticleSystem = nullptr;
}

}  // namespace Economy
