/*
 * Runs the game frame by frame and turns each policy decision into input. Run steps the driver,
 * passes a fresh snapshot to the policy, writes the transcript lines it returns and hands the step
 * to Perform. Most steps are complete within that call, but a drag only presses the pointer and
 * fills gesture_, which Run then empties one point per frame before it consults the policy again.
 */
#include "Platform/Automation/Autoplay.h"

#include <ostream>
#include <string>
#include <vector>

#include "Platform/Automation/Snapshot.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIQueries.h"

namespace Platform {

namespace {

// The tap goes to the object's centre point, not to the object itself; a null or inactive target,
// or one without a centre, gets no input and yields false.
bool TapObject(const GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  auto centre = UIQueries::CenterOf(*target);
  if (!centre) return false;
  EventSystem::Get().Tap(*centre);
  return true;
}

}  // namespace

bool Autoplay::Perform(const AutoplayPolicy::Step& step) {
  using Kind = AutoplayPolicy::Step::Kind;
  switch (step.kind) {
    case Kind::Key:
      KeyInput::Get().Press(step.argument);
      return true;
    case Kind::TapPath:
      return TapObject(SceneManager::Get().FindObject(step.argument));
    case Kind::TapText: {
      Text* label = UIQueries::FindFrontmostTextContaining(step.argument);
      return TapObject(label ? label->gameObject() : nullptr);
    }
    case Kind::TapPoint:
      EventSystem::Get().Tap({step.x, step.y});
      return true;
    case Kind::Drag: {
      // Down now, then one move a frame and up: a finger's drag.
      const Vector2 from{step.x, step.y}, to{step.x2, step.y2};
      EventSystem::Get().PointerDown(from);
      // Starts at 1 because the press already covers the start point: with 12 moves the first lies
      // 1/12 of the way and the last, 12/12, on the drop point.
      for (int i = 1; i <= kDragMoves; ++i)
        gesture_.push_back(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(kDragMoves)));
      gestureEnd_ = true;
      return true;
    }
    case Kind::Wait:
    case Kind::Finish:
      break;
  }
  return true;
}

int Autoplay::Run(FrameDriver& driver, std::ostream& out, bool skip, std::optional<int64_t> frameLimit) {
  if (skip) Time::SetTimeScale(kSkipTimeScale);
  const int64_t first = driver.engine().TimeData().frameCount;
  std::vector<std::string> lines;
  while (true) {
    // Counted from the frame Run began at and tested before stepping, so a limit of 0 runs no
    // frame; frames spent on a drag count too.
    if (frameLimit && driver.engine().TimeData().frameCount - first >= *frameLimit) {
      Log::Warning("Autoplay stopped after {0} frames (--frames) with the story still going", *frameLimit);
      out << "end: frame limit\n" << std::flush;
      return 0;
    }
    if (!driver.Step()) {
      out << "end: the game quit\n" << std::flush;
      return 0;
    }
    // A drag in progress takes the frames it needs before anything else.
    if (!gesture_.empty()) {
      EventSystem::Get().PointerMove(gesture_.front());
      // Tested before the erase, so size 1 means the last point: the move and the release both
      // happen there after the same frame.
      if (gesture_.size() == 1 && gestureEnd_) EventSystem::Get().PointerUp(gesture_.front());
      gesture_.erase(gesture_.begin());
      continue;
    }
    lines.clear();
    // Called before the policy, so its lines come first in this frame's transcript.
    if (frameLines_) frameLines_(lines);
    AutoplayPolicy::Step step = policy_.Next(Snapshot::Take(AutoplayPolicy::FieldsRead()), lines);
    for (const std::string& line : lines) out << line << '\n';
    if (step.kind == AutoplayPolicy::Step::Kind::Finish) {
      out << (step.status == 0 ? "end: " : "stuck: ") << step.reason << '\n' << std::flush;
      if (step.status != 0) Log::Error("Autoplay is stuck: {0}", step.reason);
      return step.status;
    }
    if (!lines.empty()) out << std::flush;
    // A target that is gone by now is not an error: the policy tries again
    // once its retry time has passed, and reports being stuck in the end.
    if (!Perform(step)) Log::Info("Autoplay: nothing to tap at {0}", step.argument);
  }
}

}  // namespace Platform
