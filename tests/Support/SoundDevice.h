#pragma once
// The sound device a test runs with, put back as the next test expects it
// (allowed, on the dummy driver, closed). Hold one as the first member of a
// fixture, so that it outlives the fixture's engine.
#include <cstdlib>

#include "Platform/Audio/AudioDevice.h"

namespace TestSupport {

// No device at all: clips play by their length only, as in headless runs.
class NoSoundDevice {
 public:
  NoSoundDevice() { Platform::AudioDevice::SetAllowed(false); }
  ~NoSoundDevice() { Platform::AudioDevice::SetAllowed(true); }
  NoSoundDevice(const NoSoundDevice&) = delete;
  NoSoundDevice& operator=(const NoSoundDevice&) = delete;
};

// SDL's dummy driver: a device that opens on machines without a sound card
// and mixes real chunks in silence.
class DummySoundDevice {
 public:
  DummySoundDevice() {
    UseDummyDriver();
    Platform::AudioDevice::SetAllowed(true);
  }
  ~DummySoundDevice() {
    UseDummyDriver();  // a test may have named another driver
    Platform::AudioDevice::Close();
  }
  DummySoundDevice(const DummySoundDevice&) = delete;
  DummySoundDevice& operator=(const DummySoundDevice&) = delete;

  static void UseDummyDriver() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

}  // namespace TestSupport
