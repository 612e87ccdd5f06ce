#pragma once
// A character's figure: one expression image object per emotion, stacked in
// the emotion's order (a higher emotion draws above a lower one). At rest
// only the current emotion's object is active. A change cross-fades the
// upper image of the two: it fades in over the lower one, or fades out to
// uncover it, and every image rests at full opacity afterwards.
//
// The figure joins the UIManager's figure pool under its ID when it wakes.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tween/TweenHandle.h"

namespace Presentation {

class CharacterEmotionsController : public Platform::Behaviour {
  PLATFORM_OBJECT(CharacterEmotionsController, Platform::Behaviour)

 public:
  // The first letter of Сheerful is the Cyrillic capital Es: data files and
  // saved content spell it that way (the Latin spelling is read too).
  enum class EmotionsMode : int32_t { Сheerful = 0, Neutral = 1, Surprised = 2, Sad = 3, Evil = 4 };

  static constexpr float emotionFadeTime = 0.15f;

  std::string ID;
  // Indexed by the emotion's number; each object carries an image.
  std::vector<Platform::Ref<Platform::GameObject>> emotions;
  EmotionsMode characterEmotionsMode = EmotionsMode::Neutral;

  const std::string& CharacterID() const { return ID; }
  EmotionsMode CharacterEmotionsMode() const { return characterEmotionsMode; }
  // Cross-fades to `mode`; the same mode again does nothing. A fade still
  // running is finished first, so quick changes never leave two images
  // half-faded. A mode without an expression image is reported and ignored.
  void SetCharacterEmotionsMode(EmotionsMode mode);

  // "Сheerful", "Neutral", ... as data files write them.
  static std::string EmotionName(EmotionsMode mode);

 protected:
  void Awake() override;

 private:
  bool HasEmotion(EmotionsMode mode) const;
  Platform::GameObject* EmotionObject(EmotionsMode mode) const;

  Platform::TweenHandle fade_;
};

}  // namespace Presentation

REFLECT_ENUM(Presentation::CharacterEmotionsController::EmotionsMode, {"Сheerful", 0}, {"Neutral", 1}, {"Surprised", 2},
             {"Sad", 3}, {"Evil", 4}, {"Cheerful", 0})
