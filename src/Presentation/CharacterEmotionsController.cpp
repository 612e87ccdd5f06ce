/*
 * Switches a character figure between stacked expression images. Awake brings the objects to their
 * rest state and registers the figure; after that SetCharacterEmotionsMode activates the next
 * image and starts one fade, whose completion callback switches the previous object off. The
 * mode's number serves both as index into emotions and as stacking order, so the lookup and the
 * choice of which image fades rest on the same value.
 */
#include "Presentation/CharacterEmotionsController.h"

#include "Platform/Core/Log.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Presentation/UIManager.h"

namespace Presentation {

REGISTER_TYPE(CharacterEmotionsController) {
  type.Field("ID", &CharacterEmotionsController::ID)
      .Field("emotions", &CharacterEmotionsController::emotions)
      .Field("characterEmotionsMode", &CharacterEmotionsController::characterEmotionsMode);
}

// Value 0 has two names in the enum table, and the first one met is returned. A number without a
// name, such as 7, comes back as "7".
std::string CharacterEmotionsController::EmotionName(EmotionsMode mode) {
  for (const auto& [name, value] : Platform::EnumTraits<EmotionsMode>::Values())
    if (value == static_cast<int>(mode)) return name;
  return std::to_string(static_cast<int>(mode));
}

bool CharacterEmotionsController::HasEmotion(EmotionsMode mode) const { return EmotionObject(mode) != nullptr; }

// Null covers both a number outside the list and a slot whose object is unset, so callers need a
// single check.
Platform::GameObject* CharacterEmotionsController::EmotionObject(EmotionsMode mode) const {
  const int index = static_cast<int>(mode);
  if (index < 0 || index >= static_cast<int>(emotions.size())) return nullptr;
  return emotions[static_cast<size_t>(index)].get();
}

void CharacterEmotionsController::Awake() {
  // The rest state, whatever the authoring left active.
  for (size_t i = 0; i < emotions.size(); ++i)
    if (Platform::GameObject* image = emotions[i].get())
      image->SetActive(static_cast<int>(i) == static_cast<int>(characterEmotionsMode));
  // A missing image is only reported; the figure still registers below and can change to an
  // emotion that has one.
  if (!HasEmotion(characterEmotionsMode))
    Platform::Log::Error("Character figure {0} at {1}: emotion {2} has no expression image (it has {3})", ID,
                         gameObject()->Path(), EmotionName(characterEmotionsMode), emotions.size());
  UIManager::AddCharacter(ID, this);
}

void CharacterEmotionsController::SetCharacterEmotionsMode(EmotionsMode mode) {
  const EmotionsMode old = characterEmotionsMode;
  if (mode == old) return;
  Platform::GameObject* next = EmotionObject(mode);
  if (!next) {
    Platform::Log::Error("Character figure {0} at {1}: emotion {2} has no expression image (it has {3})", ID,
                         gameObject()->Path(), static_cast<int>(mode), emotions.size());
    return;
  }
  // The running fade must finish before any object is touched. On a quick Neutral, Sad, Neutral
  // its callback still holds Neutral as the object to switch off; run later, it would hide the
  // image that this change activates.
  fade_.Kill(true);
  characterEmotionsMode = mode;

  // Held as a Ref because the callbacks run later and test whether the object is still there.
  Platform::Ref<Platform::GameObject> previous = EmotionObject(old);
  auto* nextImage = next->GetComponent<Platform::Image>();
  auto* previousImage = previous ? previous->GetComponent<Platform::Image>() : nullptr;

  // Neutral (1) to Sad (3) fades Sad in over Neutral; Sad back to Neutral takes the other branch
  // and fades Sad out.
  if (static_cast<int>(mode) > static_cast<int>(old)) {
    // The new image is the upper one: it fades in over the old one.
    next->SetActive(true);
    // Without an image component there is nothing to fade, so the objects are swapped at once.
    if (!nextImage) {
      if (previous) previous->SetActive(false);
      return;
    }
    nextImage->SetAlpha(0);
    fade_ = Platform::Tweens::DOFade(nextImage, 1, emotionFadeTime).OnComplete([previous] {
      if (previous) previous->SetActive(false);
    });
  } else {
    // The old image is the upper one: it fades out and uncovers the new one.
    next->SetActive(true);
    if (!previousImage) {
      if (previous) previous->SetActive(false);
      return;
    }
    Platform::Ref<Platform::Image> faded = previousImage;
    fade_ = Platform::Tweens::DOFade(previousImage, 0, emotionFadeTime).OnComplete([previous, faded] {
      if (previous) previous->SetActive(false);
      // Opacity is restored once the object is off. A later change may activate this image as the
      // lower one, and that branch doesn't set its alpha.
      if (faded) faded->SetAlpha(1);
    });
  }
}

}  // namespace Presentation
