// Script commands that act through the UI as a player would: taps, swipes,
// keys, and checks of what is on screen; and the snapshot's `texts`.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/KeyInput.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIQueries.h"

namespace Platform {

namespace {

// A tap takes two frames: the press and release are delivered in the next
// input phase, and what they start gets a frame to show.
CommandResult TapAt(ScriptContext& ctx, Vector2 point) {
  EventSystem::Get().Tap(point);
  // RunFrames stops early when the run ends and its count is dropped here, so a tap that makes the
  // game quit still reports Ok.
  ctx.driver().RunFrames(2);
  return CommandResult::Ok();
}

// Shared by the commands whose whole argument is one text. An empty argument becomes a parse error
// that names the command; otherwise `run` is stored and called with the text once the command
// executes.
ScriptRunner::Parsed NeedsText(std::string_view argument, const char* name,
                               std::function<CommandResult(ScriptContext&, const std::string&)> run) {
  if (argument.empty()) return ScriptRunner::Error(std::string(name) + " needs a text");
  // The argument is only a view, so the text is copied into the closure, which runs after this
  // call has returned.
  return ScriptRunner::Runs(
      [run = std::move(run), text = std::string(argument)](ScriptContext& ctx) { return run(ctx, text); });
}

// Initialising this constant runs the lambda once, during static initialisation, so both
// registries must accept entries that early. Each command works in two steps: the outer function
// checks the argument and returns Error, or returns Runs with a closure over the parsed values,
// and that closure does the work later. A malformed argument is thus refused before any frame of
// its command runs.
const bool registered = [] {
  ScriptRunner::RegisterCommand("tap", [](std::string_view argument) {
    // The empty test comes first because front() on an empty view is undefined.
    if (argument.empty() || argument.front() != '/')
      return ScriptRunner::Error("tap needs an exact object path such as /Canvas/Panel/Button");
    std::string path(argument);
    // The object is looked up when the command runs, not when it is parsed, so the path may name
    // something that earlier commands brought into being.
    return ScriptRunner::Runs([path](ScriptContext& ctx) {
      GameObject* target = SceneManager::Get().FindObject(path);
      if (!target) return CommandResult::Fail("tap: no object " + path);
      if (!target->activeInHierarchy()) return CommandResult::Fail("tap: " + path + " is not active");
      auto centre = UIQueries::CenterOf(*target);
      if (!centre) return CommandResult::Fail("tap: " + path + " has no rectangle on screen");
      // Only the point is passed on. The command does not check that the target is what receives
      // the tap, for instance when something else lies over it.
      return TapAt(ctx, *centre);
    });
  });

  ScriptRunner::RegisterCommand("tap-text", [](std::string_view argument) {
    return NeedsText(argument, "tap-text", [](ScriptContext& ctx, const std::string& text) {
      // A part of the label is enough to match. The tap then goes to the centre of the label's own
      // object, not of a parent such as a button around it.
      Text* label = UIQueries::FindFrontmostTextContaining(text);
      if (!label) return CommandResult::Fail("tap-text: no visible label contains \"" + text + "\"");
      auto centre = UIQueries::CenterOf(*label->gameObject());
      if (!centre) return CommandResult::Fail("tap-text: the label has no rectangle");
      return TapAt(ctx, *centre);
    });
  });

  // Reference space, as the snapshot gives points: x from the left, y from
  // the bottom.
  ScriptRunner::RegisterCommand("tap-at", [](std::string_view argument) {
    std::string text(argument);
    size_t space = text.find(' ');
    std::optional<double> x, y;
    // Without a space both numbers stay empty and the check below reports the usage. For "12  40"
    // the first space ends X, the loop drops the second one, and Y is read from "40".
    if (space != std::string::npos) {
      x = ScriptRunner::ParseNumber(std::string_view(text).substr(0, space));
      std::string rest = text.substr(space + 1);
      while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
      y = ScriptRunner::ParseNumber(rest);
    }
    if (!x || !y) return ScriptRunner::Error("tap-at needs two numbers X Y (reference pixels, y from the bottom)");
    Vector2 point{static_cast<float>(*x), static_cast<float>(*y)};
    return ScriptRunner::Runs([point](ScriptContext& ctx) { return TapAt(ctx, point); });
  });

  // Down at the first point, FRAMES moves (one a frame) along the straight
  // line to the second, up there: a drag through the event system.
  ScriptRunner::RegisterCommand("drag", [](std::string_view argument) {
    std::vector<double> numbers;
    std::string text(argument);
    size_t at = 0;
    // Splits at runs of spaces. Trailing spaces leave `end` equal to `at`, so no empty word
    // reaches ParseNumber.
    while (at < text.size()) {
      while (at < text.size() && text[at] == ' ') ++at;
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      if (end > at) {
        std::optional<double> value = ScriptRunner::ParseNumber(std::string_view(text).substr(at, end - at));
        if (!value) return ScriptRunner::Error("drag needs X1 Y1 X2 Y2 [FRAMES] (reference pixels, y from the bottom)");
        numbers.push_back(*value);
      }
      at = end;
    }
    if (numbers.size() != 4 && numbers.size() != 5)
      return ScriptRunner::Error("drag needs X1 Y1 X2 Y2 [FRAMES] (reference pixels, y from the bottom)");
    const int frames = numbers.size() == 5 ? static_cast<int>(numbers[4]) : 10;
    // 2.5 becomes 2 in the cast and no longer equals itself, so it is refused, as are 0 and
    // negative numbers. At least one frame also keeps the division in the move loop below defined.
    if (numbers.size() == 5 && (numbers[4] < 1 || numbers[4] != static_cast<double>(frames)))
      return ScriptRunner::Error("drag: FRAMES must be a whole number, 1 or more");
    const Vector2 from{static_cast<float>(numbers[0]), static_cast<float>(numbers[1])};
    const Vector2 to{static_cast<float>(numbers[2]), static_cast<float>(numbers[3])};
    return ScriptRunner::Runs([from, to, frames](ScriptContext& ctx) {
      EventSystem& events = EventSystem::Get();
      events.PointerDown(from);
      ctx.driver().RunFrames(1);
      // Counting from 1 skips the point already pressed and ends on `to`: from x 100 to x 300 in
      // 10 frames, the moves go to 120, 140 and so on up to 300.
      for (int i = 1; i <= frames; ++i) {
        events.PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        ctx.driver().RunFrames(1);
      }
      events.PointerUp(to);
      // One frame delivers the release and one shows its effect, so a drag of 10 moves takes 13
      // frames in all.
      ctx.driver().RunFrames(2);
      return CommandResult::Ok();
    });
  });

  // One pointer event, then a frame: a gesture held across other commands
  // (a screenshot in the middle of a drag).
  ScriptRunner::RegisterCommand("pointer", [](std::string_view argument) {
    const char* usage = "pointer needs down, move or up and X Y (reference pixels, y from the bottom)";
    std::string text(argument);
    std::vector<std::string> words;
    // Two spaces in a row give an empty piece, which the length test drops. After the last word
    // `at` passes the end and the loop stops.
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find(' ', at);
      if (end == std::string::npos) end = text.size();
      if (end > at) words.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    // The count is tested first, so words[0] is read only when it exists.
    if (words.size() != 3 || (words[0] != "down" && words[0] != "move" && words[0] != "up"))
      return ScriptRunner::Error(usage);
    std::optional<double> x = ScriptRunner::ParseNumber(words[1]), y = ScriptRunner::ParseNumber(words[2]);
    if (!x || !y) return ScriptRunner::Error(usage);
    const Vector2 point{static_cast<float>(*x), static_cast<float>(*y)};
    const std::string action = words[0];
    return ScriptRunner::Runs([point, action](ScriptContext& ctx) {
      EventSystem& events = EventSystem::Get();
      // The parse step let through only three words, so the last branch can only be "up".
      if (action == "down")
        events.PointerDown(point);
      else if (action == "move")
        events.PointerMove(point);
      else
        events.PointerUp(point);
      // Nothing is released here: after "down" the pointer stays pressed until the script sends
      // its own "up".
      ctx.driver().RunFrames(1);
      return CommandResult::Ok();
    });
  });

  ScriptRunner::RegisterCommand("swipe", [](std::string_view argument) {
    // The argument must be exactly one of the four words. Up is positive y, because reference
    // space counts from the bottom.
    Vector2 direction;
    if (argument == "left")
      direction = {-1, 0};
    else if (argument == "right")
      direction = {1, 0};
    else if (argument == "up")
      direction = {0, 1};
    else if (argument == "down")
      direction = {0, -1};
    else
      return ScriptRunner::Error("swipe needs left, right, up or down");
    return ScriptRunner::Runs([direction](ScriptContext& ctx) {
      // 100 reference pixels from the centre, in five moves, one per frame.
      Vector2 start{Screen::kDefaultWidth / 2.0f, Screen::kDefaultHeight / 2.0f};
      EventSystem& events = EventSystem::Get();
      events.PointerDown(start);
      ctx.driver().RunFrames(1);
      for (int i = 1; i <= 5; ++i) {
        // The moves lie 20, 40, 60, 80 and 100 pixels from the start.
        events.PointerMove(start + direction * (20.0f * static_cast<float>(i)));
        ctx.driver().RunFrames(1);
      }
      // This is the point of the fifth move, so lifting the pointer adds no movement.
      events.PointerUp(start + direction * 100.0f);
      ctx.driver().RunFrames(2);
      return CommandResult::Ok();
    });
  });

  ScriptRunner::RegisterCommand("key", [](std::string_view argument) {
    std::string name(argument);
    // An unknown name is refused while parsing, so the closure only ever presses a known key.
    if (!KeyInput::IsKnownName(name))
      return ScriptRunner::Error("key needs a key name such as space, enter, escape, backspace or left");
    return ScriptRunner::Runs([name](ScriptContext& ctx) {
      KeyInput::Get().Press(name);
      ctx.driver().RunFrames(2);
      return CommandResult::Ok();
    });
  });

  // Checks the screen as it stands and runs no frames, so a label that needs time to appear needs
  // frames from an earlier command.
  ScriptRunner::RegisterCommand("expect-text", [](std::string_view argument) {
    return NeedsText(argument, "expect-text", [](ScriptContext&, const std::string& text) {
      if (UIQueries::FindFrontmostTextContaining(text)) return CommandResult::Ok();
      std::string shown;
      // The failure lists each visible label with its path, one to a line, so that the script's
      // output shows what was on screen instead.
      for (const auto& t : UIQueries::VisibleTexts()) shown += "\n  " + t.path + ": " + t.text;
      return CommandResult::Fail("expect-text: no visible label contains \"" + text + "\"; visible:" + shown);
    });
  });

  Snapshot::RegisterField("texts", [] {
    // Starts as an array, so a screen without labels gives an empty list.
    Json list = Json::array();
    for (const auto& t : UIQueries::VisibleTexts()) list.push_back({{"path", t.path}, {"text", t.text}});
    return list;
  });
  // The value carries no meaning; it only gives the constant something to hold.
  return true;
}();

}  // namespace

}  // namespace Platform
