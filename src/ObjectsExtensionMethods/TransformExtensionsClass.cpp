/*
 * Starts timed changes of position, scale, rotation, opacity and volume. Each call picks a changer
 * component on the target's object, fills in its start, end and time, and launches it; the
 * changer's own Update then does the work. The relative and "from current" variants work out their
 * values and pass them to the absolute ones. Fields are always filled before Launch, because a
 * changer may derive its own state from them there.
 */
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"

#include "ObjectsExtensionMethods/AudioSourceVolumeChanger.h"
#include "ObjectsExtensionMethods/BezierMover.h"
#include "ObjectsExtensionMethods/BranchExtensionMethods.h"
#include "ObjectsExtensionMethods/Mover.h"
#include "ObjectsExtensionMethods/OpacityChanger.h"
#include "ObjectsExtensionMethods/Rotator.h"
#include "ObjectsExtensionMethods/Scaler.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Transform.h"

namespace ObjectsExtensionMethods {

namespace {

// Reusing the component makes a new call take over the running change instead of adding a second
// changer that writes the same property.
template <class T>
T* FindOrAdd(Platform::GameObject& go) {
  if (T* found = go.GetComponent<T>()) return found;
  return go.AddComponent<T>();
}

// Must read the same space that Mover::Update writes, or the move would start with a jump. The z
// coordinate is dropped.
Platform::Vector2 CurrentPosition(const Platform::Transform& t, bool worldSpace) {
  return Platform::Vector2(worldSpace ? t.position() : t.localPosition());
}

// Shared by MoveTo and BezierMoveTo, which differ only in the component they pass and the handles
// set beforehand.
void Start(Mover& mover, const Platform::Transform& t, float X, float Y, float time, bool worldSpace) {
  mover.startValue = CurrentPosition(t, worldSpace);
  mover.finalValue = {X, Y};
  mover.requiredTime = time;
  mover.worldSpace = worldSpace;
  mover.Launch();
}

}  // namespace

Changer* TransformExtensionsClass::MoveTo(const Platform::Component* target, float X, float Y, float time,
                                          bool worldSpace) {
  if (!target) return nullptr;
  Platform::Transform* t = target->transform();
  Mover* mover = FindOrAdd<Mover>(*t->gameObject());
  Start(*mover, *t, X, Y, time, worldSpace);
  return mover;
}

Changer* TransformExtensionsClass::BezierMoveTo(const Platform::Component* target, float X, float Y, float time,
                                                Platform::Vector2 delta0Handle, Platform::Vector2 delta1Handle,
                                                bool worldSpace) {
  if (!target) return nullptr;
  Platform::Transform* t = target->transform();
  BezierMover* mover = FindOrAdd<BezierMover>(*t->gameObject());
  // The handles are written on every call, so the defaults clear those of an earlier curve. They
  // must be in place before Start launches the mover.
  mover->delta0Handle = delta0Handle;
  mover->delta1Handle = delta1Handle;
  Start(*mover, *t, X, Y, time, worldSpace);
  return mover;
}

Changer* TransformExtensionsClass::ScaleTo(const Platform::Component* target, Platform::Vector2 scale, float time) {
  if (!target) return nullptr;
  Platform::Transform* t = target->transform();
  Scaler* scaler = FindOrAdd<Scaler>(*t->gameObject());
  scaler->startValue = Platform::Vector2(t->localScale());
  scaler->finalValue = scale;
  scaler->requiredTime = time;
  scaler->Launch();
  return scaler;
}

// From (3, 4), an offset of (2, -1) ends at (5, 3). During a running move the offset counts from
// the position reached so far, not from the old target.
Changer* TransformExtensionsClass::Move(const Platform::Component* target, float X, float Y, float time,
                                        bool worldSpace) {
  if (!target) return nullptr;
  const Platform::Vector2 from = CurrentPosition(*target->transform(), worldSpace);
  return MoveTo(target, from.x + X, from.y + Y, time, worldSpace);
}

// The angle is the final orientation, not an amount to turn. From 90 to 0, a clockwise turn
// travels -90 degrees and a counter-clockwise one 270.
Changer* TransformExtensionsClass::RotateTo(const Platform::Component* target, float angle, float time, bool worldSpace,
                                            bool rotateClockwise) {
  if (!target) return nullptr;
  Platform::Transform* t = target->transform();
  Rotator* rotator = FindOrAdd<Rotator>(*t->gameObject());
  rotator->startValue = worldSpace ? t->rotation() : t->localRotation();
  rotator->finalValue = angle;
  rotator->requiredTime = time;
  rotator->worldSpace = worldSpace;
  rotator->rotateClockwise = rotateClockwise;
  // Rotator::Launch computes the travel distance from the start, end and direction, so it has to
  // come after all of them.
  rotator->Launch();
  return rotator;
}

Changer* TransformExtensionsClass::ChangeOpacity(Platform::GameObject* target, float startOpacity, float finalOpacity,
                                                 float time) {
  if (!target) return nullptr;
  OpacityChanger* changer = FindOrAdd<OpacityChanger>(*target);
  changer->startValue = startOpacity;
  changer->finalValue = finalOpacity;
  changer->requiredTime = time;
  changer->Launch();
  return changer;
}

Changer* TransformExtensionsClass::ChangeOpacity(const Platform::Component* target, float startOpacity,
                                                 float finalOpacity, float time) {
  return ChangeOpacity(target ? target->gameObject() : nullptr, startOpacity, finalOpacity, time);
}

// Starting from the opacity read now lets a new fade take over a running one without a jump.
Changer* TransformExtensionsClass::ChangeOpacityTo(Platform::GameObject* target, float finalOpacity, float time) {
  if (!target) return nullptr;
  return ChangeOpacity(target, BranchExtensionMethods::GetBranchOpacity(target), finalOpacity, time);
}

Changer* TransformExtensionsClass::ChangeOpacityTo(const Platform::Component* target, float finalOpacity, float time) {
  return ChangeOpacityTo(target ? target->gameObject() : nullptr, finalOpacity, time);
}

Changer* TransformExtensionsClass::ChangeVolume(Platform::AudioSource* audioSource, float startVolume,
                                                float finalVolume, float time) {
  if (!audioSource) return nullptr;
  Platform::GameObject* go = audioSource->gameObject();
  AudioSourceVolumeChanger* changer = nullptr;
  // An object can hold several audio sources, each with its own changer. FindOrAdd would return
  // the first changer whatever its source, so the search compares the bound source.
  for (AudioSourceVolumeChanger* c : go->GetComponents<AudioSourceVolumeChanger>())
    if (c->audioSource.get() == audioSource) {
      changer = c;
      break;
    }
  if (!changer) {
    changer = go->AddComponent<AudioSourceVolumeChanger>();
    // This binding is what lets the next call for the same source find this changer again.
    changer->audioSource = audioSource;
  }
  // Applied now so that the source does not keep its old volume until the changer's first step.
  audioSource->SetVolume(startVolume);
  changer->startValue = startVolume;
  changer->finalValue = finalVolume;
  changer->requiredTime = time;
  changer->Launch();
  return changer;
}

Changer* TransformExtensionsClass::ChangeVolumeTo(Platform::AudioSource* audioSource, float volume, float time) {
  if (!audioSource) return nullptr;
  return ChangeVolume(audioSource, audioSource->volume(), volume, time);
}

}  // namespace ObjectsExtensionMethods
