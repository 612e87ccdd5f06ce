// Mixer layout files: any text gives a layout or none, never a crash.
#include "FuzzSupport.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  static Platform::Engine engine;
  (void)Platform::AudioMixerDescription::Parse(Fuzz::Text(data, size), "Audio/Fuzz.json");
  return 0;
}
