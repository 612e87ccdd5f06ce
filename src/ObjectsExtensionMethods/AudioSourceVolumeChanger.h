#pragma once
// Fades the volume of one audio source. An object with several sources has
// one of these per source it fades, each bound to its own.
#include "ObjectsExtensionMethods/FloatValueChanger.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Ref.h"

namespace ObjectsExtensionMethods {

class AudioSourceVolumeChanger : public FloatValueChanger {
  PLATFORM_OBJECT(AudioSourceVolumeChanger, FloatValueChanger)

 public:
  Platform::Ref<Platform::AudioSource> audioSource;

 protected:
  void UpdateValue() override;
};

}  // namespace ObjectsExtensionMethods
