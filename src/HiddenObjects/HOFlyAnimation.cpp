/*
 * Moves a found item to its place in the list with coroutines that start a changer and then wait
 * out the changer's duration, because the changers run on their own and are not awaited. The
 * target is read once as a world point when the message arrives, so a line that moves later is not
 * followed. Flights and particles share no pointers; they meet through messages on the item's
 * object, where PlayFlyAnimation starts them and OnFlyFinished closes them. The finish has to come
 * last in a flight, since HOObject answers it by deactivating the item.
 */
#include "HiddenObjects/HOFlyAnimation.h"

#include "ObjectsExtensionMethods/ObjectsExtensionMethodsClass.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Core/Random.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Rendering/SpriteRenderer.h"

namespace HiddenObjects {

using ObjectsExtensionMethods::ObjectsExtensionMethodsClass;
using ObjectsExtensionMethods::TransformExtensionsClass;
using Platform::Vector2;

REGISTER_TYPE(HOFlyAnimation) { type.Method("PlayFlyAnimation", &HOFlyAnimation::PlayFlyAnimation); }

REGISTER_TYPE(HOFlyClassicHOHPAnimation) {
  type.Field("finaleScale", &HOFlyClassicHOHPAnimation::finaleScale)
      .Field("disappearTime", &HOFlyClassicHOHPAnimation::disappearTime);
}

REGISTER_TYPE(HOFlyCollectedItemAnimation) {
  type.Field("targetScale", &HOFlyCollectedItemAnimation::targetScale)
      .Field("setParentToNull", &HOFlyCollectedItemAnimation::setParentToNull)
      .Field("sortingLayer", &HOFlyCollectedItemAnimation::sortingLayer)
      .Field("sortingOrder", &HOFlyCollectedItemAnimation::sortingOrder)
      .Field("sourceDelta", &HOFlyCollectedItemAnimation::sourceDelta)
      .Field("targetDelta", &HOFlyCollectedItemAnimation::targetDelta)
      .Field("fadeoutTime", &HOFlyCollectedItemAnimation::fadeoutTime);
}

REGISTER_TYPE(HOFlyToImageAnimationNoScale) {
  type.Field("useWorldSpace", &HOFlyToImageAnimationNoScale::useWorldSpace);
}

REGISTER_TYPE(HOFlyToTargetAnimation) {
  type.Field("flyTarget", &HOFlyToTargetAnimation::flyTarget)
      .Field("targetDelta", &HOFlyToTargetAnimation::targetDelta)
      .Field("targetScale", &HOFlyToTargetAnimation::targetScale)
      .Field("flyUp3Times", &HOFlyToTargetAnimation::flyUp3Times)
      .Method("PlayFlyAnimation", &HOFlyToTargetAnimation::PlayFlyAnimation);
}

REGISTER_TYPE(HOFlyAnimationSound) { type.Method("PlayFlyAnimation", &HOFlyAnimationSound::PlayFlyAnimation); }

REGISTER_TYPE(HOObjectParticles) {
  type.Field("particlesPrefab", &HOObjectParticles::particlesPrefab)
      .Field("emissionDelay", &HOObjectParticles::emissionDelay)
      .Field("destroyDelay", &HOObjectParticles::destroyDelay)
      .Field("InstantiatedPrefab", &HOObjectParticles::InstantiatedPrefab)
      .Method("PlayFlyAnimation", &HOObjectParticles::PlayFlyAnimation)
      .Method("OnFlyFinished", &HOObjectParticles::OnFlyFinished);
}

namespace {

Vector2 WorldXY(const Platform::Transform* t) {
  Platform::Vector3 p = t->position();
  return {p.x, p.y};
}

// A free function because HOFlyToTargetAnimation does not derive from HOFlyAnimation yet must end
// with the same message. DontRequireReceiver lets a flight run on an object that has no handler
// for it.
void SendFinishFrom(Platform::Component& sender) {
  sender.gameObject()->SendMessage(HOFlyAnimation::flyFinishedMessage, Platform::Ref<Platform::Object>(&sender),
                                   Platform::SendMessageOptions::DontRequireReceiver);
}

// An empty layer name leaves the layers as they are. The order is added, not set, so parts at 1
// and 3 go to 10001 and 10003 and keep their order among themselves.
void ToPanel(Platform::GameObject* item, const std::string& layer, int order) {
  if (!layer.empty()) ObjectsExtensionMethodsClass::SetChildrenSortingLayerName(item, layer);
  ObjectsExtensionMethodsClass::AddToChildrenSortingOrder(item, order);
}

}  // namespace

// With a range of 2.5 * 100 this gives -250 to 250 reference pixels.
float HOFlyAnimation::RandomUnit() { return Platform::Random::Get().Range(-handleRange, handleRange); }

Vector2 HOFlyAnimation::RandomHandle() {
  float x = RandomUnit();
  float y = RandomUnit();
  return {x, y};
}

void HOFlyAnimation::SendFinish() { SendFinishFrom(*this); }

Platform::Routine HOFlyAnimation::Pulse(Platform::Component* item) {
  for (int i = 0; i < 2; ++i) {
    TransformExtensionsClass::ScaleTo(item, {1.5f, 1.5f}, pulseTime);
    co_await Platform::WaitForSeconds(pulseTime);
    TransformExtensionsClass::ScaleTo(item, {1, 1}, pulseTime);
    co_await Platform::WaitForSeconds(pulseTime);
  }
}

// A null target starts no routine and sends no finish, so the caller has to pass a live transform.
void HOFlyAnimation::PlayFlyAnimation(Platform::Transform* target) {
  if (!target) return;
  StartCoroutine(PlayFlyAnimationCoroutine(WorldXY(target)));
}

// No finish is sent here; a variant has to send its own, or the item stays active and marked as
// flying.
Platform::Routine HOFlyAnimation::PlayFlyAnimationCoroutine(Vector2 /*target*/) { co_await Platform::NextFrame(); }

// With the defaults the finish comes about 2 s after the first frame: 1 s of pulses, 0.7 s of
// flight and 0.3 s of fade.
Platform::Routine HOFlyClassicHOHPAnimation::PlayFlyAnimationCoroutine(Vector2 target) {
  co_await Platform::NextFrame();
  ToPanel(gameObject(), panelLayer, panelOrder);
  co_await StartCoroutine(Pulse(this));
  // Drawn in separate declarators so that the order of the draws is fixed; as separate arguments
  // of the call below it would be unspecified.
  float u1 = RandomUnit(), u2 = RandomUnit(), u3 = RandomUnit();
  TransformExtensionsClass::BezierMoveTo(this, target.x, target.y, flyTime, {u1, u2}, {u3, endHandleY}, true);
  TransformExtensionsClass::ScaleTo(this, finaleScale, flyTime);
  co_await Platform::WaitForSeconds(flyTime);
  // At zero or below the fade is skipped and the finish follows the flight at once.
  if (disappearTime > 0) {
    TransformExtensionsClass::ChangeOpacityTo(gameObject(), 0, disappearTime);
    co_await Platform::WaitForSeconds(disappearTime);
  }
  SendFinish();
}

// Does not pulse and takes both curve handles from fields instead of drawing them, so the curve is
// the same on each flight. The defaults give 0.7 s of flight and 0.3 s of fade.
Platform::Routine HOFlyCollectedItemAnimation::PlayFlyAnimationCoroutine(Vector2 target) {
  co_await Platform::NextFrame();
  // Detached with its world position kept, so the item does not jump. HOIndicator holds its own
  // list of items and does not lose it by this.
  if (setParentToNull) transform()->SetParent(nullptr, true);
  if (!sortingLayer.empty()) ObjectsExtensionMethodsClass::SetChildrenSortingLayerName(gameObject(), sortingLayer);
  ObjectsExtensionMethodsClass::AddToChildrenSortingOrder(gameObject(), sortingOrder);
  TransformExtensionsClass::BezierMoveTo(this, target.x, target.y, flyTime, sourceDelta, targetDelta, true);
  TransformExtensionsClass::ScaleTo(this, targetScale, flyTime);
  co_await Platform::WaitForSeconds(flyTime);
  if (fadeoutTime > 0) {
    TransformExtensionsClass::ChangeOpacityTo(gameObject(), 0, fadeoutTime);
    co_await Platform::WaitForSeconds(fadeoutTime);
  }
  SendFinish();
}

Platform::Routine HOFlyToImageAnimationNoScale::PlayFlyAnimationCoroutine(Vector2 target) {
  // Sets layer and order on this object's own renderer outright, unlike ToPanel, which adds to the
  // order of the children too.
  if (auto* renderer = GetComponent<Platform::SpriteRenderer>()) {
    renderer->SetSortingLayerName(panelLayer);
    renderer->SetSortingOrder(panelOrder);
  }
  Vector2 point = target;
  // A local move needs the target in the parent's space: under an unscaled, unrotated parent at
  // (100, 50), the world point (300, 250) becomes (200, 200). Without a parent local and world
  // space are the same, so the point stands. The last argument of BezierMoveTo must name the same
  // space as the point.
  if (!useWorldSpace)
    if (Platform::Transform* parent = transform()->parent()) point = parent->InverseTransformPoint(target);
  float u1 = RandomUnit(), u2 = RandomUnit(), u3 = RandomUnit();
  TransformExtensionsClass::BezierMoveTo(this, point.x, point.y, flyTime, {u1, u2}, {u3, endHandleY}, useWorldSpace);
  co_await Platform::WaitForSeconds(flyTime);
  SendFinish();
}

void HOFlyToTargetAnimation::PlayFlyAnimation() {
  Platform::Transform* target = flyTarget.get();
  if (!target) {
    Platform::Log::Error("HOFlyToTargetAnimation at {0}: no flyTarget; the item finishes where it is",
                         gameObject()->Path());
    // The finish is sent even without a flight, so that the item is still taken away and its line
    // moves on.
    SendFinishFrom(*this);
    return;
  }
  StartCoroutine(PlayFlyAnimationCoroutine(WorldXY(target)));
}

Platform::Routine HOFlyToTargetAnimation::PlayFlyAnimationCoroutine(Vector2 target) {
  co_await Platform::NextFrame();
  // Read again because the target may have gone during the frame waited above; the flight then
  // goes to the point taken at the start.
  if (Platform::Transform* parent = flyTarget.get()) transform()->SetParent(parent, true);
  // The flag runs the shared Pulse, which makes two pulses and delays the flight by 1 s.
  if (flyUp3Times) co_await StartCoroutine(HOFlyAnimation::Pulse(this));
  float u1 = HOFlyAnimation::RandomUnit(), u2 = HOFlyAnimation::RandomUnit();
  TransformExtensionsClass::BezierMoveTo(this, target.x, target.y, HOFlyAnimation::flyTime, {u1, u2}, targetDelta,
                                         true);
  TransformExtensionsClass::ScaleTo(this, targetScale, HOFlyAnimation::flyTime);
  co_await Platform::WaitForSeconds(HOFlyAnimation::flyTime);
  SendFinishFrom(*this);
}

void HOObjectParticles::PlayFlyAnimation() { StartCoroutine(Emit()); }

// The delay runs from the same message as the flight. If the item goes inactive before it is over,
// the routine is cut off and no copy is made.
Platform::Routine HOObjectParticles::Emit() {
  co_await Platform::WaitForSeconds(emissionDelay);
  if (!particlesPrefab) co_return;
  Platform::GameObject* copy = Platform::Instantiate(*particlesPrefab.get(), transform());
  if (!copy) co_return;
  // Puts the copy on the item's origin, whatever offset and rotation the prefab carries.
  copy->transform()->SetLocalPosition({0, 0, 0});
  copy->transform()->SetLocalRotation(0);
  InstantiatedPrefab = copy;
}

void HOObjectParticles::OnFlyFinished() {
  Platform::GameObject* copy = InstantiatedPrefab.get();
  if (!copy) return;
  // Detached because the item is deactivated on the same message, and a child would vanish with
  // it.
  copy->transform()->SetParent(nullptr, false);
  Platform::Destroy(copy, destroyDelay);
  // Cleared so that a further finish, sent by another fly component on the item, returns early.
  InstantiatedPrefab = nullptr;
}

}  // namespace HiddenObjects
