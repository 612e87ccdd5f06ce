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
      .Method("SetCharacter", &MMCharactersWindow::SetCharacter);
}

void MMCharactersWindow::SetCharacter(const std::string& ID) {
  bool shown = false;
  for (const auto& marker : characters) {
    if (!marker) continue;
    const bool match = marker->ID == ID;
    marker->gameObject()->SetActive(match);
    shown = shown || match;
  }
  if (!shown) Platform::Log::Error("MMCharactersWindow {0}: no picture carries the ID {1}", gameObject()->Path(), ID);
  Open();
  if (nameCharacter) nameCharacter->SetText(Text::GameStrings::GetString(ID));
  if (descriptionCharacter) descriptionCharacter->SetText(Text::GameStrings::GetString(ID + prefixID));
  const bool playable = ID == playableID;
  if (bttnPaly) bttnPaly->gameObject()->SetActive(playable);
  if (bttnNotPlay) bttnNotPlay->SetActive(!playable);
}

}  // namespace Windows
