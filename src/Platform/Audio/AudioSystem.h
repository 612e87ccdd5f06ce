#pragma once
// Moves every playing source on by the frame's scaled time (times its
// pitch) at the start of each frame, before input and Update. Playback time
// is the same with and without a sound device, so a play of length L started
// in frame f has stopped by the Update of the frame in which L seconds of
// game time have passed since f.
#include <cstddef>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"

namespace Platform {

class AudioSource;

class AudioSystem : public EngineService {
 public:
  AudioSystem();
  static AudioSystem& Get() { return Engine::Current().Service<AudioSystem>(); }

  // Sources with something playing or paused.
  size_t TrackedCount() const { return sources_.size(); }
  // The current frame's game time stands still (time scale 0): device
  // channels hold too, so the sound stays where the timing is.
  bool TimeStopped() const { return timeStopped_; }

 private:
  friend class AudioSource;
  void Track(AudioSource& source);
  void Advance();

  Engine* engine_;
  Subscription phase_;
  std::vector<Ref<AudioSource>> sources_;
  bool timeStopped_ = false;
};

}  // namespace Platform
