#pragma once
// The dialog window switcher of the story scene: it opens the window a line
// belongs in, advances a line in the window already showing, closes the
// current window, and opens the bottom bar by itself when a narration or
// character line has waited long enough.
//
// Keys: space or enter taps the current window (NextDialog); escape or
// backspace steps back to the previous line when no modal window is open
// (the window manager closes windows first). Keys obey the input blocker.
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"
#include "Presentation/CharacterDialogWindowController.h"
#include "Presentation/CharacterEmotionsController.h"
#include "Presentation/DialogWindowController.h"
#include "Presentation/MainDialogWindowController.h"

namespace Presentation {

class DialogsManeger : public Platform::Behaviour {
  PLATFORM_OBJECT(DialogsManeger, Platform::Behaviour)

 public:
  using Mode = CharacterEmotionsController::EmotionsMode;
  static constexpr float openWindowDelay = 0.2f;
  // Where the current window goes among its siblings (the last of four).
  static constexpr int currentWindowSiblingIndex = 3;

  Platform::Ref<DialogWindowController> narrativeWindow;
  Platform::Ref<MainDialogWindowController> mainCharacterWindow;
  Platform::Ref<CharacterDialogWindowController> characterWindow;
  Platform::Ref<CharacterDialogWindowController> notCharacterWindow;
  // Frame and button colour per emotion, by the emotion's number.
  std::vector<Platform::Color> emotionsColor;
  Platform::Ref<DialogWindowController> currenteWindow;
  // Idle time after a line before the bottom bar opens by itself.
  float delayOpenButtomTime = 10;

  // The playable character's ID (its entry in the save manager's names).
  static std::string MainCharacterID();
  DialogWindowController* NarrativeWindow() const { return narrativeWindow.get(); }
  MainDialogWindowController* MainCharacterWindow() const { return mainCharacterWindow.get(); }
  CharacterDialogWindowController* CharacterWindow() const { return characterWindow.get(); }
  CharacterDialogWindowController* NotCharacterWindow() const { return notCharacterWindow.get(); }
  bool IsMainCharacterWindow() const;

  // Puts `text` in `window`: the window already current plays "Next";
  // another one closes the current window and opens 0.2 s later. Restarts
  // the bottom bar's wait. Returns the current window (null for a null
  // window, with an error).
  DialogWindowController* ShowDialog(DialogWindowController* window, const std::string& text);
  // How many lines ShowDialog has put up since this switcher woke (the
  // snapshot's dialog.shown): tells two lines of the same words apart.
  int ShownLines() const { return shownLines_; }
  // Names the speaker first, then ShowDialog.
  CharacterDialogWindowController* ShowCharacterDialog(CharacterDialogWindowController* window, const std::string& text,
                                                       Mode emotionsMode, const std::string& characterID);
  // Closes the current window if it is showing, and forgets it.
  void CloseCurrentDialog();
  // White, with an error, for an emotion without a colour.
  Platform::Color GetEmotionsColor(int index) const;
  // As if the player had tapped the current window.
  void NextDialog();

  // Called by name only (a delayed call from ShowDialog): shows the bottom
  // bar if a narration or character line is on screen.
  void OpenButtom();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnKey(const std::string& name);

  Platform::Subscription keys_;
  int shownLines_ = 0;
};

}  // namespace Presentation
