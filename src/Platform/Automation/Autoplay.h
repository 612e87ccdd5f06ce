#pragma once
// The game playing itself: after every frame it takes the state snapshot,
// asks AutoplayPolicy what a player would do, does it through the same
// input a player uses (a key press, a tap through the EventSystem) and
// writes the transcript. See docs/automation.md, "Autoplay".
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "Platform/Automation/AutoplayPolicy.h"
#include "Platform/Core/Math.h"

namespace Platform {

class FrameDriver;

class Autoplay {
 public:
  // --skip: game time runs this much faster than the frames, so every
  // animation, fade and wait finishes at once while still running its
  // events in order.
  static constexpr float kSkipTimeScale = 20;

  explicit Autoplay(AutoplayPolicy::Settings settings)
      : frameLines_(settings.frameLines), policy_(std::move(settings)) {}

  // Plays the driver's run until the story ends (0), it is stuck
  // (AutoplayPolicy::kExitStuck, the reason on stderr), the game quits by
  // itself (0) or `frameLimit` frames have run (0, with a warning). The
  // transcript, one line per event, goes to `out`; the last line says how
  // it ended. The caller quits the run afterwards.
  int Run(FrameDriver& driver, std::ostream& out, bool skip, std::optional<int64_t> frameLimit);

 private:
  // Carries out one step; false when there is nothing to tap where it says.
  bool Perform(const AutoplayPolicy::Step& step);

  static constexpr int kDragMoves = 12;

  std::function<void(std::vector<std::string>&)> frameLines_;
  AutoplayPolicy policy_;
  // The moves of a drag still to deliver, one a frame; the pointer goes up
  // at the last.
  std::vector<Vector2> gesture_;
  bool gestureEnd_ = false;
};

}  // namespace Platform
