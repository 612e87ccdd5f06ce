/*
 * Pushes the current Value into the bound audio source whenever UpdateValue runs; with no source
 * it does nothing.
 */
#include "ObjectsExtensionMethods/AudioSourceVolumeChanger.h"

namespace ObjectsExtensionMethods {

REGISTER_TYPE(AudioSourceVolumeChanger) { type.Field("audioSource", &AudioSourceVolumeChanger::audioSource); }

void AudioSourceVolumeChanger::UpdateValue() {
  if (Platform::AudioSource* source = audioSource.get()) source->SetVolume(Value);
}

}  // namespace ObjectsExtensionMethods
