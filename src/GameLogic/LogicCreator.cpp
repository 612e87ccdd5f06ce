/*
 * Builds a tree of story steps in one pass over the segment's keys. Generate sends each item to
 * one of three places: the header copy, ApplyMarker for "#" lines, or ApplyTextKey for string
 * keys. They share a Generation, which holds the transform that new steps go under and the stack
 * of open choices. A choice line pushes, an option line moves the parent into that option's
 * branch, and an end line pops and moves it back out. Item order therefore decides the tree's
 * shape, and a line that can't be used is logged and skipped.
 */
#include "GameLogic/LogicCreator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "Audio/ActionMusicPlayer.h"
#include "GameLogic/ActionDiaryRecordAdd.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Tutorial/ActionTutorialArrow.h"
#include "GameLogic/Tutorial/ActionTutorialClickObjectNamedTarget.h"
#include "GameLogic/Tutorial/ActionTutorialScreen.h"
#include "GameLogic/Tutorial/ActionTutorialWindow.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Data/DataLoader.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionCharacterDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/ActionMainCharacterDialog.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "Presentation/ActionNotCharacterDialog.h"
#include "Presentation/DialogsManeger.h"
#include "Text/GameStrings.h"

namespace GameLogic {

// A template may stay unset as long as no line calls for it; a line that does is reported and
// makes no step.
REGISTER_TYPE(LogicCreator) {
  type.Field("startKey", &LogicCreator::startKey)
      .Field("endKey", &LogicCreator::endKey)
      .Field("prefabHeader", &LogicCreator::prefabHeader)
      .Field("prefabProlog", &LogicCreator::prefabProlog)
      .Field("prefabMusicPlayer", &LogicCreator::prefabMusicPlayer)
      .Field("prefabMusicStopper", &LogicCreator::prefabMusicStopper)
      .Field("prefabMainCharacter", &LogicCreator::prefabMainCharacter)
      .Field("prefabCharacter", &LogicCreator::prefabCharacter)
      .Field("prefabNotCharacter", &LogicCreator::prefabNotCharacter)
      .Field("prefabNarrative", &LogicCreator::prefabNarrative)
      .Field("prefabChangeBackground", &LogicCreator::prefabChangeBackground)
      .Field("prefabChangeDialog", &LogicCreator::prefabChangeDialog)
      .Field("prefabChangeDialog3", &LogicCreator::prefabChangeDialog3)
      .Field("triggerSplitter", &LogicCreator::triggerSplitter)
      .Field("actionMGOpener", &LogicCreator::actionMGOpener)
      .Field("prefabChat", &LogicCreator::prefabChat)
      .Field("prefabADSShower", &LogicCreator::prefabADSShower)
      .Field("prefabChapterOpener", &LogicCreator::prefabChapterOpener)
      .Field("prefabBgFlashBackOn", &LogicCreator::prefabBgFlashBackOn)
      .Field("prefabBgFlashBackOff", &LogicCreator::prefabBgFlashBackOff)
      .Field("prefabSceneLoader", &LogicCreator::prefabSceneLoader)
      .Field("prefabTutorialWindow", &LogicCreator::prefabTutorialWindow)
      .Field("prefabTutorialArrow", &LogicCreator::prefabTutorialArrow)
      .Field("prefabTutorialClick", &LogicCreator::prefabTutorialClick)
      .Field("prefabTutorialScreen", &LogicCreator::prefabTutorialScreen)
      .Field("prefabDiaryRecord", &LogicCreator::prefabDiaryRecord)
      .Field("prefabRateWindowOpener", &LogicCreator::prefabRateWindowOpener);
}

namespace {

// An empty part is contained in any text, so callers must not pass an empty key they mean as "no
// match".
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
// substr stops at the end of a short text, so a text shorter than the part simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view part) { return text.substr(0, part.size()) == part; }

// The character (a whole UTF-8 sequence) at code-point position `index`, or
// "" past the end.
std::string CharacterAt(std::string_view text, size_t index) {
  size_t i = 0;
  for (size_t n = 0; i < text.size(); ++n) {
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so they join the character before
    // them. A Cyrillic letter takes two bytes and still counts as one position.
    size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
    if (n == index) return std::string(text.substr(i, length));
    i += length;
  }
  return {};
}

// Works byte by byte and is meant for the Latin IDs of the tables. The lambda takes unsigned char
// because std::tolower is undefined for negative values.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// One table row: a text that contains `keyword` yields `id`. Both views point at string literals,
// so they stay valid for the whole run.
struct Keyword {
  std::string_view keyword;
  std::string_view id;
};

// Only the screenplay's keywords, in the order they are tested.
constexpr std::array<Keyword, 21> kBackgrounds{{
    {"КАБИНЕТ ДИРЕКТОРА", "director_office"},
    {"ШКОЛЬНЫЙ КОРИДОР", "corridor_university"},
    {"КЛАССНАЯ КОМНАТА", "lecture_hall"},
    {"НОЧНОЙ ШКОЛЬНЫЙ ДВОР", "schoolyard3"},
    {"ШКОЛЬНЫЙ ДВОР2", "schoolyard2"},
    // One variant of each is drawn from [1, 2): always 1.
    {"ШКОЛЬНЫЙ ДВОР", "schoolyard1"},
    {"БИБЛИОТЕКА", "library"},
    {"УЛИЦА", "street"},
    {"КАФЕ", "cafe_darwins"},
    {"КОМНАТА ХЛОИ", "chloe_room"},
    {"ТАЙНАЯ КОМНАТА", "secret_room"},
    {"ХИЖИНА У ОЗЕРА", "hut_by_lake"},
    {"ХИЖИНА ВНУТРИ", "hut_inside"},
    {"ЛЕС", "forest1"},
    {"ДВОР ЧАСТНОГО ДОМА", "private_house"},
    {"ГОСТИНАЯ ОЛИВИИ", "hall_house"},
    {"СПАЛЬНЯ РОДИТЕЛЕЙ ОЛИВИИ", "bedroom_parents"},
    {"ПРИСТАНЬ", "jetty"},
    {"АКТОВЫЙ ЗАЛ", "assembly_hall"},
    {"КОМНАТА ТАЙЛЕРА", "tyler_room"},
    {"ЛОДОЧНАЯ СТАНЦИЯ", "boathouse"},
}};

// Two keywords may share one ID, as the first two do; a line is given the ID of the first row it
// contains.
constexpr std::array<Keyword, 7> kSongs{{
    {"СТРАШНАЯ", "disturbing"},
    {"ТРЕВОЖНАЯ", "disturbing"},
    {"ВЕСЕЛАЯ", "funny"},
    {"НЕЙТРАЛЬНАЯ", "neutral"},
    {"РОМАНТИЧНАЯ", "romantic"},
    {"ГРУСТНАЯ", "sad"},
    {"ТОРЖЕСТВЕННАЯ", "solemn"},
}};

// Most names include the " (" that opens the emotion note, so a name merely mentioned in the
// speech is less likely to match. Rows without the bracket match anywhere in the text, which is
// why a bracketed name above them wins.
constexpr std::array<Keyword, 19> kSpeakers{{
    {"Мистер Пристли (", "MR_PRIESTLEY"},
    {"Мистер Эванс (", "MR_EVANS"},
    {"Эванс (", "MR_EVANS"},
    {"Аманда (", "AMANDA"},
    {"Хлои (", "CHLOE"},
    {"Кэрри (", "KERRY"},
    {"Оливия (", "OLIVIA"},
    {"Джулиан (", "JULIAN"},
    {"Тайлер (", "TYLER"},
    {"Пэрри (", "PARRY"},
    {"Эбби (", "ABBY"},
    {"Хелен (", "HELEN"},
    {"Мама (", "MUM"},
    {"Отец", "DAD"},
    {"Полицейский", "OFFICER"},
    {"Чарли", "CHARLIE"},
    {"Доктор", "DOCTOR"},
    {"силуэт ", "SILHOUETTE"},
    // A Latin capital C, then Cyrillic: the screenplay has it written so.
    {"C"
     "илуэт ",
     "SILHOUETTE"},
}};

// The same idea as Keyword, with an emotion as the result.
struct EmotionKeyword {
  std::string_view keyword;
  LogicCreator::EmotionsMode mode;
};

// The keywords are stems cut before the ending, so " (удивл" matches every form of the word. The
// leading space and bracket tie the match to the start of a note.
constexpr std::array<EmotionKeyword, 6> kEmotions{{
    {" (удивл", LogicCreator::EmotionsMode::Surprised},
    {" (зл", LogicCreator::EmotionsMode::Evil},
    {" (грустн", LogicCreator::EmotionsMode::Sad},
    {" (нейтральн", LogicCreator::EmotionsMode::Neutral},
    {" (без портрета", LogicCreator::EmotionsMode::Neutral},
    {" (весел", LogicCreator::EmotionsMode::Сheerful},
}};

// The table is searched from the top, so a keyword that contains another one must stand above it.
// The pointer refers to the constant table and is null when no row matches.
template <size_t N>
const Keyword* FirstContained(const std::array<Keyword, N>& table, std::string_view text) {
  for (const Keyword& entry : table)
    if (Contains(text, entry.keyword)) return &entry;
  return nullptr;
}

}  // namespace

// Row order matters here: "НОЧНОЙ ШКОЛЬНЫЙ ДВОР" also contains "ШКОЛЬНЫЙ ДВОР". Because the longer
// row is tested first, the night line gives "schoolyard3" and not "schoolyard1".
std::string LogicCreator::GetBackgroundID(std::string_view markerLine) {
  if (const Keyword* entry = FirstContained(kBackgrounds, markerLine)) return std::string(entry->id);
  Platform::Log::Error("{0} have not BackgroundID", markerLine);
  return {};
}

std::string LogicCreator::GetSongID(std::string_view markerLine) {
  if (const Keyword* entry = FirstContained(kSongs, markerLine)) return std::string(entry->id);
  Platform::Log::Error("{0} have not SongID", markerLine);
  return {};
}

// A miss is silent here, unlike in the two lookups above: ApplyDialog takes the empty ID as a line
// whose speaker is unknown and still makes a step for it.
std::string LogicCreator::GetCharacterID(std::string_view text) {
  if (const Keyword* entry = FirstContained(kSpeakers, text)) return std::string(entry->id);
  return {};
}

// `key` serves only the error message; the text alone decides. "Хлои (зло)" contains " (зл" and
// gives Evil, while a text without a known note is logged and gives Neutral.
LogicCreator::EmotionsMode LogicCreator::GetEmotionsMode(std::string_view key, std::string_view text) {
  for (const EmotionKeyword& entry : kEmotions)
    if (Contains(text, entry.keyword)) return entry.mode;
  Platform::Log::Error("{0} have not EmotionsMode string :  {1}", key, text);
  return EmotionsMode::Neutral;
}

// The state of one run, passed by reference through all the Apply methods. `parent` is where the
// next step goes; `choices` is a stack, so an inner choice must end before the outer one is
// reached again.
struct LogicCreator::Generation {
  Platform::Transform* parent = nullptr;
  std::vector<Platform::Ref<ActionChangeDialog>> choices;

