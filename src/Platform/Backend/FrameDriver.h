#pragma once
// Drives an engine's frames with the frame times its backend gives. The
// script runner and the app's main loop go through it, so both see the same
// frames: events, the engine's frame, present.
#include <cstdint>
#include <functional>
#include <optional>

#include "Platform/Backend/Backend.h"
#include "Platform/Core/Engine.h"

namespace Platform {

class FrameDriver {
 public:
  // A wait gives up after this many frames in a row without game time passing
  // (a time scale of 0 would otherwise hold it for ever).
  static constexpr int kStallFrames = 600;

  enum class WaitResult { Done, Over, Stalled };

  // Attaches the engine to the backend for as long as the driver lives.
  FrameDriver(Engine& engine, Backend& backend);
  ~FrameDriver();
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  Engine& engine() const { return engine_; }
  Backend& backend() const { return backend_; }

  // The run is over: the game quit (by itself, or because the platform asked).
  bool Over() const { return engine_.HasQuit(); }

  // One frame. False when the run is over, before or because of this frame.
  bool Step();
  // Up to `count` frames; returns how many ran.
  int64_t RunFrames(int64_t count);
  // Frames until `seconds` of scaled game time have passed.
  WaitResult RunFor(double seconds);
  // Frames until the run is over, or until `limit` frames have run.
  int64_t RunUntilOver(std::optional<int64_t> limit);
  // The same frames, each from the browser's animation frame on the web,
  // where the page must return to the browser between frames: this returns
  // at once there, and `whenOver` runs after the last frame (the driver must
  // outlive it). Elsewhere the frames run here, then `whenOver`.
  void RunFromAnimationFrames(std::optional<int64_t> limit, std::function<void()> whenOver);

 private:
  Engine& engine_;
  Backend& backend_;
};

}  // namespace Platform
