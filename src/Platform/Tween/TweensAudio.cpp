// Shortcut on audio sources.
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Log.h"
#include "Platform/Tween/TweenManager.h"
#include "Platform/Tween/Tweens.h"

namespace Platform::Tweens {

TweenHandle DOFade(AudioSource* source, float endVolume, float duration) {
  if (!source) {
    Log::Error("Tween {0}: the object is missing; nothing is tweened", "DOFade");
    return {};
  }
  // Captured by value for the getter and setter. The volume is read when the tween starts, so a
  // delayed fade begins from whatever the volume is by then.
  Ref<AudioSource> s(source);
  return TweenManager::Get().To<float>(
      source, [s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, endVolume, duration);
}

}  // namespace Platform::Tweens
