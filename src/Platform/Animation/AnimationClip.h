#pragma once
// One clip of an animator controller: curves that drive properties of the
// animator's object and of its children, and events that call methods by
// name. Clips are data, built by AnimatorController::Parse.
#include <string>
#include <vector>

#include "Platform/Reflection/Argument.h"

namespace Platform {

class TypeInfo;

// What a curve drives. Component properties name the component type
// ("Image.alpha" drives the object's first Image).
enum class AnimatedProperty {
  Active,             // "active": the object's own active flag, stepped (value > 0.5 is on)
  CanvasGroupAlpha,   // "CanvasGroup.alpha"
  GraphicAlpha,       // "Graphic.alpha", "Image.alpha", "Text.alpha"
  GraphicColor,       // "Graphic.color" (keys are colours)
  AnchoredPositionX,  // "RectTransform.anchoredPosition.x"
  AnchoredPositionY,  // "RectTransform.anchoredPosition.y"
  LocalScale,         // "Transform.localScale" (keys are a number or [x, y, z])
  LocalScaleX,        // "Transform.localScale.x"
  LocalScaleY,
  LocalScaleZ,
};

struct AnimationKey {
  float time = 0;
  float value[4] = {0, 0, 0, 0};
};

struct AnimationCurve {
  std::string path;      // relative object path; "" is the animator's object
  std::string property;  // as written in the file
  AnimatedProperty kind = AnimatedProperty::Active;
  const TypeInfo* componentType = nullptr;  // null for "active"
  int width = 1;                            // floats per key: 1, 3 or 4
  bool constant = false;                    // hold each key's value up to the next key
  std::vector<AnimationKey> keys;           // in time order, at least one

  // The value at `time`: the first key's before it, the last key's after.
  void Evaluate(float time, float out[4]) const;
};

struct AnimationEvent {
  float time = 0;
  std::string function;  // a registered method of the animator object's components
  Argument argument;     // none, float, int or string
};

struct AnimationClip {
  std::string name;
  float duration = 0;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  // in time order
};

}  // namespace Platform
