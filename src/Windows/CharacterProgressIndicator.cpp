/*
 * Writes one character's progress line once, when the object awakes. Awake compares the
 * character's index with the save's current one, counts the story's chapters only where the count
 * will be shown, and passes it to ProgressText, which picks the wording and gets the finished
 * count from CompletedChapters. Those last two are static and take the record as a parameter,
 * though the wording still comes from the string tables.
 */
#include "Windows/CharacterProgressIndicator.h"

#include <charconv>

#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/Resources.h"
#include "Text/GameStrings.h"
#include "Windows/MMButtonPalyController.h"

namespace Windows {

using Persistence::SaveManager;

REGISTER_TYPE(CharacterProgressIndicator) {
  type.Field("characterIndex", &CharacterProgressIndicator::characterIndex)
      .Field("indicatorText", &CharacterProgressIndicator::indicatorText);
}

int CharacterProgressIndicator::CompletedChapters(const Persistence::SaveData& record) {
  for (const Persistence::TriggerData& flag : record.triggerDataList) {
    // Matched as a substring, and the first flag that matches decides, even when its value turns
    // out to be unreadable.
    if (flag.triggerID.find("CurrentCharacterCopmlete") == std::string::npos) continue;
    int value = 0;
    const char* end = flag.value.data() + flag.value.size();
    auto [at, error] = std::from_chars(flag.value.data(), end, value);
    // Requiring the parse to reach the end refuses trailing characters: "3" gives 3, while "3a"
    // and an empty value log an error and give 0.
    if (error == std::errc() && at == end) return value;
    Platform::Log::Error("CharacterProgressIndicator: the flag {0} holds \"{1}\", not a whole number; 0 shown",
                         flag.triggerID, flag.value);
    return 0;
  }
  if (record.actionDataList.empty()) return 0;
  const int chapter = record.actionDataList[0];
  // Being in chapter 4 means 3 are done; 0 and 1 both give 0.
  return chapter < 2 ? 0 : chapter - 1;
}

int CharacterProgressIndicator::TotalChapters(const std::string& characterName) const {
  const std::string name = Platform::Format(messagePrefabTemplate, characterName);
  std::shared_ptr<const Platform::Template> story = Platform::Resources::Get().Load<Platform::Template>(name);
  if (!story) return 0;
  const auto children = story->data.find("children");
  if (children == story->data.end() || !children->is_array() || children->empty()) {
    Platform::Log::Error("CharacterProgressIndicator: the story {0} has no chapters", name);
    return 0;
  }
  // The coming-soon ending the generator appends is no chapter to read.
  auto comingSoon = [](const Platform::Json& chapter) {
    const auto steps = chapter.find("children");
    // A chapter without steps is not taken for the ending, so it still counts.
    if (steps == chapter.end() || !steps->is_array() || steps->empty()) return false;
    for (const Platform::Json& step : *steps) {
      const auto components = step.find("components");
      if (components == step.end() || !components->is_array()) return false;
      // Every step must carry the coming-soon component; a single ordinary step makes this a real
      // chapter. The is_object test comes first because value() throws on anything but an object.
      bool soon = false;
      for (const Platform::Json& component : *components)
        soon = soon || (component.is_object() && component.value("type", "") == "ActionComingSoon");
      if (!soon) return false;
    }
    return true;
  };
  // The first child is the introduction. Ten children give 9 chapters, or 8 when the last is the
  // coming-soon ending. The check for more than 0 keeps a story with a single child at 0 instead
  // of -1.
  int chapters = static_cast<int>(children->size()) - 1;
  if (chapters > 0 && comingSoon(children->back())) --chapters;
  return chapters;
}

std::string CharacterProgressIndicator::ProgressText(int characterIndex, const Persistence::SaveData& record,
                                                     int total) {
  // The finished test comes first, so the current character also reads as completed once the game
  // is over. With character 2 current in an unfinished game, 1 is completed, 3 is not available
  // and 2 gets the count.
  if (characterIndex < record.currentCharacterID || MMButtonPalyController::IsGameFinished(record))
    return Text::GameStrings::GetString("COMPLETED");
  if (characterIndex > record.currentCharacterID) return Text::GameStrings::GetString("NOT_AVAILABLE");
  return Platform::Format("{0} {1}/{2}", Text::GameStrings::GetString("CONTENT_WINDOW_PROGRESS"),
                          CompletedChapters(record), total);
}

void CharacterProgressIndicator::Awake() {
  const Persistence::SaveData& record = SaveManager::SaveData();
  // Must agree with the last case of ProgressText, the only one that uses the total; for the
  // others the story template is not loaded at all.
  const bool current = characterIndex == record.currentCharacterID && !MMButtonPalyController::IsGameFinished(record);
  const int total = current ? TotalChapters(SaveManager::GetMainCharacterName()) : 0;
  if (!indicatorText) {
    Platform::Log::Error("CharacterProgressIndicator on {0}: indicatorText is not set", gameObject()->Path());
    return;
  }
  indicatorText->SetText(ProgressText(characterIndex, record, total));
}

}  // namespace Windows