  // The most recent open choice still alive (null when none).
  ActionChangeDialog* Top() {
    while (!choices.empty() && !choices.back()) choices.pop_back();
    // Dead entries were dropped just above, so an empty stack here means that no choice is open.
    return choices.empty() ? nullptr : choices.back().get();
  }
};

namespace {

// A copy of a step template under `parent`, named; null (reported) when the
// template is not set.
template <class T>
T* CopyOf(const Platform::Ref<T>& source, const char* field, Platform::Transform* parent, std::string name,
          std::string_view item) {
  // The field name and the item go into the message, so the log tells both which template to set
  // and which line needed it.
  if (!source) {
    Platform::Log::Error("LogicCreator: no template in {0} for {1}; line skipped", field, item);
    return nullptr;
  }
  // Callers must test the result: it is null for an unset template and also when Instantiate
  // yields nothing.
  T* copy = Platform::Instantiate(*source, parent);
  if (copy) copy->gameObject()->SetName(std::move(name));
  return copy;
}

// The overload for templates held as whole objects rather than as one of their components; it
// differs only in naming the copy directly.
Platform::GameObject* CopyOf(const Platform::Ref<Platform::GameObject>& source, const char* field,
                             Platform::Transform* parent, std::string name, std::string_view item) {
  if (!source) {
    Platform::Log::Error("LogicCreator: no template in {0} for {1}; line skipped", field, item);
    return nullptr;
  }
  Platform::GameObject* copy = Platform::Instantiate(*source, parent);
  if (copy) copy->SetName(std::move(name));
  return copy;
}

}  // namespace

void LogicCreator::Start() { Generate(); }

// The flag is set before anything can fail, so a run that stops for want of a startKey also counts
// as the one run, and a later call does nothing.
void LogicCreator::Generate() {
  if (generated_) return;
  generated_ = true;
  // Without this stop an empty startKey would be contained in every item, and each line would
  // become a header.
  if (startKey.empty()) {
    Platform::Log::Error("LogicCreator at {0}: no startKey; nothing generated", gameObject()->Path());
    return;
  }
  // The run begins with this object as the parent and no open choice. A choice still open after
  // the last item is dropped with this local; its steps stay in the tree.
  Generation g;
  g.parent = transform();
  for (const std::string& item : Text::GameStrings::GetSegmentKeys(startKey, endKey)) {
    Platform::Log::Info("{0}", item);
    // Tested before the "#" check, so any item that contains startKey makes a header, whatever
    // else it holds.
    if (Contains(item, startKey)) {
      CopyOf(prefabHeader, "prefabHeader", g.parent, "Header", item);
    } else if (StartsWith(item, "#")) {
      ApplyMarker(g, item);
    } else {
      ApplyTextKey(g, item);
    }
  }
}

// Splits at the first colon, so later colons belong to the name, and inner spaces stay. "#СЦЕНА:
// park \r" gives "park"; no colon, or nothing but blanks after it, gives "". Diary lines use it
// for their record ID too.
std::string LogicCreator::GetSceneName(std::string_view item) {
  size_t colon = item.find(':');
  if (colon == std::string_view::npos) return {};
  // Blanks go from both ends; the carriage return is expected only at the end, where lines with
  // Windows endings leave it.
  std::string_view name = item.substr(colon + 1);
  while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.remove_prefix(1);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t' || name.back() == '\r')) name.remove_suffix(1);
  return std::string(name);
}

// The first test that holds decides, so the order is part of the rules. Tests by prefix look only
// at the line's start, while tests by content can be set off by any later word, including a name
// after the colon.
LogicCreator::MarkerKind LogicCreator::GetMarkerKind(std::string_view item) {
  // Position 1 is the character right after "#", so "#P2" is a prologue. It must be a Latin P.
  if (CharacterAt(item, 1) == "P") return MarkerKind::Prolog;
  // Before the keyword tests: a record ID may hold their letters.
  if (StartsWith(item, "#ДНЕВНИК:")) return MarkerKind::DiaryRecord;
  if (StartsWith(item, "#ОЦЕНКА")) return MarkerKind::Rate;
  if (Contains(item, "КОНЕЦ ФЛЭШБЕК")) return MarkerKind::FlashBackOff;
  // Must stay above the background test, because "ФЛЭШБЭК" itself contains "БЭК" and would be
  // taken for a background line.
  if (Contains(item, "ФЛЭШБЭК")) return MarkerKind::FlashBackOn;
  if (Contains(item, "БЭК")) return MarkerKind::Background;
  // The stopper is a music line that also holds "НЕТ"; without that word the line asks for a song.
  if (Contains(item, "МУЗЫКА")) return Contains(item, "НЕТ") ? MarkerKind::MusicStopper : MarkerKind::Music;
  if (StartsWith(item, "#MG")) return MarkerKind::MiniGame;
  if (StartsWith(item, "#СЦЕНА:")) return MarkerKind::SceneLoader;
  if (StartsWith(item, "#ПОДСКАЗКА")) return MarkerKind::TutorialWindow;
  if (StartsWith(item, "#СТРЕЛКА")) return MarkerKind::TutorialArrow;
  if (StartsWith(item, "#НАЖАТЬ:")) return MarkerKind::TutorialClick;
  if (StartsWith(item, "#ЭКРАН:")) return MarkerKind::TutorialScreen;
  // Comes after the scene, tutorial and mini-game prefixes, so that "#СЦЕНА: CHURCH" stays a scene
  // line and does not end a choice.
  if (Contains(item, "CH")) return MarkerKind::ChoiceEnd;
  if (Contains(item, "ВХОДЯЩЕЕ СООБЩЕНИЕ")) return MarkerKind::Chat;
  if (Contains(item, "РЕКЛАМА")) return MarkerKind::Advertisement;
  if (Contains(item, "ОТКРЫТИЕ ГЛАВЫ")) return MarkerKind::ChapterOpener;
  // A marker that fits no rule makes no step, and ApplyMarker passes over it without a message.
  return MarkerKind::None;
}

// Each case makes at most one step under g.parent. Only the prologue and the end of a choice
// change the parent for the lines that follow.
void LogicCreator::ApplyMarker(Generation& g, const std::string& item) {
  switch (GetMarkerKind(item)) {
    case MarkerKind::Prolog: {
      if (!prefabProlog) {
        Platform::Log::Error("LogicCreator: no template in {0} for {1}; line skipped", "prefabProlog", item);
        return;
      }
      // The copy goes under this object and not under g.parent, so prologues stand side by side at
      // the top level instead of nesting. The template is held as a Transform, hence the step to
      // its object.
      Platform::GameObject* copy = Platform::Instantiate(*prefabProlog->gameObject(), transform());
      if (!copy) return;
      // Position 2 is the character after "#P": "#P2" names the copy "Prolog2". A bare "#P" gives
      // just "Prolog".
      copy->SetName("Prolog" + CharacterAt(item, 2));
      g.parent = copy->transform();
      return;
    }
    case MarkerKind::FlashBackOff:
      CopyOf(prefabBgFlashBackOff, "prefabBgFlashBackOff", g.parent, "BgFlashBackOff", item);
      return;
    case MarkerKind::FlashBackOn:
      CopyOf(prefabBgFlashBackOn, "prefabBgFlashBackOn", g.parent, "BgFlashBackOn", item);
      return;
    case MarkerKind::Background:
      // The ID is looked up only once a copy exists, so an unset template logs one error, not two.
      // An unknown place sets an empty ID on the step.
      if (auto* step = CopyOf(prefabChangeBackground, "prefabChangeBackground", g.parent, "ChangeBackground", item))
        step->SetBackgroundID(GetBackgroundID(item));
      return;
    case MarkerKind::MusicStopper:
      CopyOf(prefabMusicStopper, "prefabMusicStopper", g.parent, "MusicStopper", item);
      return;
    case MarkerKind::Music:
      if (auto* step = CopyOf(prefabMusicPlayer, "prefabMusicPlayer", g.parent, "MusicPlayer", item))
        step->AddMusic(GetSongID(item));
      return;
    case MarkerKind::MiniGame:
      // Position 3 follows "#MG", so "#MG4" names the step "MG4". Only that single character is
      // used.
      CopyOf(actionMGOpener, "actionMGOpener", g.parent, "MG" + CharacterAt(item, 3), item);
      return;
    case MarkerKind::ChoiceEnd: {
      ActionChangeDialog* choice = g.Top();
      if (!choice) {
        Platform::Log::Warning("LogicCreator: end of choice {0} without an open choice; ignored", item);
        return;
      }
      // Only the stack entry goes; the choice stays in the tree. Its own parent becomes current
      // again, so the next lines land beside the choice. For an inner choice that parent is the
      // branch of the outer one.
      g.choices.pop_back();
      g.parent = choice->transform()->parent();
      return;
    }
    case MarkerKind::Chat:
      CopyOf(prefabChat, "prefabChat", g.parent, "Chat", item);
      return;
    case MarkerKind::SceneLoader: {
      // The name is read before the copy is made, so that a line without one leaves no empty step
      // behind.
      std::string scene = GetSceneName(item);
      if (scene.empty()) {
        Platform::Log::Warning("LogicCreator: scene line {0} names no scene; ignored", item);
        return;
      }
      if (auto* step = CopyOf(prefabSceneLoader, "prefabSceneLoader", g.parent, "SceneLoader_" + scene, item))
        step->sceneName = scene;
      return;
    }
    case MarkerKind::Advertisement:
      CopyOf(prefabADSShower, "prefabADSShower", g.parent, "ADSShower", item);
      return;
    case MarkerKind::TutorialWindow:
    case MarkerKind::TutorialArrow:
    case MarkerKind::TutorialClick:
    case MarkerKind::TutorialScreen:
      ApplyTutorialMarker(g, item);
      return;
    case MarkerKind::ChapterOpener:
      CopyOf(prefabChapterOpener, "prefabChapterOpener", g.parent, "ChapterOpener", item);
      return;
    case MarkerKind::DiaryRecord: {
      // GetSceneName is used for its trimming alone: the part after the colon is a record ID here.
      std::string id = GetSceneName(item);
      if (id.empty()) {
        Platform::Log::Warning("LogicCreator: diary line {0} names no record; ignored", item);
        return;
      }
      if (auto* step = CopyOf(prefabDiaryRecord, "prefabDiaryRecord", g.parent, "DiaryRecord_" + id, item))
        step->id = id;
      return;
    }
    case MarkerKind::Rate:
      CopyOf(prefabRateWindowOpener, "prefabRateWindowOpener", g.parent, "RateWindowOpener", item);
      return;
    case MarkerKind::None:
      return;
  }
}

namespace {

// The words after the colon of a marker line.
std::vector<std::string> MarkerWords(std::string_view item) {
  std::vector<std::string> words;
  size_t colon = item.find(':');
  if (colon == std::string_view::npos) return words;
  std::string current;
  for (char c : item.substr(colon + 1)) {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!current.empty()) words.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // gathered.
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

}  // namespace

// Called only for the four tutorial kinds. It works out the kind again from the line, then fills
// the copy through the step component found on it.
void LogicCreator::ApplyTutorialMarker(Generation& g, const std::string& item) {
  const MarkerKind kind = GetMarkerKind(item);
  // The hiding form has no colon: "#ПОДСКАЗКА НЕТ" hides. The colon test keeps an object name that
  // contains "НЕТ" from turning a showing line into a hiding one.
  const bool hide = Contains(item, "НЕТ") && item.find(':') == std::string::npos;
  const std::vector<std::string> words = MarkerWords(item);
  // Past this point words[0] exists whenever `hide` is false; each use of it below relies on that.
  if (!hide && words.empty()) {
    Platform::Log::Warning("LogicCreator: tutorial line {0} names nothing; ignored", item);
    return;
  }
  switch (kind) {
    case MarkerKind::TutorialWindow: {
      Platform::GameObject* copy = CopyOf(prefabTutorialWindow, "prefabTutorialWindow", g.parent,
                                          hide ? "TutorialWindowHide" : "TutorialWindow_" + words[0], item);
      auto* step = copy ? copy->GetComponent<ActionTutorialWindow>() : nullptr;
      if (!step) return;
      step->mode = hide ? ActionTutorialWindow::Mode::Hide : ActionTutorialWindow::Mode::Show;
      if (!hide) {
        // The first word is the object and the second the text key; further words are ignored.
        // Without a key the step keeps the message of its template.
        step->namedObjectID = words[0];
        if (words.size() > 1)
          step->message = words[1];
        else
          Platform::Log::Warning("LogicCreator: tutorial line {0} names no text key", item);
      }
      return;
    }
    case MarkerKind::TutorialArrow: {
      Platform::GameObject* copy = CopyOf(prefabTutorialArrow, "prefabTutorialArrow", g.parent,
                                          hide ? "TutorialArrowHide" : "TutorialArrow_" + words[0], item);
      auto* step = copy ? copy->GetComponent<ActionTutorialArrow>() : nullptr;
      if (!step) return;
      step->mode = hide ? ActionTutorialArrow::Mode::Hide : ActionTutorialArrow::Mode::Show;
      if (hide) return;
      step->namedObjectID = words[0];
      // Angle and mirror word may come in either order. "Shop 45 ЗЕРКАЛЬНО" sets rotation to 45
      // and flipX to true; if two angles are given, the last one stays.
      for (size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "ЗЕРКАЛЬНО") {
          step->flipX = true;
          continue;
        }
        char* end = nullptr;
        const float angle = std::strtof(words[i].c_str(), &end);
        // The whole word must be a number: "45" leaves `end` at the terminator, while "45x" stops
        // at the x and is reported, leaving the rotation as it was.
        if (end && *end == '\0' && end != words[i].c_str())
          step->rotation = angle;
        else
          Platform::Log::Warning("LogicCreator: tutorial line {0}: \"{1}\" is neither an angle nor ЗЕРКАЛЬНО", item,
                                 words[i]);
      }
      return;
    }
    // This prefix and the screen's include the colon, so `hide` is false for both and words[0] can
    // be read without a test.
    case MarkerKind::TutorialClick: {
      Platform::GameObject* copy =
          CopyOf(prefabTutorialClick, "prefabTutorialClick", g.parent, "TutorialClick_" + words[0], item);
      if (auto* step = copy ? copy->GetComponent<ActionTutorialClickObjectNamedTarget>() : nullptr)
        step->namedObjectTarget = words[0];
      return;
    }
    case MarkerKind::TutorialScreen: {
      Platform::GameObject* copy =
          CopyOf(prefabTutorialScreen, "prefabTutorialScreen", g.parent, "TutorialScreen_" + words[0], item);
      if (auto* step = copy ? copy->GetComponent<ActionTutorialScreen>() : nullptr) step->screenName = words[0];
      return;
    }
    default:
      return;
  }
}

// The first letter test that holds decides the kind of step. A key that passes none of them makes
// nothing and is not reported.
void LogicCreator::ApplyTextKey(Generation& g, const std::string& key) {
  // Must come first: a trigger key such as "TCH1" also contains "CH" and would otherwise open a
  // choice.
  if (StartsWith(key, "T")) {
    CopyOf(triggerSplitter, "triggerSplitter", g.parent, "triggerSplitter_" + key, key);
  } else if (Contains(key, "N")) {
    if (auto* step = CopyOf(prefabNarrative, "prefabNarrative", g.parent, "narrative" + key, key)) step->SetID(key);
  } else if (Contains(key, "D")) {
    ApplyDialog(g, key, false);
  } else if (Contains(key, "U")) {
    ApplyDialog(g, key, true);
  } else if (Contains(key, "CH")) {
    // The underscore tells an option from its choice: "CH1" opens the choice and "CH1_2" is its
    // second option.
    if (Contains(key, "_")) {
      ApplyOption(g, key);
      return;
    }
    auto* choice = CopyOf(prefabChangeDialog, "prefabChangeDialog", g.parent, "ChangeDialog_" + key, key);
    if (!choice) return;
    choice->SetEmotionsMode(GetEmotionsMode(key, Text::GameStrings::GetString(key)));
    choice->SetID(key);
    // For "CH1" this is "TCH1", the form of key that the first branch turns into a trigger
    // splitter.
    choice->triggerName = "T" + key;
    // g.parent is left alone here. Lines go on landing beside the choice until an option line
    // moves the parent into a branch.
    g.choices.emplace_back(choice);
  }
}

// `unseen` picks the template for a speaker who is not shown. The speaker and the emotion both
// come from the line's text, not from the key.
void LogicCreator::ApplyDialog(Generation& g, const std::string& key, bool unseen) {
  const std::string text = Text::GameStrings::GetString(key);
  const std::string speaker = GetCharacterID(text);
  // An unseen line of the main character skips this branch and is built like any other unseen
  // line.
  if (!unseen && Contains(speaker, Presentation::DialogsManeger::MainCharacterID())) {
    auto* step = CopyOf(prefabMainCharacter, "prefabMainCharacter", g.parent, Lower(speaker) + "_" + key, key);
    if (!step) return;
    step->SetEmotionsMode(GetEmotionsMode(key, text));
    step->SetID(key);
    return;
  }
  // With speaker "OLIVIA" and key "D5" the step is named "olivia_D5"; without a known speaker it
  // is just "D5".
  const std::string name = speaker.empty() ? key : Lower(speaker) + "_" + key;
  // A generic lambda, since the two step types are separate classes that are filled by the same
  // calls.
  auto fill = [&](auto* step) {
    if (!step) return;
    step->SetID(key);
    // Without a speaker the character and emotion of the template stay, and no emotion lookup is
    // made that could log a miss.
    if (speaker.empty()) return;
    step->SetCharacterID(speaker);
    step->SetEmotionsMode(GetEmotionsMode(key, text));
  };
  if (unseen)
    fill(CopyOf(prefabNotCharacter, "prefabNotCharacter", g.parent, name, key));
  else
    fill(CopyOf(prefabCharacter, "prefabCharacter", g.parent, name, key));
}

// Points the run at one branch of the innermost open choice. A refused line leaves g.parent as it
// was, so the lines after it continue where the earlier ones went.
void LogicCreator::ApplyOption(Generation& g, const std::string& key) {
  // The key has at least "CH" and "_" in it when ApplyTextKey calls this, so back() has a
  // character to read.
  const char last = key.back();
  if (last < '1' || last > '9') {
    Platform::Log::Warning("LogicCreator: option line {0} does not end in an option number; ignored", key);
    return;
  }
  // For "CH1_2" the last character gives n = 2, which is changeData[1]. Zero was refused above, so
  // n - 1 can't go below 0.
  const int n = last - '0';
  ActionChangeDialog* choice = g.Top();
  if (!choice) {
    Platform::Log::Warning("LogicCreator: option line {0} without an open choice; ignored", key);
    return;
  }
  // Only a choice that has fewer options becomes a three-option one: a
  // second "_3" must not throw away the third option's lines.
  if (n > 2 && choice->changeData.size() < 3) {
    choice = UpgradeToThree(g, *choice);
    if (!choice) return;
  }
  // Checks the choice as it stands now, after a possible upgrade. The size is tested first, so the
  // index on the right is in range.
  if (static_cast<size_t>(n) > choice->changeData.size() || !choice->changeData[n - 1].action) {
    Platform::Log::Warning("LogicCreator: option line {0}: choice {1} has no prepared option {2}; ignored", key,
                           choice->gameObject()->name(), n);
    return;
  }
  ChangeData& option = choice->changeData[n - 1];
  option.textID = key;
  // From here each step becomes part of this option's branch, until another option line or the end
  // of the choice.
  g.parent = option.action->transform();
}

// Swaps a choice for a copy of the three-option template and keeps what was already built in its
// first two branches. `old` must be the top of the stack, since its entry is popped here; it is
// destroyed at the end, so callers go on with the returned choice.
ActionChangeDialog* LogicCreator::UpgradeToThree(Generation& g, ActionChangeDialog& old) {
  if (!prefabChangeDialog3) {
    Platform::Log::Error("LogicCreator: no template in {0} for {1}; line skipped", "prefabChangeDialog3",
                         old.gameObject()->name());
    return nullptr;
  }
  g.choices.pop_back();
  Platform::Transform* parent = old.transform()->parent();
  ActionChangeDialog* copy = Platform::Instantiate(*prefabChangeDialog3, parent);
  if (!copy) return nullptr;
  // Where the old one stood, so the steps after it keep their order.
  copy->transform()->SetSiblingIndex(old.transform()->GetSiblingIndex());
  copy->gameObject()->SetName(old.gameObject()->name());
  copy->SetEmotionsMode(old.EmotionsMode());
  copy->SetID(old.GetID());
  copy->triggerName = old.triggerName;
  // Two options at most are carried over, fewer if either side has fewer. The third one stays as
  // the new template prepared it, ready for the "_3" line.
  for (size_t i = 0; i < 2 && i < old.changeData.size() && i < copy->changeData.size(); ++i) {
    ChangeData& target = copy->changeData[i];
    // Has to be read before `action` is overwritten below, or the copy's own branch could no
    // longer be found to destroy it.
    Platform::GameObject* prepared = target.action ? target.action->gameObject() : nullptr;
    target.textID = old.changeData[i].textID;
    // The branch object itself moves over, not a copy, so the steps already under it, and a
    // g.parent that points to it, stay valid.
    target.action = old.changeData[i].action;
    if (Action* moved = target.action.get()) {
      // The branch must leave the old choice before that is destroyed. Its index puts option 1
      // first and option 2 second among the children.
      moved->transform()->SetParent(copy->transform(), false);
      moved->transform()->SetSiblingIndex(static_cast<int>(i));
    }
    // The copy's own prepared option is replaced: it would be a dead branch.
    if (prepared && prepared != (target.action ? target.action->gameObject() : nullptr)) Platform::Destroy(prepared);
  }
  Platform::Destroy(old.gameObject());
  // Takes the stack place that the old choice gave up, so the end line of this choice still finds
  // it on top.
  g.choices.emplace_back(copy);
  return copy;
}

}  // namespace GameLogic
