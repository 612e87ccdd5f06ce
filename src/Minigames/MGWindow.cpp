/*
 * Runs one mini-game attempt, either a series of two-button questions or the 2048 board. SetID
 * picks the mode from the first frame's text, Open resets and fills the window, and StartMG takes
 * a key unless the game is the free first one, then leads to Start_MG, which starts the clock.
 * From there button presses or board events move the win count until ShowResult displays the
 * outcome. Much of the flow runs through delayed calls by name, so a change of state must also
 * consider which of them are pending.
 */
#include "Minigames/MGWindow.h"

#include <algorithm>
#include <cmath>

#include "Audio/SFXPlayer.h"
#include "Economy/KeyDisplayPanelController.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Minigames/MG2048.h"
#include "Minigames/MGTimeController.h"
#include "Minigames/ResultPanelController.h"
#include "Minigames/WinsIndicator.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Services/AnalyticsService.h"
#include "Platform/Tween/Tweens.h"
#include "Presentation/UIManager.h"
#include "Text/GameStrings.h"

namespace Minigames {

namespace {

// Keeps empty parts: "Cat_Dog_" gives "Cat", "Dog" and an empty string, and an empty text gives
// one empty part.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find('_', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// A trailing separator is not a caption; it marks the second button as the right answer.
bool EndsWithSeparator(const std::string& text) { return !text.empty() && text.back() == '_'; }

// An index past the end gives an empty string, so a short text blanks the label instead of
// failing.
std::string Part(const std::vector<std::string>& parts, size_t i) {
  return i < parts.size() ? parts[i] : std::string();
}

void SetLabel(const Platform::Ref<Platform::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Not enough keys: the key panel's own button offers more.
void OfferKeys(Economy::KeyDisplayPanelController* panel) {
  if (!panel) return;
  if (auto* button = panel->GetComponent<Platform::Button>()) button->onClick.Invoke();
}

}  // namespace

REGISTER_TYPE(MGWindow) {
  type.Field("winColor", &MGWindow::winColor)
      .Field("failColor", &MGWindow::failColor)
      .Field("headerText", &MGWindow::headerText)
      .Field("questionText", &MGWindow::questionText)
      .Field("buttonsText", &MGWindow::buttonsText)
      .Field("buttons", &MGWindow::buttons)
      .Field("timeController", &MGWindow::timeController)
      .Field("startPanel", &MGWindow::startPanel)
      .Field("startPanelText", &MGWindow::startPanelText)
      .Field("costSkipText", &MGWindow::costSkipText)
      .Field("startKeyImage", &MGWindow::startKeyImage)
      .Field("resultPanelController", &MGWindow::resultPanelController)
      .Field("currentWinsText", &MGWindow::currentWinsText)
      .Field("winsIndicatorController", &MGWindow::winsIndicatorController)
      .Field("bonusFlyPrefab", &MGWindow::bonusFlyPrefab)
      .Field("mg2048Controller", &MGWindow::mg2048Controller)
      .Field("help2048Text", &MGWindow::help2048Text)
      .Field("mg2048Panel", &MGWindow::mg2048Panel)
      .Method("StartMG", &MGWindow::StartMG)
      .Method("OnPressButton", &MGWindow::OnPressButton)
      .Method("OnPressSckip", &MGWindow::OnPressSckip)
      .Method("ResetMG", &MGWindow::ResetMG)
      .Method("OnTimeIsUp", &MGWindow::OnTimeIsUp)
      .Method("DeLockButtons", &MGWindow::DeLockButtons)
      .Method("ShowResultPanel", &MGWindow::ShowResultPanel)
      .Method("Start_MG", &MGWindow::Start_MG)
      .Method("Close", &MGWindow::Close);
}

// The mode follows from how many captions a frame carries, without the trailing answer mark:
// "Cat_Dog_" counts 2 and is Default, one part is a question with fixed buttons, and three or more
// hold a question and its captions. The 2048 test comes first because such a text needs no
// particular number of parts.
MGWindow::MgMode MGWindow::ModeOf(const std::string& firstFrame) {
  if (firstFrame.find("2048") != std::string::npos) return MgMode::MG2048;
  int n = static_cast<int>(Split(firstFrame).size());
  if (EndsWithSeparator(firstFrame)) --n;
  if (n == 2) return MgMode::Default;
  if (n == 1) return MgMode::YesNoMultiQuestions;
  return MgMode::MultiQuestions;
}

// Must run before Open, which refuses an empty ID and lays out the window by the mode chosen here.
void MGWindow::SetID(const std::string& value) {
  id_ = value;
  mode = ModeOf(Text::GameStrings::GetString(FrameKey(0, 0)));
}

double MGWindow::Duration() const { return timeController ? timeController->Time() : 0; }

void MGWindow::SetDuration(double minutes) {
  if (timeController) timeController->SetTime(minutes);
}

void MGWindow::SetCurrentWins(int value) {
  currentWins_ = value;
  SetLabel(currentWinsText, Platform::Format("{0}/{1}", value, NumberOfWins));
}

std::string MGWindow::FullName() const {
  auto* manager = GameLogic::ChapterManager::Instance();
  auto* chapter = manager ? manager->CurrentChapter() : nullptr;
  return Platform::Format("{0}_MG", chapter ? chapter->ID() : std::string());
}

// f is the share of time left. With 0.6 or more left the full sum is paid, and with none left 40
// percent. For 0.25 and 50 coins the share is 0.65, and 32.5 is cut to 32.
int MGWindow::CheckReward(float f, int cointsWinCount) {
  const float share = std::min(std::max(f, 0.0f), 0.6f) + 0.4f;
  const int reward = static_cast<int>(share * static_cast<float>(cointsWinCount));
  // Never below 1, also when nothing is to be paid.
  return std::max(1, std::min(reward, cointsWinCount));
}

// Builds the string key of a question: ID "quiz", level 1, frame 2 gives "quiz_1_2".
std::string MGWindow::FrameKey(int level, int frame) const {
  return Platform::Format("{0}_{1}_{2}", id_, level, frame);
}

std::string MGWindow::Key(const char* suffix) const { return Platform::Format("{0}_{1}", id_, suffix); }

// Kind 0 is a start, 1 a completion and any other value a skip.
void MGWindow::ReportLevel(int kind) const {
  const Platform::AnalyticsParams params{{"Character", Persistence::SaveManager::GetMainCharacterName()}};
  auto& analytics = Platform::AnalyticsService::Get();
  const std::string name = FullName();
  if (kind == 0)
    analytics.LevelStart(name, params);
  else if (kind == 1)
    analytics.LevelComplete(name, params);
  else
    analytics.LevelSkip(name, params);
}

void MGWindow::Open() {
  ReportLevel(0);
  if (id_.empty()) {
    Platform::Log::Warning("MGWindow {0}: opened without a mini-game ID", gameObject()->Path());
    return;
  }
  InitContent();
  Window::Open();
}

// Everything a former mode may have hidden is shown again before the switch, so the same window
// can be opened with another game. The mode must already be set, as ResetMG branches on it.
void MGWindow::InitContent() {
  ResetMG();
  for (auto& b : buttons)
    if (b) b->gameObject()->SetActive(true);
  if (questionText) questionText->gameObject()->SetActive(true);
  if (mg2048Panel) mg2048Panel->SetActive(false);
  SetLabel(headerText, Text::GameStrings::GetString(Key(HEADER_KEY)));
  SetLabel(startPanelText, Text::GameStrings::GetString(Key(START_KEY)));
  switch (mode) {
    case MgMode::MG2048:
      for (auto& b : buttons)
        if (b) b->gameObject()->SetActive(false);
      if (questionText) questionText->gameObject()->SetActive(false);
      if (mg2048Panel) mg2048Panel->SetActive(true);
      SetLabel(help2048Text, Text::GameStrings::GetString(Key(QUESTION_KEY)));
      break;
    case MgMode::YesNoMultiQuestions: {
      // In this mode a frame holds only the question, so the captions are set once here and
      // SetFrame leaves them alone.
      const auto parts = Split(Text::GameStrings::GetString(id_ + "_BUTTONS"));
      for (size_t i = 0; i < buttonsText.size() && i < 2; ++i) SetLabel(buttonsText[i], Part(parts, i));
      break;
    }
    case MgMode::Default:
      SetLabel(questionText, Text::GameStrings::GetString(Key(QUESTION_KEY)));
      break;
    case MgMode::MultiQuestions:
      break;
  }
  SetLabel(costSkipText, Platform::Format("{0}x", CostSkip));
  if (auto* result = resultPanelController.get()) result->SetID(id_);
  // The board gets one mark for each doubling from 4 up to the target: a target of 64 gives 6 - 1
  // = 5 marks, for 4, 8, 16, 32 and 64.
  if (auto* marks = winsIndicatorController.get())
    marks->InitContent(mode == MgMode::MG2048
                           ? static_cast<int>(std::log2(static_cast<double>(std::max(NumberOfWins, 1)))) - 1
                           : NumberOfWins);
  if (auto* time = timeController.get()) {
    Platform::Ref<MGWindow> self(this);
    time->onTimeIsUp = [self] {
      if (self) self->OnTimeIsUp();
    };
    // Cleared first so that a level callback from an earlier question game does not stay on when
    // the board is played.
    time->onSetLevel = nullptr;
    if (mode != MgMode::MG2048)
      time->onSetLevel = [self](int level) {
        if (self) self->SetLevel(level);
      };
  }
  if (mode == MgMode::MG2048) ListenToBoard();
}

void MGWindow::ListenToBoard() {
  auto* board = mg2048Controller.get();
  if (!board) return;
  Platform::Ref<MGWindow> self(this);
  boardStep_ = board->stepReported.Subscribe([self](int number) {
    if (self) self->OnMG2048Step(number);
  });
  boardLoss_ = board->lossReported.Subscribe([self] {
    if (self) self->On2048IsLoss();
  });
}

void MGWindow::StopListeningToBoard() {
  boardStep_.Reset();
  boardLoss_.Reset();
}

void MGWindow::OnDisable() {
  StopListeningToBoard();
  Window::OnDisable();
}

// Turns false as soon as a key is paid, since StartMG stops the panel's raycasts 1.5 s before
// started_ is set.
bool MGWindow::WaitingForStart() const { return startPanel && startPanel->blocksRaycasts() && !started_; }

void MGWindow::FadeStartPanel(float alpha) {
  if (auto* panel = startPanel.get()) {
    // The fade in progress is ended first, or two tweens would pull the alpha in different
    // directions.
    startFade_.Kill();
    startFade_ = Platform::Tweens::DOFade(panel, alpha, 0.25f);
  }
}

void MGWindow::ResetMG() {
  resultShown_ = false;
  resultIsWin_ = false;
  resultCoins_ = 0;
  started_ = false;
  // A start already paid for may still be pending, and it would start the clock on the fresh
  // attempt.
  CancelInvoke("Start_MG");
  if (startKeyImage) startKeyImage->gameObject()->SetActive(!Persistence::SaveManager::SaveData().isFirstMG);
  if (startPanel) startPanel->SetBlocksRaycasts(true);
  FadeStartPanel(1);
  currentLevel_ = 0;
  SetCurrentWins(0);
  if (winsIndicatorController) winsIndicatorController->ResetWin();
  if (auto* time = timeController.get()) {
    // A countdown still running would end the fresh attempt at once.
    time->StopAllCoroutines();
    time->ResetTime();
  }
  if (mode == MgMode::MG2048) {
    if (mg2048Controller) mg2048Controller->Reset();
    // The board has no question frames, so the key lists and NextFrame are left out.
    return;
  }
  InitKeys();
  NextFrame();
}

// Lists the frame numbers of each level by probing the strings from 0 up. The first gap ends a
// level: with frames 0, 1 and 3 present, only 0 and 1 are used.
void MGWindow::InitKeys() {
  failLevelKeys_.clear();
  levelKeys_.assign(static_cast<size_t>(std::max(NumberOfLevels, 0)), {});
  for (int i = 0; i < NumberOfLevels; ++i) {
    for (int n = 0;; ++n) {
      const std::string key = FrameKey(i, n);
      if (!Text::GameStrings::HasString(key)) break;
      if (!RequiredKey.empty() && RequiredKey == key) continue;  // shown at its own step only
      levelKeys_[static_cast<size_t>(i)].push_back(n);
    }
  }
}

// Shows the next question, looking first in the current level's list, then among its wrongly
// answered frames, then in the next level. It loops because a refill or a new level has to go
// through the same checks again. When nothing is left, the result panel ends the attempt.
void MGWindow::NextFrame() {
  for (;;) {
    if (currentLevel_ >= NumberOfLevels || currentLevel_ >= static_cast<int>(levelKeys_.size())) {
      ShowResultPanel();
      return;
    }
    auto& frames = levelKeys_[static_cast<size_t>(currentLevel_)];
    if (!frames.empty()) {
      // The required frame takes its turn when the coming step equals NumberRequiredKey. It
      // returns without drawing from the level's list, so no ordinary frame is lost to it.
      if (!RequiredKey.empty() && CurrentStep() + 1 == NumberRequiredKey) {
        SetFrame(Text::GameStrings::GetString(RequiredKey));
        showingRequired_ = true;
        return;
      }
      // Upper bound count - 1 (exclusive): a level's last frame comes only when it is alone.
      const int index = RandomNextFrame ? Platform::Random::Get().Range(0, static_cast<int>(frames.size()) - 1) : 0;
      currentKey_ = frames[static_cast<size_t>(index)];
      // A drawn frame leaves the list, so it returns only through failLevelKeys_ after a wrong
      // answer.
      frames.erase(frames.begin() + index);
      showingRequired_ = false;
      SetFrame(Text::GameStrings::GetString(FrameKey(currentLevel_, currentKey_)));
      return;
    }
    if (!failLevelKeys_.empty()) {
      // frames is a reference into levelKeys_, so this refills the level itself and the next pass
      // draws from it.
      frames = failLevelKeys_;
      failLevelKeys_.clear();
      continue;
    }
    const int before = currentLevel_;
    // Going through the time controller raises its level and colours too, and its callback then
    // sets the level here. Without that callback the window sets its own level.
    if (auto* time = timeController.get(); time && time->onSetLevel)
      time->SetLevel(currentLevel_ + 1);
    else
      SetLevel(currentLevel_ + 1);
    // SetLevel caps at the last level, so an unchanged value means there is nowhere to go. Without
    // this exit the loop would never end.
    if (currentLevel_ == before) {
      ShowResultPanel();
      return;
    }
  }
}

void MGWindow::SetFrame(const std::string& text) {
  frameText_ = text;
  // "Cat_Dog" makes button 0 the right one, "Cat_Dog_" button 1.
  winButton_ = EndsWithSeparator(text) ? 1 : 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* b = buttons[i].get();
    if (!b) continue;
    auto colors = b->colors();
    // The answer is shown through the disabled colours, which appear when a press locks the
    // buttons.
    colors.disabledColor = static_cast<int>(i) == winButton_ ? winColor : failColor;
    b->SetColors(colors);
  }
  const auto parts = Split(text);
  const std::string heading = Text::GameStrings::GetString(Key(QUESTION_KEY));
  auto button = [this](size_t i, const std::string& caption) {
    if (i < buttonsText.size()) SetLabel(buttonsText[i], caption);
  };
  switch (mode) {
    case MgMode::Default:
      button(0, Part(parts, 0));
      button(1, Part(parts, 1));
      break;
    case MgMode::MultiQuestions:
      SetLabel(questionText, Platform::Format("<size=34>{0}</size>\n\n{1}", heading, Part(parts, 0)));
      button(0, Part(parts, 1));
      button(1, Part(parts, 2));
      break;
    case MgMode::YesNoMultiQuestions:
      SetLabel(questionText, Platform::Format("<size=34>{0}</size>\n\n{1}", heading, Part(parts, 0)));
      break;
    case MgMode::MG2048:
      break;
  }
}

void MGWindow::SetInteractableButtons(bool value) {
  for (auto& b : buttons)
    if (b) b->SetInteractable(value);
}

// The first game is free and starts at once. Later ones cost a key and start 1.5 s after the
// payment, which leaves time for the key to fly.
void MGWindow::StartMG() {
  auto& record = Persistence::SaveManager::SaveData();
  if (record.isFirstMG) {
    Start_MG();
    return;
  }
  auto* keys = Presentation::UIManager::KeyDisplayPanelController();
  if (!keys || keys->GetCashBD() <= 0) {
    OfferKeys(keys);
    return;
  }
  // Raycasts stop before the payment, so the panel takes no second press while the start is
  // pending.
  if (startPanel) startPanel->SetBlocksRaycasts(false);
  keys->AddCash(-1, true);
  StartCoroutine(KeyFly(0.1f, startKeyImage ? startKeyImage->transform() : nullptr, 1));
  Audio::SFXPlayer::Play("key", 1);
  Invoke("Start_MG", 1.5f);
}

// The key panel is looked up on every pass and the target is held as a Ref, because either may go
// away during the waits.
Platform::Routine MGWindow::KeyFly(float interval, Platform::Ref<Platform::Transform> target, int count) {
  for (int i = 0; i < count; ++i) {
    auto* keys = Presentation::UIManager::KeyDisplayPanelController();
    if (keys && target) keys->ShowFly(target.get());
    co_await Platform::WaitForSeconds(interval);
  }
}

void MGWindow::Start_MG() {
  Audio::SFXPlayer::Play("chat_panel_fly", 1);
  started_ = true;
  if (startPanel) startPanel->SetBlocksRaycasts(false);
  FadeStartPanel(0);
  if (auto* time = timeController.get()) {
    // The deadline has to be set before Show, since the countdown takes its total from it as it
    // starts.
    time->SetStartTime();
    time->Show();
  }
  Persistence::SaveManager::SaveData().isFirstMG = false;
  // The board is empty after Reset; this brings its first two tiles.
  if (mode == MgMode::MG2048 && mg2048Controller) mg2048Controller->AddNumbers();
}

// Either answer locks the buttons, and DeLockButtons brings the next frame 0.35 s later. A wrong
// one also queues the frame for another try and costs 15 s; a right one adds a win, and the last
// win needed leads to the result instead.
void MGWindow::OnPressButton(int number) {
  if (number != winButton_) {
    Audio::SFXPlayer::Play("wrong", 1);
    // A wrong required frame puts nothing back: currentKey still names the
    // frame before it (or none), and the required frame comes again at once
    // because the step count has not moved.
    if (!showingRequired_) failLevelKeys_.push_back(currentKey_);
    SetInteractableButtons(false);
    Invoke("DeLockButtons", 0.35f);
    if (timeController) timeController->SetLossTime();
    return;
  }
  Audio::SFXPlayer::Play("beep", 1);
  if (static_cast<size_t>(number) < buttons.size() && bonusFlyPrefab)
    if (auto* pressed = buttons[static_cast<size_t>(number)].get())
      Platform::Instantiate(*bonusFlyPrefab.get(), pressed->transform());
  // currentWins_ is still the count before this win and so the zero-based index of its mark; after
  // the increment it would name the next one.
  if (winsIndicatorController) winsIndicatorController->SetWin(currentWins_, true);
  const size_t other = number == 0 ? 1 : 0;
  if (other < buttons.size())
    if (auto* b = buttons[other].get()) {
      auto colors = b->colors();
      // The other button keeps its normal look while locked, so only the pressed one takes on the
      // answer colour.
      colors.disabledColor = colors.normalColor;
      b->SetColors(colors);
    }
  SetInteractableButtons(false);
  SetCurrentWins(currentWins_ + 1);
  if (currentWins_ >= NumberOfWins) {
    // Stops the clock so that time cannot run out during the 0.5 s before the result. Hide would
    // not do here: it resets the fill, from which the reward is computed.
    if (timeController) timeController->StopAllCoroutines();
    // An unlock still pending would bring up another question before the result.
    CancelInvoke("DeLockButtons");
    ReportLevel(1);
    Invoke("ShowResultPanel", 0.5f);
  } else {
    Invoke("DeLockButtons", 0.35f);
  }
}

void MGWindow::DeLockButtons() {
  SetInteractableButtons(true);
  NextFrame();
}

void MGWindow::ShowResult(bool isWin) {
  resultShown_ = true;
  resultIsWin_ = isWin;
  if (auto* result = resultPanelController.get()) {
    // A loss passes 0 coins, whatever resultCoins_ holds.
    result->SetCointsWinCount(isWin ? resultCoins_ : 0);
    result->Show(isWin);
  }
}

// Both reaching the target and running out of questions end here as a win. The guard lets just the
// first result through, and without a time controller the full reward is paid.
void MGWindow::ShowResultPanel() {
  if (resultShown_ || (resultPanelController && resultPanelController->IsShow())) return;
  resultCoins_ = CheckReward(timeController ? timeController->TimeSpent() : 1.0f, CointsWinCount);
  ShowResult(true);
  SetInteractableButtons(true);
}

void MGWindow::OnPressSckip() {
  auto* keys = Presentation::UIManager::KeyDisplayPanelController();
  if (!keys || keys->GetCashBD() < CostSkip) {
    OfferKeys(keys);
    return;
  }
  ReportLevel(2);
  keys->AddCash(-CostSkip, true);
  // One key flies for each key paid, 0.1 s apart, before the delayed Close.
  StartCoroutine(KeyFly(0.1f, costSkipText ? costSkipText->transform() : nullptr, CostSkip));
  Invoke("Close", 1.5f);
}

void MGWindow::OnTimeIsUp() {
  // A result already on display is not replaced by a loss.
  if (resultShown_) return;
  ShowResult(false);
}

// number is the value of the new largest tile, so the counter and the target are tile values in
// this mode. The mark index is its power of two less 2: tile 4 lights mark 0 and tile 64 mark 4.
void MGWindow::OnMG2048Step(int number) {
  SetCurrentWins(number);
  if (winsIndicatorController && number > 0)
    winsIndicatorController->SetWin(static_cast<int>(std::log2(static_cast<double>(number))) - 2, true);
  if (number >= NumberOfWins) {
    if (timeController) timeController->StopAllCoroutines();
    ReportLevel(1);
    Invoke("ShowResultPanel", 0.5f);
  }
}

void MGWindow::On2048IsLoss() {
  if (auto* time = timeController.get()) {
    time->StopAllCoroutines();
    time->ResetTime();
  }
  ShowResult(false);
}

// Called by the countdown as well as by NextFrame. It leaves the question on screen alone, and the
// new level takes effect at the next NextFrame, so frames not yet shown from the old level are
// passed over. With three levels, a request for 3 becomes 2.
void MGWindow::SetLevel(int level) {
  level = std::min(level, NumberOfLevels - 1);
  if (level != currentLevel_) failLevelKeys_.clear();  // wrong answers of the old level are dropped
  currentLevel_ = level;
}

}  // namespace Minigames
