#pragma once
// Turns a stretch of a screenplay (the character string table, keys from
// startKey up to endKey) into story steps under its own object: each key or
// marker line gets a copy of the matching step template, named and filled
// in from the key and its text. It works once, before its first frame.
// Rules, tables and the choices made where the screenplay is ambiguous are
// in docs/generator.md.
#include <string>
#include <string_view>
#include <vector>

#include "GameLogic/Action.h"
#include "GameLogic/ActionSceneLoader.h"
#include "Platform/Core/Behaviour.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Transform.h"
#include "Presentation/CharacterEmotionsController.h"

namespace Audio {
class ActionMusicPlayer;
}
namespace Presentation {
class ActionHeaderShow;
class ActionMainCharacterDialog;
class ActionCharacterDialog;
class ActionNotCharacterDialog;
class ActionNarrativeDialog;
class ActionChangeBackground;
}  // namespace Presentation

namespace GameLogic {

class ActionChangeDialog;
class ActionDiaryRecordAdd;
class ActionTriggerSplitter;

class LogicCreator : public Platform::Behaviour {
  PLATFORM_OBJECT(LogicCreator, Platform::Behaviour)

 public:
  using EmotionsMode = Presentation::CharacterEmotionsController::EmotionsMode;

  std::string startKey;
  std::string endKey;

  Platform::Ref<Presentation::ActionHeaderShow> prefabHeader;
  Platform::Ref<Platform::Transform> prefabProlog;
  Platform::Ref<Audio::ActionMusicPlayer> prefabMusicPlayer;
  Platform::Ref<Platform::GameObject> prefabMusicStopper;
  Platform::Ref<Presentation::ActionMainCharacterDialog> prefabMainCharacter;
  Platform::Ref<Presentation::ActionCharacterDialog> prefabCharacter;
  Platform::Ref<Presentation::ActionNotCharacterDialog> prefabNotCharacter;
  Platform::Ref<Presentation::ActionNarrativeDialog> prefabNarrative;
  Platform::Ref<Presentation::ActionChangeBackground> prefabChangeBackground;
  Platform::Ref<ActionChangeDialog> prefabChangeDialog;
  Platform::Ref<ActionChangeDialog> prefabChangeDialog3;
  Platform::Ref<ActionTriggerSplitter> triggerSplitter;
  // An ActionMGOpener (any step is accepted, so the generator does not
  // depend on the mini-game folder).
  Platform::Ref<Action> actionMGOpener;
  Platform::Ref<Platform::GameObject> prefabChat;
  // An ActionADSShower, for "#РЕКЛАМА": the story offers something for
  // watching an advertisement.
  Platform::Ref<Platform::GameObject> prefabADSShower;
  // An ActionWindowChapterOpener, for "#ОТКРЫТИЕ ГЛАВЫ": the chapter's
  // cliffhanger, and a key to go on to the next chapter.
  Platform::Ref<Platform::GameObject> prefabChapterOpener;
  Platform::Ref<Platform::GameObject> prefabBgFlashBackOn;
  Platform::Ref<Platform::GameObject> prefabBgFlashBackOff;
  // "#СЦЕНА: <name>": the story goes to that scene (a hidden-object scene)
  // and comes back to the next line.
  Platform::Ref<ActionSceneLoader> prefabSceneLoader;
  // The tutorial's markers (docs/tutorial.md): "#ПОДСКАЗКА: <object> <key>"
  // and "#ПОДСКАЗКА НЕТ" (message window), "#СТРЕЛКА: <object> [angle]
  // [ЗЕРКАЛЬНО]" and "#СТРЕЛКА НЕТ" (arrow), "#НАЖАТЬ: <object>" (an overlay
  // over it and the wait for its tap: the template carries both steps),
  // "#ЭКРАН: <name>" (a full-screen tutorial screen).
  Platform::Ref<Platform::GameObject> prefabTutorialWindow;
  Platform::Ref<Platform::GameObject> prefabTutorialArrow;
  Platform::Ref<Platform::GameObject> prefabTutorialClick;
  Platform::Ref<Platform::GameObject> prefabTutorialScreen;
  // "#ДНЕВНИК: <id>": the story unlocks diary record <id>.
  Platform::Ref<ActionDiaryRecordAdd> prefabDiaryRecord;
  // "#ОЦЕНКА": the story asks for a rating (an ActionRateWindowOpener).
  Platform::Ref<Platform::GameObject> prefabRateWindowOpener;
  // The scene name of such a line: what follows the colon, trimmed.
  static std::string GetSceneName(std::string_view markerLine);

  // The screenplay tables: the first keyword contained decides. Misses log
  // the error and give "" (Neutral for the emotion).
  static std::string GetBackgroundID(std::string_view markerLine);
  static std::string GetSongID(std::string_view markerLine);
  static std::string GetCharacterID(std::string_view text);
  static EmotionsMode GetEmotionsMode(std::string_view key, std::string_view text);

  // What a marker line ("#...") makes, by the rules in their order: the
  // fill-in after generation reads marker lines the same way.
  enum class MarkerKind {
    Prolog,
    FlashBackOff,
    FlashBackOn,
    Background,
    MusicStopper,
    Music,
    MiniGame,
    ChoiceEnd,
    Chat,
    SceneLoader,
    Advertisement,
    TutorialWindow,
    TutorialArrow,
    TutorialClick,
    TutorialScreen,
    ChapterOpener,
    DiaryRecord,
    Rate,
    None
  };
  static MarkerKind GetMarkerKind(std::string_view markerLine);

  // Whether the run has happened (it happens once).
  bool Generated() const { return generated_; }
  // Runs the generation now unless it has run; Start() calls it. For tools
  // that build a story without running frames.
  void Generate();

 protected:
  void Start() override;

 private:
  struct Generation;
  void ApplyMarker(Generation& g, const std::string& item);
  void ApplyTutorialMarker(Generation& g, const std::string& item);
  void ApplyTextKey(Generation& g, const std::string& item);
  void ApplyOption(Generation& g, const std::string& key);
  void ApplyDialog(Generation& g, const std::string& key, bool unseen);
  ActionChangeDialog* UpgradeToThree(Generation& g, ActionChangeDialog& old);

  bool generated_ = false;
};

}  // namespace GameLogic
