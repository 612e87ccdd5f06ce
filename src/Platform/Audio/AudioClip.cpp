/*
 * Turns encoded sound bytes into a clip that either owns a decoded mixer chunk or carries only
 * format and length. Load reads the file and passes its bytes to FromMemory, which reads the
 * headers first and then tries the decoder if the device can be opened. A chunk belongs to the
 * device generation it was decoded under, and chunk() checks this on each call.
 */
#include "Platform/Audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/Audio/AudioDevice.h"
#include "Platform/Audio/AudioFileInfo.h"
#include "Platform/Core/Log.h"

namespace Platform {

AudioClip::AudioClip(std::string name, double lengthSeconds, int frequency, int channels)
    : name_(std::move(name)),
      length_(lengthSeconds > 0 ? lengthSeconds : 0),
      frequency_(frequency),
      channels_(channels) {}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, double lengthSeconds, int frequency,
                                                   int channels) {
  return std::make_shared<AudioClip>(std::move(name), lengthSeconds, frequency, channels);
}

// A chunk decoded under generation 1 stays owned by the clip after the device reopens as
// generation 2, but it is withheld because its samples were converted for the earlier device.
Mix_Chunk* AudioClip::chunk() const {
  return chunk_ && AudioDevice::IsOpen() && generation_ == AudioDevice::Generation() ? chunk_ : nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::span<const uint8_t> bytes,
                                                 std::string_view source) {
  AudioFileInfo info;
  std::string why;
  bool headerRead = AudioFileInfo::Read(bytes, info, &why);

  if (AudioDevice::EnsureOpen()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The argument 1 makes the mixer close rw itself, on failure too, so it must not be closed
    // here.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk) {
      // The decoded data is in the device's format, so the device's figures apply, not the
      // header's: at 44100 Hz and 4 bytes per frame, 352800 bytes are 88200 frames, or 2 seconds.
      double seconds = static_cast<double>(chunk->alen) / AudioDevice::BytesPerFrame() / AudioDevice::Frequency();
      auto clip =
          std::make_shared<AudioClip>(std::move(name), seconds, headerRead ? info.sampleRate : AudioDevice::Frequency(),
                                      headerRead ? info.channels : AudioDevice::Channels());
      clip->chunk_ = chunk;
      clip->generation_ = AudioDevice::Generation();
      return clip;
    }
    if (!headerRead) {
      Log::Error("Audio clip {0}: cannot decode {1} ({2}; {3})", name, source, Mix_GetError(), why);
      return nullptr;
    }
    // The headers are fine but the decoder is missing or refuses: keep the
    // timing, lose the sound.
    Log::Error("Audio clip {0}: cannot decode {1} ({2}); it plays silent", name, source, Mix_GetError());
  } else if (!headerRead) {
    Log::Error("Audio clip {0}: cannot read {1}: {2}", name, source, why);
    return nullptr;
  }
  // Only reached with readable headers, so info holds the values that a clip without samples needs
  // for its timing.
  return std::make_shared<AudioClip>(std::move(name), info.seconds(), info.sampleRate, info.channels);
}

std::shared_ptr<AudioClip> ResourceTraits<AudioClip>::Load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Audio clip {0}: cannot open {1}", name, file.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A resource's name is its last path part ("Music/sad" plays as "sad").
  std::string shortName = name.substr(name.find_last_of('/') + 1);
  return AudioClip::FromMemory(std::move(shortName), bytes, file.string());
}

}  // namespace Platform
