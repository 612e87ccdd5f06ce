#pragma once
// The only way the game starts changers. Each call finds the first changer
// of its kind on the target object (derived kinds count: a BezierMover is
// found as a Mover) or adds one, fills in start, final and time, launches it
// through its virtual Launch and returns it, so the caller can set a final
// message. A call while a change runs restarts it from the current state
// toward the new target; the old target is forgotten.
//
// Targets are a component (its transform; a Transform is its own) or, for
// the opacity calls, a scene object. A null target starts nothing and
// returns null.
#include "Platform/Core/Math.h"

namespace Platform {
class AudioSource;
class Component;
class GameObject;
}  // namespace Platform

namespace ObjectsExtensionMethods {

class Changer;

class TransformExtensionsClass {
 public:
  // From the current position (world or local) to (X, Y).
  static Changer* MoveTo(const Platform::Component* target, float X, float Y, float time, bool worldSpace = false);
  static Changer* BezierMoveTo(const Platform::Component* target, float X, float Y, float time,
                               Platform::Vector2 delta0Handle = {}, Platform::Vector2 delta1Handle = {},
                               bool worldSpace = false);
  // From the current local scale (x, y).
  static Changer* ScaleTo(const Platform::Component* target, Platform::Vector2 scale, float time);
  // MoveTo the current position + (X, Y).
  static Changer* Move(const Platform::Component* target, float X, float Y, float time, bool worldSpace = false);
  // From the current rotation about z (world or local).
  static Changer* RotateTo(const Platform::Component* target, float angle, float time, bool worldSpace = false,
                           bool rotateClockwise = true);

  // The OpacityChanger of the object (a component's object). ChangeOpacity
  // writes nothing at the call: the first step's value is the first applied.
  static Changer* ChangeOpacity(Platform::GameObject* target, float startOpacity, float finalOpacity, float time);
  static Changer* ChangeOpacity(const Platform::Component* target, float startOpacity, float finalOpacity, float time);
  // From the object's own branch opacity.
  static Changer* ChangeOpacityTo(Platform::GameObject* target, float finalOpacity, float time);
  static Changer* ChangeOpacityTo(const Platform::Component* target, float finalOpacity, float time);

  // The volume changer bound to this source (added to the source's object
  // when it has none); the start volume is written to the source at once.
  static Changer* ChangeVolume(Platform::AudioSource* audioSource, float startVolume, float finalVolume, float time);
  static Changer* ChangeVolumeTo(Platform::AudioSource* audioSource, float volume, float time);
};

}  // namespace ObjectsExtensionMethods
