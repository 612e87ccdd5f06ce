#pragma once
// What the game's self-play does next, decided from the state snapshot alone
// (docs/automation.md, "Autoplay"). It reads the fields the game registers
// (dialog, choices, inform, balances, story, ...) by name and treats a
// missing one as absent, so the engine needs no game headers. Fed one
// snapshot after each frame, it writes the transcript lines of what changed
// and answers with one step: wait, press a key, tap, or finish.
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Platform/Reflection/Json.h"

namespace Platform {

class AutoplayPolicy {
 public:
  struct Settings {
    // The main menu: its play button is tapped once; coming back to it
    // after the story started ends the run.
    std::string menuScene = "MainMenu";
    // The play button's caption and the coming-soon message, asked for only
    // when they are needed (the game's string tables load late).
    std::function<std::string()> playText;
    std::function<std::string()> comingSoonText;
    // No change in the snapshot for this long (game time) is being stuck.
    double stuckSeconds = 60;
    // A story with nothing on screen and a position that stopped moving for
    // this long has no step left to run.
    double quietSeconds = 10;
    // An action that changed nothing is tried again after this long.
    double retrySeconds = 3;
    // A line or a choice counts as shown once it is the same in this many
    // snapshots in a row (its animation has finished).
    int stableSamples = 2;
    // Options and chat answers picked at random (seeded) among the
    // affordable ones, instead of the first: runs over many seeds reach the
    // branches a fixed pick never takes.
    std::optional<uint64_t> randomPicks;
    // Transcript lines the game adds after each frame (the story steps that
    // started, for coverage runs).
    std::function<void(std::vector<std::string>&)> frameLines;
  };

  struct Step {
    enum class Kind { Wait, Key, TapPath, TapText, TapPoint, Drag, Finish };
    Kind kind = Kind::Wait;
    std::string argument;  // the key name, object path or label text
    int status = 0;        // Finish: the exit status
    std::string reason;    // Finish: why the run ends
    float x = 0, y = 0;    // TapPoint: where, in reference space; Drag: from
    float x2 = 0, y2 = 0;  // Drag: to

    static Step Wait() { return {}; }
    static Step Key(std::string name) { return {Kind::Key, std::move(name), 0, {}}; }
    static Step TapPath(std::string path) { return {Kind::TapPath, std::move(path), 0, {}}; }
    static Step TapText(std::string text) { return {Kind::TapText, std::move(text), 0, {}}; }
    static Step Finish(int status, std::string reason) { return {Kind::Finish, {}, status, std::move(reason)}; }
    static Step TapPoint(float x, float y, std::string what) { return {Kind::TapPoint, std::move(what), 0, {}, x, y}; }
    static Step Drag(float x, float y, float x2, float y2, std::string what) {
      return {Kind::Drag, std::move(what), 0, {}, x, y, x2, y2};
    }
  };

  static constexpr int kExitStuck = 1;

  AutoplayPolicy() : AutoplayPolicy(Settings{}) {}
  explicit AutoplayPolicy(Settings settings);

  // Reads one snapshot (taken after a frame; its `time` is the clock of
  // every delay above), appends the transcript lines of what it shows anew
  // to `transcript`, and says what to do now.
  Step Next(const Json& snapshot, std::vector<std::string>& transcript);

  // The snapshot fields Next() reads (besides the built-in ones): the loop
  // asks for these only, so fields it never reads cost nothing per frame.
  static const std::vector<std::string>& FieldsRead();

  // The option of a choice to take: option 0, or, when it costs more coins
  // than the balance, the cheapest affordable one (the first of equals).
  // Without a known balance, option 0. Positions in `choices`, not indices.
  static size_t PickChoice(const Json& choices, const Json& balances);
  // PickChoice, or with `randomPicks` a random affordable option.
  size_t Pick(const Json& choices, const Json& balances);

  // The 2048 board's move for the autoplay: the arrow key ("left", "right",
  // "up", "down") whose move leaves the most free cells, the first of equals
  // in the order down, left, right, up; a move that changes nothing only
  // when every move changes nothing. `cells` are the 16 values, row-major
  // from the top-left, 0 for a free cell.
  static std::string PickBoardMove(const std::vector<int>& cells);
  // The board after a move in that direction (slides and merges only).
  static std::vector<int> MoveBoard(const std::vector<int>& cells, const std::string& direction);

 private:
  Step Act(Step step, const std::string& signature, double now);
  bool Pending(const std::string& signature, double now) const;
  std::string Describe(const Json& snapshot) const;

  Settings settings_;
  std::mt19937_64 random_;
  size_t picked_ = 0;  // the option of the choice on screen
  std::string lastSignature_;
  double lastProgress_ = 0;
  bool started_ = false;

  std::string pendingSignature_;
  double pendingUntil_ = 0;

  std::string previousDialog_;
  int dialogSamples_ = 0;
  bool dialogPrinted_ = false;
  // The dialog field's "shown" number of the line printed last, when the
  // field gives one.
  std::optional<double> printedShown_;
  std::string lastScene_;
  std::string previousChoices_;
  int choiceSamples_ = 0;
  bool choicesPrinted_ = false;

  std::string previousAnswers_;
  int answerSamples_ = 0;
  // Messenger lines printed so far, per conversation: a conversation shown
  // again replays its history, which is not printed twice.
  std::map<std::string, size_t> chatPrinted_;

  // The mini-game window: which one was announced, whose result printed,
  // and when its board last changed (tiles come 0.35 s after a move).
  std::string minigameShown_;
  bool resultPrinted_ = false;
  std::string previousBoard_;
  double boardChangedAt_ = 0;
  std::optional<double> chapterOpenSince_;  // the window between chapters came up
  std::string previousFrame_;
  int frameSamples_ = 0;

  bool storyStarted_ = false;  // left the menu for the story, or began in it
  bool playTapped_ = false;
  std::string lastInform_;

  // The last value printed of each watched field.
  std::optional<std::string> chapter_, background_, music_, header_, bar_;
  // The hidden-object scene's items already written as found.
  std::string hiddenScene_;
  std::vector<std::string> hiddenFound_;
  // Puzzle scenes: pieces placed and the roulette result, as last printed.
  int puzzlePlaced_ = -1;
  bool rouletteResultPrinted_ = false;
  std::string tutorialWindow_;
  std::string tutorialScreens_;
};

}  // namespace Platform
