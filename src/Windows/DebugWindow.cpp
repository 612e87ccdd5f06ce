/*
 * Carries out the development shortcuts behind the window's buttons. The handlers that take a
 * number parse it and check its range before they act, and a refusal goes to both the log and the
 * message label. Starting a character or a chapter follows one path: close the windows, reset the
 * chapter manager and the saved record, and load the scene last so that it starts from the new
 * state.
 */
#include "Windows/DebugWindow.h"

#include <charconv>
#include <cmath>

#include "GameLogic/Action.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/ComponentLookup.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Time/Time.h"
#include "SceneFlow/ApplicationVersion.h"
#include "SceneFlow/SceneLoader.h"
#include "Text/GameStrings.h"
#include "Windows/WindowManager.h"
#include "Windows/WindowSettings.h"

namespace Windows {

REGISTER_TYPE(DebugWindow) {
  type.Field("characterNumber", &DebugWindow::characterNumber)
      .Field("chapterNumber", &DebugWindow::chapterNumber)
      .Field("timeScale", &DebugWindow::timeScale)
      .Field("MGNumber", &DebugWindow::MGNumber)
      .Field("message", &DebugWindow::message)
      .Method("OnClickSartCharacter", &DebugWindow::OnClickSartCharacter)
      .Method("OnClickSartChapter", &DebugWindow::OnClickSartChapter)
      .Method("OnClickSartMG", &DebugWindow::OnClickSartMG)
      .Method("OnClickTimeScale", &DebugWindow::OnClickTimeScale)
      .Method("OnClickOpenRate", &DebugWindow::OnClickOpenRate);
}

namespace {

// Strips spaces and tabs only; a line break stays in the text and makes both parsers refuse it.
// For " 12 " begin is 1 and end is 2, so two characters are kept. Text made of blanks alone gives
// an empty string.
std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

void CloseAll() {
  if (WindowManager* manager = WindowManager::Instance()) manager->CloseAll();
}

}  // namespace

bool DebugWindow::IsAllowed() {
  return SceneFlow::ApplicationVersion::IsDevelopment(SceneFlow::ApplicationVersion::Text()) ||
         WindowSettings::Get().debugWindow;
}

void DebugWindow::Open() {
  if (!IsAllowed()) {
    Platform::Log::Error("The debug window is only for development builds (windows.debugWindow is off)");
    return;
  }
  // Clears a refusal left from an earlier use before the window shows again.
  if (message) message->SetText("");
  Window::Open();
}

std::optional<int> DebugWindow::ParseWhole(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  int value = 0;
  const char* end = t.data() + t.size();
  // from_chars takes a minus but no plus, so "+5" is refused. Comparing ptr with end refuses
  // trailing characters, as in "12a", and a number too large for int comes back as an error code.
  // "-3" does parse here; it is the range check in Number that turns it down.
  auto [ptr, ec] = std::from_chars(t.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> DebugWindow::ParseDecimal(const std::string& text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  // Digits with one optional point; no exponent, sign or words ("inf").
  bool point = false;
  // Tracked apart from the point because "." alone passes the loop without being a number. ".5"
  // and "5." both have a digit and are accepted.
  bool digit = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  const double value = std::strtod(t.c_str(), nullptr);
  // A run of several hundred digits passes the loop but overflows to infinity in strtod, and is
  // refused here.
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

void DebugWindow::Refuse(const std::string& why) {
  Platform::Log::Warning("DebugWindow: {0}", why);
  if (message) message->SetText(why);
}

// A field that is not set reads as empty text and is refused like a blank one. With last = 4, "4"
// passes while "5" and "-1" are refused. When there is nothing to choose from, last is -1 and no
// number can pass.
std::optional<int> DebugWindow::Number(const Platform::Ref<Platform::InputField>& field, const char* what, int last) {
  const std::string text = field ? field->text() : std::string();
  std::optional<int> value = ParseWhole(text);
  if (!value || *value < 0 || *value > last) {
    Refuse(Platform::Format("{0} must be a whole number from 0 to {1}, not \"{2}\"", what, last, text));
    return std::nullopt;
  }
  return value;
}

void DebugWindow::OnClickSartCharacter() {
  // Characters are numbered from 0, so three names allow 0 to 2.
  const int characters = static_cast<int>(Persistence::SaveManager::Instance().CharacterNames.size());
  std::optional<int> character = Number(characterNumber, "The character", characters - 1);
  if (!character) return;
  CloseAll();
  // The chapter manager is optional here, so a character can also be started where there is no
  // story; OnClickSartChapter refuses in that case.
  if (GameLogic::ChapterManager* chapters = GameLogic::ChapterManager::Instance()) {
    chapters->currentChapterIndex = 0;
    chapters->Reset();
  }
  // The ID goes into the record before the reset and the string loading, since neither call is
  // passed the chosen character.
  Persistence::SaveManager::SaveData().currentCharacterID = *character;
  Persistence::SaveManager::ResetSaveData();
  Text::GameStrings::LoadCharacterStrings();
  SceneFlow::SceneLoader::Load();
}

void DebugWindow::OnClickSartChapter() {
  GameLogic::ChapterManager* chapters = GameLogic::ChapterManager::Instance();
  if (!chapters) {
    Refuse("There is no story here to start a chapter of");
    return;
  }
  std::optional<int> chapter = Number(chapterNumber, "The chapter", chapters->ChapterCount() - 1);
  if (!chapter) return;
  CloseAll();
  chapters->Reset();
  // Assigned after Reset, so the chosen chapter stands whatever Reset leaves in the index.
  chapters->currentChapterIndex = *chapter;
  Persistence::SaveManager::ResetSaveData();
  SceneFlow::SceneLoader::Load();
}

void DebugWindow::OnClickSartMG() {
  GameLogic::ChapterManager* chapters = GameLogic::ChapterManager::Instance();
  if (!chapters) {
    Refuse("There is no story here to open a mini-game of");
    return;
  }
  std::optional<int> index = Number(MGNumber, "The chapter", chapters->ChapterCount() - 1);
  if (!index) return;
  CloseAll();
  // A null chapter, a chapter without the opener and a component that is not an Action all end as
  // a null opener, and so in the same refusal.
  GameLogic::Chapter* chapter = chapters->GetChapter(*index);
  // The opener is the mini-games' step, reached by its registered name.
  auto* opener = chapter ? dynamic_cast<GameLogic::Action*>(
                               Platform::ComponentLookup::FindBelow(*chapter->gameObject(), "ActionMGOpener"))
                         : nullptr;
  if (!opener) {
    Refuse(Platform::Format("Chapter {0} has no mini-game", *index));
    return;
  }
  opener->Execute();
  Close();
}

void DebugWindow::OnClickTimeScale() {
  const std::string text = timeScale ? timeScale->text() : std::string();
  std::optional<float> scale = ParseDecimal(text);
  // Only the upper bound needs a test, because ParseDecimal accepts no sign and so gives no
  // negative value. Both 0 and 100 are allowed.
  if (!scale || *scale > maxTimeScale) {
    Refuse(Platform::Format("The speed must be a number from 0 to {0}, not \"{1}\"", maxTimeScale, text));
    return;
  }
  Platform::Time::SetTimeScale(*scale);
}

// Opens the scene named by mg2048Scene, whatever the method's name suggests. It reads no field, so
// there is nothing to refuse; without a scene loader the windows still close and an error is
// logged.
void DebugWindow::OnClickOpenRate() {
  CloseAll();
  if (SceneFlow::SceneLoader* loader = SceneFlow::SceneLoader::Instance())
    loader->LoadScene(mg2048Scene, false);
  else
    Platform::Log::Error("DebugWindow: there is no scene loader to open {0}", mg2048Scene);
}

}  // namespace Windows
