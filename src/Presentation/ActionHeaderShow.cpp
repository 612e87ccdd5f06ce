/*
 * Plays a chapter header as one coroutine: darken, swap the background if one is named, run the
 * texts in turn, then clear. Each text goes through the shared header object, while the tween
 * handle of the last fade-out is carried from one text to the next. Input stays blocked across all
 * the waits and is released just before completion. An empty textKey leaves only the darkening,
 * the swap and the clearing.
 */
#include "Presentation/ActionHeaderShow.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/BackgroundsManeger.h"
#include "Presentation/ButtomController.h"
#include "Presentation/FadeController.h"
#include "Presentation/HeaderController.h"
#include "Presentation/InputBlock.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Presentation {

REGISTER_TYPE(ActionHeaderShow) {
  type.Field("textKey", &ActionHeaderShow::textKey)
      .Field("startFadeTime", &ActionHeaderShow::startFadeTime)
      .Field("finishFadeTime", &ActionHeaderShow::finishFadeTime)
      .Field("startTextTime", &ActionHeaderShow::startTextTime)
      .Field("finishTextTime", &ActionHeaderShow::finishTextTime)
      .Field("delayTextShow", &ActionHeaderShow::delayTextShow)
      .Field("delayTextHide", &ActionHeaderShow::delayTextHide)
      .Field("backgroundID", &ActionHeaderShow::backgroundID)
      .Field("hasADS", &ActionHeaderShow::hasADS);
}

void ActionHeaderShow::Execute() { StartCoroutine(HeaderRoutine()); }

Platform::Routine ActionHeaderShow::HeaderRoutine() {
  StartExecution();
  co_await Platform::NextFrame();

  if (ButtomController* bar = UIManager::Buttom()) bar->Hide();
  InputBlock block;
  block.Take();

  if (ActionChangeBackground::IsSceneFadeActive()) startFadeTime = 0;
  // Called even with a time of zero, since the texts need the dark layer behind them; only the
  // wait below is skipped then.
  if (FadeController* fade = UIManager::Fade())
    fade->LiteFadeShow(0, 1, startFadeTime);
  else
    Platform::Log::Error("ActionHeaderShow on {0}: there is no story fade (UIManager.Fade)", gameObject()->Path());
  if (startFadeTime > 0) co_await Platform::WaitForSeconds(startFadeTime);

  if (!backgroundID.empty()) {
    if (BackgroundsManeger* backgrounds = UIManager::BackgroundsManeger())
      backgrounds->SetBackground(backgroundID);
    else
      Platform::Log::Error("ActionHeaderShow on {0}: there is no background switcher to show {1}", gameObject()->Path(),
                           backgroundID);
  }

  // The keys are copied: content may change the list while the step runs.
  // Waits of zero cost no frame.
  const std::vector<std::string> keys = textKey;
  // Lives outside the loop so that the next text can stop the fade-out of the one before it.
  Platform::TweenHandle hiding;
  for (const std::string& key : keys) {
    if (delayTextHide > 0) co_await Platform::WaitForSeconds(delayTextHide);
    HeaderController* header = UIManager::Header();
    if (!header) {
      Platform::Log::Error("ActionHeaderShow on {0}: there is no header (UIManager.Header) for {1}",
                           gameObject()->Path(), key);
      // Only this text is dropped, after its delayTextHide has already passed; the header is
      // looked up again for the next key.
      continue;
    }
    // A fade-out without time still ends in this frame's tweens, after the
    // next text has been shown: it must not hide that text.
    hiding.Kill();
    header->FadeShow(Text::GameStrings::GetString(key), startTextTime);
    // FadeShow returns at once, so a single wait covers the fade-in and the stay: 0.2 + 0.2 = 0.4
    // s with the defaults. Two texts then make the whole step 0.2 + 2 * 0.8 + 0.2 = 2.0 s plus one
    // frame.
    if (startTextTime + delayTextShow > 0) co_await Platform::WaitForSeconds(startTextTime + delayTextShow);
    // The header is fetched again because the wait above may have outlived the earlier pointer.
    if (HeaderController* shown = UIManager::Header()) hiding = shown->FadeHide(finishTextTime);
    if (finishTextTime > 0) co_await Platform::WaitForSeconds(finishTextTime);
  }

  if (FadeController* fade = UIManager::Fade()) fade->LiteFadeShow(1, 0, finishFadeTime);
  if (finishFadeTime > 0) co_await Platform::WaitForSeconds(finishFadeTime);

  block.Release();
  CompleteExecution();
}

}  // namespace Presentation
