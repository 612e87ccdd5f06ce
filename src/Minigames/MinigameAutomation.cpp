// Snapshot field `minigame`: the quiz window as the player sees it, and the
// script command `answer right|wrong`, which taps that answer button as a
// player would (docs/minigames.md, docs/automation.md).
#include "Minigames/CointsWinCountAnimator.h"
#include "Minigames/MG2048.h"
#include "Minigames/MGTimeController.h"
#include "Minigames/MGWindow.h"
#include "Minigames/ResultPanelController.h"
#include "Minigames/WinsIndicator.h"
#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Core/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIQueries.h"
#include "Presentation/UIManager.h"
#include "Windows/WindowManager.h"

namespace Minigames {

namespace {

// The switch has no default, so compilers that check enums can point out a new mode that lacks a
// name. MG2048 leaves the switch and shares the last return, which keeps a return on the path for
// a value outside the enum.
const char* ModeName(MGWindow::MgMode mode) {
  switch (mode) {
    case MGWindow::MgMode::Default:
      return "Default";
    case MGWindow::MgMode::MultiQuestions:
      return "MultiQuestions";
    case MGWindow::MgMode::YesNoMultiQuestions:
      return "YesNoMultiQuestions";
    case MGWindow::MgMode::MG2048:
      break;
  }
  return "MG2048";
}

// Gives JSON null for an object that is absent or inactive in the hierarchy, so a path in the
// snapshot belongs to something active at that moment.
Platform::Json PathIfShown(const Platform::GameObject* object) {
  if (!object || !object->activeInHierarchy()) return nullptr;
  return object->Path();
}

std::string LabelOf(const Platform::Ref<Platform::Text>& label) { return label ? label->text() : ""; }

// The window of the story UI comes first; the window manager is searched only when there is none.
// Null means neither has one, and both the snapshot field and the answer command test for that.
MGWindow* FindWindow() {
  if (auto* window = Presentation::UIManager::MGWindow()) return window;
  // A mini-game scene of its own has a window manager but no story UI.
  auto* manager = Windows::WindowManager::Instance();
  if (!manager) return nullptr;
  // Looks at the direct children of the manager's object and takes the first that carries the
  // component, so a window nested deeper is not found.
  for (const auto& child : manager->gameObject()->Children())
    if (auto* window = child->GetComponent<MGWindow>()) return window;
  return nullptr;
}

// The field is null unless a window exists and is open. In 2048 mode the same keys stay present
// but the quiz ones are emptied: no buttons, an empty frame, a null right button, and the question
// comes from the 2048 help label.
Platform::Json MinigameField() {
  MGWindow* window = FindWindow();
  if (!window || !window->IsOpened()) return nullptr;
  const bool board = window->mode == MGWindow::MgMode::MG2048;

  Platform::Json buttons = Platform::Json::array();
  if (!board)
    for (size_t i = 0; i < window->buttons.size(); ++i) {
      // A null button is skipped but the index still counts it, so the reported index stays the
      // position in the window's list and can be compared with rightButton.
      Platform::Button* button = window->buttons[i].get();
      if (!button) continue;
      buttons.push_back({{"index", static_cast<int>(i)},
                         {"text", i < window->buttonsText.size() ? LabelOf(window->buttonsText[i]) : ""},
                         {"path", PathIfShown(button->gameObject())},
                         {"interactable", button->interactable()}});
    }

  // Stays null in the quiz modes, and in 2048 mode when the window has no board controller.
  Platform::Json values = nullptr;
  if (board && window->mg2048Controller) values = window->mg2048Controller->Values();

  Platform::Json marks = Platform::Json::array();
  if (auto* indicator = window->winsIndicatorController.get())
    for (int i = 0; i < indicator->Count(); ++i) marks.push_back(indicator->IsFilled(i));

  Platform::Json start = nullptr;
  if (window->startPanel) {
    // The start button has no field on the window, so it is looked up under the panel. Its path is
    // reported only while the panel waits, which tells a script when tapping it makes sense.
    auto* button = window->startPanel->gameObject()->GetComponentInChildren<Platform::Button>();
    start = {
        {"waiting", window->WaitingForStart()},
        {"keyShown", window->startKeyImage && window->startKeyImage->gameObject()->activeInHierarchy()},
        {"text", LabelOf(window->startPanelText)},
        {"path", window->WaitingForStart() && button ? PathIfShown(button->gameObject()) : Platform::Json(nullptr)}};
  }

  // The skip button is reached upwards from its cost label. Without the label or a button above
  // it, the entry stays null.
  Platform::Json skip = nullptr;
  if (window->costSkipText)
    if (auto* button = window->costSkipText->gameObject()->GetComponentInParent<Platform::Button>())
      skip = {{"cost", window->CostSkip}, {"path", PathIfShown(button->gameObject())}};

  Platform::Json result = nullptr;
  // The panel pointer is tested before IsShow, so a missing panel leaves the result null. Coins
  // read 0 on a loss whatever count the panel holds, and the continue path appears only once that
  // button accepts taps.
  if (auto* panel = window->resultPanelController.get(); panel && panel->IsShow()) {
    auto* counter = panel->textCounterDisplay.get();
    result = {{"win", panel->IsWin()},
              {"text", LabelOf(panel->resultText)},
              {"coins", panel->IsWin() ? panel->CointsWinCount() : 0},
              {"counted", counter ? counter->ShownValue() : 0},
              {"payingOut", panel->IsPayingOut()},
              {"continue", panel->continueButton && panel->continueButton->interactable()
                               ? PathIfShown(panel->continueButton->gameObject())
                               : Platform::Json(nullptr)}};
  }

  // Before the start, timeLeft is the full time turned into seconds, so a Time() of 2 reads 120;
  // once started it is the countdown. Without a controller timeLeft is 0 and timeShare is 1.
  auto* time = window->timeController.get();
  return {{"open", true},
          {"id", window->ID()},
          {"mode", ModeName(window->mode)},
          {"level", window->CurrentLevel()},
          {"header", LabelOf(window->headerText)},
          {"question", board ? LabelOf(window->help2048Text) : LabelOf(window->questionText)},
          {"frame", board ? "" : window->FrameText()},
          {"buttons", buttons},
          {"rightButton", board ? Platform::Json(nullptr) : Platform::Json(window->WinButton())},
          {"started", window->Started()},
          {"timeLeft", time && window->Started() ? time->SecondsLeft() : (time ? time->Time() * 60 : 0.0)},
          {"timeShare", time ? time->TimeSpent() : 1.0f},
          {"wins", window->CurrentWins()},
          {"numberOfWins", window->NumberOfWins},
          {"marks", marks},
          {"board", values},
          {"start", start},
          {"skip", skip},
          {"result", result}};
}

// The word is checked while the script is parsed, but the window is looked up when the command
// runs, since it may open only later. The lambda keeps a bool, not the string view, whose text may
// be gone by then.
Platform::ScriptRunner::Parsed ParseAnswer(std::string_view argument) {
  if (argument != "right" && argument != "wrong") return Platform::ScriptRunner::Error("answer needs right or wrong");
  const bool right = argument == "right";
  return Platform::ScriptRunner::Runs([right](Platform::ScriptContext& ctx) {
    MGWindow* window = FindWindow();
    if (!window || !window->IsOpened() || window->mode == MGWindow::MgMode::MG2048)
      return Platform::CommandResult::Fail("answer: no quiz is open");
    // The wrong button is the other one of a pair: a right button of 0 gives 1, and 1 gives 0. A
    // negative result becomes a huge size_t, which the range test on the next line turns into a
    // null button.
    const size_t index = static_cast<size_t>(right ? window->WinButton() : 1 - window->WinButton());
    Platform::Button* button = index < window->buttons.size() ? window->buttons[index].get() : nullptr;
    auto centre = button ? Platform::UIQueries::CenterOf(*button->gameObject()) : std::nullopt;
    if (!centre) return Platform::CommandResult::Fail("answer: the answer button is not on screen");
    // The tap goes to a screen point and not straight to the button, so the usual hit testing
    // decides who receives it. Ok therefore means that the tap was sent and two frames were run,
    // not that the answer counted.
    Platform::EventSystem::Get().Tap(*centre);
    ctx.driver().RunFrames(2);
    return Platform::CommandResult::Ok();
  });
}

// The initialiser does the registration at program start, so no other code has to call it. The
// variable itself is never read, hence the attribute.
[[maybe_unused]] const bool registered = [] {
  Platform::Snapshot::RegisterField("minigame", MinigameField);
  Platform::ScriptRunner::RegisterCommand("answer", ParseAnswer);
  return true;
}();

}  // namespace

}  // namespace Minigames
