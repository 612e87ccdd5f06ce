/*
 * Registers the recorder's methods by name, so that a clip event whose "function" is "Mark" can
 * find the method to call.
 */
#include "AnimatorFixture.h"

REGISTER_TYPE(AnimatorTestRecorder) {
  type.Method("Hit", &AnimatorTestRecorder::Hit)
      .Method("Mark", &AnimatorTestRecorder::Mark)
      .Method("Number", &AnimatorTestRecorder::Number)
      .Method("Count", &AnimatorTestRecorder::Count)
      .Method("HideSelf", &AnimatorTestRecorder::HideSelf)
      .Method("DestroySelf", &AnimatorTestRecorder::DestroySelf)
      .Method("PlayOther", &AnimatorTestRecorder::PlayOther);
}
