/*
 * Fills the character window for one ID and forwards its play button to the matching card of the
 * menu. SetCharacter has to run before Play, because it picks the card button that Play presses
 * and that decides whether this window's own button is enabled. The texts come from the string
 * table, under the ID itself and under the ID with a suffix.
 */
#include "Windows/MMCharactersWindow.h"

#include "Platform/Core/Log.h"
#include "Text/GameStrings.h"

namespace Windows {

REGISTER_TYPE(MMCharactersWindow) {
  type.Field("nameCharacter", &MMCharactersWindow::nameCharacter)
      .Field("descriptionCharacter", &MMCharactersWindow::descriptionCharacter)
      .Field("bttnPaly", &MMCharactersWindow::bttnPaly)
      .Field("bttnNotPlay", &MMCharactersWindow::bttnNotPlay)
      .Field("characters", &MMCharactersWindow::characters)
      .Field("playButtons", &MMCharactersWindow::playButtons)
      .Method("SetCharacter", &MMCharactersWindow::SetCharacter)
      .Method("Play", &MMCharactersWindow::Play);
}

bool MMCharactersWindow::IsWritten(const std::string& ID) {
  for (const char* written : {"CHLOE", "PARRY", "OLIVIA", "TYLER"})
    if (ID == written) return true;
  return false;
}

void MMCharactersWindow::SetCharacter(const std::string& ID) {
  bool shown = false;
  // Cleared first, so that an ID without a match cannot leave Play pressing the card of the
  // character shown before.
  shownButton = nullptr;
  for (size_t i = 0; i < characters.size(); ++i) {
    const auto& marker = characters[i];
    if (!marker) continue;
    const bool match = marker->ID == ID;
    marker->gameObject()->SetActive(match);
    // The two lists are paired by index. When playButtons is shorter, shownButton stays null and
    // Play closes the window and logs an error.
    if (match && i < playButtons.size()) shownButton = playButtons[i];
    shown = shown || match;
  }
  if (!shown) Platform::Log::Error("MMCharactersWindow {0}: no picture carries the ID {1}", gameObject()->Path(), ID);
  Open();
  if (nameCharacter) nameCharacter->SetText(Text::GameStrings::GetString(ID));
  // For "CHLOE" this looks up "CHLOE_DESCRIPTION".
  if (descriptionCharacter) descriptionCharacter->SetText(Text::GameStrings::GetString(ID + prefixID));
  const bool playable = IsWritten(ID);
  if (bttnPaly) {
    bttnPaly->gameObject()->SetActive(playable);
    // A written story still ahead of the player's: the card says why.
    const Platform::Button* card = shownButton ? shownButton->gameObject()->GetComponent<Platform::Button>() : nullptr;
    bttnPaly->SetInteractable(!card || card->interactable());
  }
  if (bttnNotPlay) bttnNotPlay->SetActive(!playable);
}

void MMCharactersWindow::Play() {
  Close();
  if (shownButton)
    shownButton->OnClickButtonPlay();
  else
    Platform::Log::Error("MMCharactersWindow {0}: no card play button for the character shown", gameObject()->Path());
}

}  // namespace Windows
