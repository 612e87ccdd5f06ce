#pragma once
// An animator controller: trigger parameters, states that play clips, and
// the transitions between them. A resource ("Animators/DialogWindow" is
// content/Resources/Animators/DialogWindow.animator.json); the format is in
// docs/animation.md. Shared and read-only once built.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Animation/AnimationClip.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into clips(), -1: a state without a clip
  float speed = 1;
  bool loop = false;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  int trigger = -1;       // index into triggers(), -1: none
  bool exitTime = false;  // only once the clip has reached its end
};

class AnimatorController {
 public:
  // Builds a controller from JSON text. Content errors are logged with the
  // controller's name and the place in the file, and the broken part is
  // left out. Null (after logging) when nothing usable is left: the text is
  // not JSON, or there is no state.
  static std::shared_ptr<AnimatorController> Parse(std::string_view json, const std::string& name);

  const std::string& name() const { return name_; }
  const std::vector<std::string>& triggers() const { return triggers_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  // Any-state transitions first, then the others, each in file order.
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }

  int FindTrigger(std::string_view name) const;
  int FindState(std::string_view name) const;
  // The clip of a state, or null.
  const AnimationClip* ClipOf(int state) const;

 private:
  friend class AnimatorControllerParser;

  std::string name_;
  std::vector<std::string> triggers_;
  std::vector<AnimatorState> states_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

template <>
struct ResourceTraits<AnimatorController> {
  static constexpr std::array<const char*, 1> extensions{".animator.json"};
  static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace Platform
