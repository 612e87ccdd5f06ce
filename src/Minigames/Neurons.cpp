/*
 * Runs one coroutine per tap that scales a circle up and then back to zero, and leaves the scene
 * when the last win mark is filled. The two halves meet only through the marks: Start hooks
 * OnLevelComplete to them, and the coroutine never touches them.
 */
#include "Minigames/Neurons.h"

#include "Platform/Core/Transform.h"
#include "Platform/Time/Time.h"
#include "SceneFlow/SceneLoader.h"

namespace Minigames {

// The hex escapes in one name are the UTF-8 bytes of its Cyrillic letter. Retyped with a Latin c,
// it would be a different key and no longer match the stored field.
REGISTER_TYPE(Neurons) {
  type.Field("magnityder", &Neurons::magnityder)
      .Field("speed_expansion", &Neurons::speed_expansion)
      .Field("time_expansion", &Neurons::time_expansion)
      .Field("speed_\xd1\x81ontraction", &Neurons::speed_contraction)
      .Field("max_expansion", &Neurons::max_expansion)
      .Field("winsIndicatorController", &Neurons::winsIndicatorController)
      .Field("numberOfWins", &Neurons::numberOfWins)
      .Field("fade", &Neurons::fade)
      .Method("OnClickButton", &Neurons::OnClickButton);
}

void Neurons::Start() {
  if (Platform::Transform* circle = magnityder.get()) circle->SetLocalScale({0, 0, 0});
  if (WinsIndicator* marks = winsIndicatorController.get()) {
    marks->InitContent(numberOfWins);
    Platform::Ref<Neurons> self(this);
    marks->onLevelComplete = [self] {
      if (Neurons* neurons = self.get()) neurons->OnLevelComplete();
    };
  }
  if (Presentation::FadeController* f = fade.get()) f->FadeHide(fadeTime);
}

void Neurons::OnClickButton() {
  // A tap during a run stops it and grows the circle from its present size with a fresh time, so
  // two coroutines never scale it together.
  if (startCoroutine.IsRunning()) StopCoroutine(startCoroutine);
  startCoroutine = StartCoroutine(Expansion());
}

Platform::Routine Neurons::Expansion() {
  Platform::Transform* circle = magnityder.get();
  if (!circle) co_return;
  float t = 0;
  // Ends at the time or the size limit, whichever comes first. At 60 frames a second, 0.5 s with a
  // step of 0.02 adds about 0.6.
  while (t < time_expansion && circle->localScale().x < max_expansion) {
    co_await Platform::NextFrame();
    t += Platform::Time::deltaTime();
    const Platform::Vector3 s = circle->localScale();
    circle->SetLocalScale({s.x + speed_expansion, s.y + speed_expansion, s.z + speed_expansion});
  }
  while (circle->localScale().x > 0) {
    co_await Platform::NextFrame();
    const Platform::Vector3 s = circle->localScale();
    circle->SetLocalScale({s.x - speed_contraction, s.y - speed_contraction, s.z - speed_contraction});
  }
  // The last shrinking step may pass zero, and a negative scale would mirror the circle.
  circle->SetLocalScale({0, 0, 0});
}

void Neurons::OnLevelComplete() {
  // The marks call this whenever the last one is set or cleared; the scene
  // ends once, when it is set.
  WinsIndicator* marks = winsIndicatorController.get();
  if (finished_ || !marks || marks->Count() == 0 || !marks->IsFilled(marks->Count() - 1)) return;
  finished_ = true;
  if (Presentation::FadeController* f = fade.get())
    f->FadeShow(fadeTime, [] { SceneFlow::SceneLoader::Load(); });
  else
    SceneFlow::SceneLoader::Load();
}

}  // namespace Minigames
