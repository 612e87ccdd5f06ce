#pragma once
// A waiting label: the text of a key followed by dots that move, one frame
// every `time` seconds, while the object is enabled. The label fades in
// when it starts and gets its plain text back when it stops.
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Ref.h"
#include "Platform/Routines/Routine.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {
class Text;
}

namespace Text {

class TextPrintingAnimator : public Platform::Behaviour {
  PLATFORM_OBJECT(TextPrintingAnimator, Platform::Behaviour)

 public:
  static constexpr float kFadeSeconds = 0.4f;

  TextPrintingAnimator();

  const std::string& keyID() const { return keyID_; }
  void SetKeyID(std::string key) { keyID_ = std::move(key); }
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  const std::vector<std::string>& frames() const { return frames_; }
  void SetFrames(std::vector<std::string> frames) { frames_ = std::move(frames); }
  const std::string& printingString() const { return printingString_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Platform::Routine Print();

  std::string keyID_;
  Platform::Ref<Platform::Text> printingText_;
  std::string printingString_;
  std::vector<std::string> frames_;
  float time_ = 0.2f;
  Platform::RoutineHandle routine_;
  Platform::TweenHandle fade_;
};

}  // namespace Text
