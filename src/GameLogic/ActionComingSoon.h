#pragma once
// The end of the available story: saves the position at this step, shows the
// "coming soon" message and never completes. Closing the message leads to the
// main menu; the next start resumes here and shows it again.
//
// The message window and the main menu belong to layers above the story
// engine, so they reach this step through a presenter that the window layer
// installs for the run.
#include <functional>
#include <string>

#include "GameLogic/Action.h"

namespace GameLogic {

class ActionComingSoon : public Action {
  PLATFORM_OBJECT(ActionComingSoon, Action)

 public:
  static constexpr const char* textKey = "INFORM_WINDOW_COMING_SOON";

  // Opens the information window with the text of string key `key` and
  // loads the main menu when it is closed.
  using Presenter = std::function<void(const std::string& key)>;
  static void SetPresenter(Presenter presenter);

  void Execute() override;

 protected:
  // Also stores the game, so the saved position is this step.
  void StartExecution() override;
};

}  // namespace GameLogic
