/*
 * Completes a generated chapter from its screenplay lines: places, music, mini-games,
 * conversations, choice costs and splitter branches are written into the components of objects
 * already in the chapter's tree. Small parsers each turn one line into values, or into nullopt
 * when its form is wrong. The fill-in step pairs many lines with objects purely by their order, so
 * that work comes first; splitters come last because they move containers and change that order.
 * Mismatches are logged and counted, and the rest of the chapter is still filled in.
 */
#include "Tools/StoryAuthoring.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "Audio/ActionMusicPlayer.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/LogicCreator.h"
#include "Minigames/ActionMGOpener.h"
#include "Platform/Core/FloatText.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/DialogsManeger.h"
#include "Tools/ChatScript.h"

namespace Tools {

using GameLogic::Action;
using GameLogic::ActionChangeDialog;
using GameLogic::ActionTriggerSplitter;

namespace {

// The result is a view into the caller's characters, so it must not outlive them. A text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Empty text is no word, which is how the parsers below refuse a missing name. The cast matters
// because isalnum is undefined for negative char values.
bool IsWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A live object of that name anywhere below `root`.
Platform::GameObject* FindByName(Platform::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    // An object being destroyed is skipped together with everything below it. Otherwise the search
    // goes depth first, and the first match in tree order wins.
    if (child->IsDestroying()) continue;
    if (child->name() == name) return child.get();
    if (Platform::GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

// Looks one level down only, so a container that has been moved under another object is no longer
// found.
Platform::GameObject* DirectChild(Platform::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children())
    if (!child->IsDestroying() && child->name() == name) return child.get();
  return nullptr;
}

// The choice's own line (not an option, a splitter or a dialog line), read
// the way the generator reads key kinds.
bool IsChoiceLine(std::string_view item) {
  // The tests are case-sensitive and look anywhere in the line: "CH1" passes, "CH1_2" fails on the
  // underscore and "CHN1" on the N.
  if (item.empty() || item[0] == '#' || item[0] == 'T') return false;
  for (std::string_view letter : {"N", "D", "U"})
    if (item.find(letter) != std::string_view::npos) return false;
  return item.find("CH") != std::string_view::npos && item.find('_') == std::string_view::npos;
}

// The live objects of that name below `root`, in the order the generator
// made them: it appends each step under the current parent, so a walk of
// the tree (parents before children, children in order) follows the lines.
void InOrder(Platform::GameObject& root, std::string_view name, std::vector<Platform::GameObject*>& found) {
  for (const auto& child : root.Children()) {
    if (child->IsDestroying()) continue;
    // A match does not end the descent; objects of the same name below it are collected after it.
    // `found` is appended to, not cleared.
    if (child->name() == name) found.push_back(child.get());
    InOrder(*child, name, found);
  }
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

using MarkerKind = GameLogic::LogicCreator::MarkerKind;

bool IsMarker(std::string_view item) { return !item.empty() && item[0] == '#'; }

// The marker lines of one kind paired with the steps made for them; empty,
// with a warning, when their numbers differ (then nothing is filled in).
std::vector<std::pair<std::string, Platform::GameObject*>> Pair(Platform::GameObject& chapter,
                                                                const std::vector<std::string>& items, MarkerKind kind,
                                                                std::string_view stepName, int& problems) {
  std::vector<std::string> lines;
  for (const std::string& item : items)
    if (IsMarker(item) && GameLogic::LogicCreator::GetMarkerKind(item) == kind) lines.push_back(item);
  std::vector<Platform::GameObject*> steps;
  InOrder(chapter, stepName, steps);
  std::vector<std::pair<std::string, Platform::GameObject*>> pairs;
  // Pairing goes by index alone. With 3 lines and 2 steps nothing tells which line lacks its step,
  // and pairing anyway could give a step the variant of another line.
  if (lines.size() != steps.size()) {
    Platform::Log::Warning("Story fill-in in {0}: {1} marker lines but {2} {3} steps; their variants are not filled in",
                           chapter.name(), lines.size(), steps.size(), stepName);
    ++problems;
    return pairs;
  }
  for (size_t i = 0; i < lines.size(); ++i) pairs.emplace_back(lines[i], steps[i]);
  return pairs;
}

}  // namespace

// Night is tested first, so a line with both markers gives "_night". A line with neither gives an
// empty suffix, which leaves an ID unchanged when appended.
std::string StoryAuthoring::PlaceVariant(std::string_view markerLine) {
  if (Contains(markerLine, nightMarker)) return "_night";
  if (Contains(markerLine, eveningMarker)) return "_evening";
  return {};
}

// For example, "met -> A1, B2" gives the flag "met" and the branches "A1" and "B2" in that order.
// One bad name refuses the whole line, so "met -> A1," fails on the empty name after the comma.
std::optional<StoryAuthoring::SplitterLine> StoryAuthoring::ParseSplitterLine(std::string_view text) {
  const size_t arrow = text.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  SplitterLine line;
  line.flag = std::string(Trim(text.substr(0, arrow)));
  if (!IsWord(line.flag)) return std::nullopt;
  std::string_view rest = text.substr(arrow + 2);
  while (true) {
    const size_t comma = rest.find(',');
    // Without a further comma the count is npos, and substr takes all that remains.
    std::string_view name = Trim(rest.substr(0, comma));
    if (!IsWord(name)) return std::nullopt;
    line.branches.emplace_back(name);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return line;
}

// Accepts the marker, a colon and a whole number, with blanks allowed between them: after the
// colon "25" gives 25, while "-5", "25 coins", an empty rest or a number too big for int gives
// nullopt.
std::optional<int> StoryAuthoring::ParseCostMarker(std::string_view markerLine) {
  std::string_view line = Trim(markerLine);
  if (line.substr(0, costMarker.size()) != costMarker) return std::nullopt;
  line = Trim(line.substr(costMarker.size()));
  if (line.empty() || line.front() != ':') return std::nullopt;
  line = Trim(line.substr(1));
  int cost = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), cost);
  // from_chars stops at the first character it cannot use, so the end pointer has to be compared
  // as well to refuse trailing text.
  if (error != std::errc() || end != line.data() + line.size() || cost < 0) return std::nullopt;
  return cost;
}

// For example, "#MG1: Pairs wins=3, order=fixed" gives the ID "Pairs" and the values wins=3 and
// order=fixed. Names and values are only split here; ApplyMiniGame judges them. A line with no ID
// after the colon is refused.
std::optional<StoryAuthoring::MiniGameLine> StoryAuthoring::ParseMiniGameMarker(std::string_view markerLine) {
  std::string_view line = Trim(markerLine);
  if (line.substr(0, 3) != "#MG") return std::nullopt;
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  line = line.substr(colon + 1);
  MiniGameLine out;
  bool first = true;
  while (true) {
    line = Trim(line);
    if (line.empty()) break;
    const size_t blank = line.find_first_of(" \t,");
    std::string_view token = line.substr(0, blank);
    line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    // A separator at the very start gives an empty token: in "wins=3 , skip=5" the blank ends the
    // first token and the comma then stands alone.
    if (token.empty()) continue;
    if (first) {
      if (!IsWord(token)) return std::nullopt;
      out.id = std::string(token);
      first = false;
      continue;
    }
    const size_t eq = token.find('=');
    // A token without "=" is kept whole as the name with an empty value, so a bare "wins" is later
    // reported as "wins=".
    out.values.emplace_back(std::string(token.substr(0, eq)),
                            eq == std::string_view::npos ? std::string() : std::string(token.substr(eq + 1)));
  }
  if (out.id.empty()) return std::nullopt;
  return out;
}

namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The comparison is written as !(value > 0) so that NaN is refused along with zero and negative
// values.
std::optional<double> Minutes(const std::string& text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = Platform::FloatText::Parse(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) return std::nullopt;
  return value;
}

}  // namespace

// Returns the entries that could not be used, as "name=value". A bad entry does not hold back the
// good ones. With a null opener the line is only checked and nothing is written.
std::vector<std::string> StoryAuthoring::ApplyMiniGame(const MiniGameLine& line, Minigames::ActionMGOpener* opener) {
  std::vector<std::string> bad;
  // Read into a copy of the fields; the opener takes them only when given.
  int numberOfWins = 0, cointsWinCount = 0, costSkip = 0, costRestart = 1, numberOfLevels = 3, numberRequiredKey = 3;
  double duration = 0;
  bool randomNextFrame = true;
  std::string requiredKey;
  if (opener) {
    numberOfWins = opener->numberOfWins;
    cointsWinCount = opener->cointsWinCount;
    costSkip = opener->costSkip;
    costRestart = opener->costRestart;
    numberOfLevels = opener->numberOfLevels;
    numberRequiredKey = opener->numberRequiredKey;
    duration = opener->duration;
    randomNextFrame = opener->randomNextFrame;
    requiredKey = opener->requiredKey;
  }
  for (const auto& entry : line.values) {
    // Named references: clang 14 cannot capture structured bindings.
    const auto& name = entry.first;
    const auto& value = entry.second;
    bool ok = true;
    // The field is assigned only after a successful read, so a bad value leaves what the opener
    // had.
    auto number = [&](int& field) {
      if (auto v = WholeNumber(value))
        field = *v;
      else
        ok = false;
    };
    // `required` and `order` test their value within the condition, so a bad value falls through
    // to the last else and is reported just like an unknown name.
    if (name == "wins")
      number(numberOfWins);
    else if (name == "coins")
      number(cointsWinCount);
    else if (name == "skip")
      number(costSkip);
    else if (name == "restart")
      number(costRestart);
    else if (name == "levels")
      number(numberOfLevels);
    else if (name == "requiredAt")
      number(numberRequiredKey);
    else if (name == "required" && IsWord(value))
      requiredKey = value;
    else if (name == "minutes") {
      if (auto v = Minutes(value))
        duration = *v;
      else
        ok = false;
    } else if (name == "order" && (value == "random" || value == "fixed"))
      randomNextFrame = value == "random";
    else
      ok = false;
    if (!ok) bad.push_back(name + "=" + value);
  }
  if (opener) {
    opener->ID = line.id;
    opener->numberOfWins = numberOfWins;
    opener->cointsWinCount = cointsWinCount;
    opener->costSkip = costSkip;
    opener->costRestart = costRestart;
    opener->numberOfLevels = numberOfLevels;
    opener->numberRequiredKey = numberRequiredKey;
    opener->duration = duration;
    opener->randomNextFrame = randomNextFrame;
    opener->requiredKey = requiredKey;
  }
  return bad;
}

// Changes the chapter in place and returns the number of problems logged. `items` must be in
// screenplay order, since steps, openers and conversations are matched by position. The blocks
// below depend on their order.
int StoryAuthoring::Apply(Platform::GameObject& chapter, const std::string& startKey,
                          const std::vector<std::string>& items, const Lookup& lookup) {
  int problems = 0;
  const std::string where = chapter.name();

  Platform::GameObject* headerObject = FindByName(chapter, "Header");
  auto* header = headerObject ? headerObject->GetComponent<Presentation::ActionHeaderShow>() : nullptr;
  if (header) header->textKey = {startKey};

  // Places and music, read from their marker lines (before the splitters
  // below move containers about).
  for (auto& [line, object] : Pair(chapter, items, MarkerKind::Background, "ChangeBackground", problems)) {
    // The suffix is added to the ID already on the step, turning "park" into "park_night", so this
    // belongs on a freshly generated chapter and should run once.
    auto* step = object->GetComponent<Presentation::ActionChangeBackground>();
    if (step && !step->BackgroundID().empty()) step->SetBackgroundID(step->BackgroundID() + PlaceVariant(line));
  }
  for (auto& [line, object] : Pair(chapter, items, MarkerKind::Music, "MusicPlayer", problems))
    if (auto* step = object->GetComponent<Audio::ActionMusicPlayer>())
      step->changeTrackImmediate = !Contains(line, afterCurrentTrackMarker);

  // Mini-games: the openers in the order the generator made them.
  {
    std::vector<std::string> lines;
    for (const std::string& item : items)
      if (IsMarker(item) && GameLogic::LogicCreator::GetMarkerKind(item) == MarkerKind::MiniGame) lines.push_back(item);
    std::vector<Platform::GameObject*> openers;
    std::function<void(Platform::GameObject&)> walk = [&](Platform::GameObject& parent) {
      for (const auto& child : parent.Children()) {
        if (child->IsDestroying()) continue;
        // Openers are recognised by their component, not by name, and collected in the same
        // parents-first order as InOrder uses.
        if (child->GetComponent<Minigames::ActionMGOpener>()) openers.push_back(child.get());
        walk(*child);
      }
    };
    walk(chapter);
    if (lines.size() != openers.size()) {
      Platform::Log::Warning("Story fill-in in {0}: {1} mini-game lines but {2} openers; none is filled in", where,
                             lines.size(), openers.size());
      ++problems;
    } else {
      for (size_t i = 0; i < lines.size(); ++i) {
        // A malformed line costs only its own opener; the later lines keep their index and still
        // meet the right one.
        std::optional<MiniGameLine> line = ParseMiniGameMarker(lines[i]);
        if (!line) {
          Platform::Log::Warning("Story fill-in in {0}: {1} is not \"#MG<x>: <ID> name=value ...\"; no mini-game set",
                                 where, lines[i]);
          ++problems;
          continue;
        }
        for (const std::string& value : ApplyMiniGame(*line, openers[i]->GetComponent<Minigames::ActionMGOpener>())) {
          Platform::Log::Warning("Story fill-in in {0}: {1}: {2} is not a mini-game number; left as in the template",
                                 where, lines[i], value);
          ++problems;
        }
      }
    }
  }

  // The place a chapter opens in is set by its header on the dark screen:
  // a background step of its own would fade out and in again, showing the
  // old place in between.
  if (header && !items.empty() && Contains(items.front(), startKey)) {
    std::vector<Platform::GameObject*> backgrounds;
    InOrder(chapter, "ChangeBackground", backgrounds);
    // Only the unbroken run of marker lines right after the header line is searched, and it ends
    // early at a prolog or choice-end marker. The first background marker settles the matter,
    // whether or not its step can be taken over.
    for (size_t i = 1; i < items.size() && IsMarker(items[i]); ++i) {
      const MarkerKind kind = GameLogic::LogicCreator::GetMarkerKind(items[i]);
      if (kind == MarkerKind::Prolog || kind == MarkerKind::ChoiceEnd) break;
      if (kind != MarkerKind::Background) continue;
      auto* step =
          backgrounds.empty() ? nullptr : backgrounds.front()->GetComponent<Presentation::ActionChangeBackground>();
      // The step must share the header's parent; a background inside another container does not
      // belong to the chapter's opening.
      if (step && step->transform()->parent() == headerObject->transform()->parent()) {
        // The ID already carries its "_night" or "_evening" suffix, because the pairing above has
        // run. Removing the step before that would upset the pairing, which needs one step for
        // each background line.
        header->backgroundID = step->BackgroundID();
        Platform::Destroy(step->gameObject());
      }
      break;
    }
  }

  // Conversations before the splitters below move containers around.
  {
    std::vector<ChatScript::Problem> chatProblems;
    const std::vector<ChatScript::Conversation> conversations = ChatScript::Parse(items, lookup, chatProblems);
    for (const ChatScript::Problem& problem : chatProblems) {
      Platform::Log::Warning("Story fill-in in {0}: {1}: {2}", where, problem.item, problem.what);
      ++problems;
    }
    // The generated openers (copies of prefabChat), in screenplay order.
    std::vector<Platform::GameObject*> chats;
    InOrder(chapter, "Chat", chats);
    // Objects named "Chat" without an "Opener" child are dropped before counting, as they would
    // shift every later conversation to the wrong object.
    std::erase_if(chats, [](const Platform::GameObject* chat) { return !chat->Find("Opener"); });
    if (chats.size() != conversations.size()) {
      Platform::Log::Warning(
          "Story fill-in in {0}: {1} conversations in the screenplay, {2} generated; the first {3} filled in", where,
          conversations.size(), chats.size(), std::min(chats.size(), conversations.size()));
      ++problems;
    }
    const std::string mainCharacter = Presentation::DialogsManeger::MainCharacterID();
    // Unlike the marker pairing, a difference in number still fills the common start: with 3
    // conversations and 2 objects, the first 2 are built.
    for (size_t i = 0; i < chats.size() && i < conversations.size(); ++i)
      ChatScript::Build(conversations[i], *chats[i], mainCharacter);
  }

  // Holds a cost from its marker line until the choice line it belongs to; `costLine` keeps the
  // marker's text for the warnings.
  std::optional<int> pendingCost;
  std::string costLine;
  for (const std::string& item : items) {
    // Other markers may stand between a cost and its choice. A second cost marker is let through:
    // it fails the choice test below, so the first cost is reported and dropped, and then its own
    // is read.
    if (pendingCost && item.rfind("#", 0) == 0 && item.rfind(costMarker, 0) != 0) continue;
    if (pendingCost) {
      // After the warning the line is not skipped but handled as usual, so a splitter line that
      // follows a cost marker is still filled in.
      if (!IsChoiceLine(item)) {
        Platform::Log::Warning(
            "Story fill-in in {0}: {1} is not followed by a choice line ({2} comes next); no cost set", where, costLine,
            item);
        ++problems;
        pendingCost.reset();
      } else {
        auto* object = FindByName(chapter, "ChangeDialog_" + item);
        auto* choice = object ? object->GetComponent<ActionChangeDialog>() : nullptr;
        if (choice) {
          choice->cost = *pendingCost;
        } else {
          Platform::Log::Warning("Story fill-in in {0}: no choice ChangeDialog_{1} for {2}", where, item, costLine);
          ++problems;
        }
        pendingCost.reset();
        continue;
      }
    }
    if (item.rfind(costMarker, 0) == 0) {
      // A malformed marker leaves nothing pending, so the next choice keeps the cost it was
      // generated with.
      pendingCost = ParseCostMarker(item);
      costLine = item;
      if (!pendingCost) {
        Platform::Log::Warning("Story fill-in in {0}: {1} is not \"{2}: <coins>\"; ignored", where, item, costMarker);
        ++problems;
      }
      continue;
    }
    if (item.rfind("T", 0) != 0) continue;

    auto* object = FindByName(chapter, "triggerSplitter_" + item);
    auto* splitter = object ? object->GetComponent<ActionTriggerSplitter>() : nullptr;
    if (!splitter) {
      Platform::Log::Warning("Story fill-in in {0}: no splitter triggerSplitter_{1}", where, item);
      ++problems;
      continue;
    }
    const std::string text = lookup(item);
    std::optional<SplitterLine> line = ParseSplitterLine(text);
    if (!line) {
      Platform::Log::Warning(
          "Story fill-in in {0}: splitter {1} = \"{2}\" is not \"<flag> -> <container>, ...\"; left as generated",
          where, item, text);
      ++problems;
      continue;
    }
    splitter->triggerID = line->flag;
    // Cleared only once the line has parsed, so a malformed line leaves the generated actions in
    // place.
    splitter->actions.clear();
    for (const std::string& name : line->branches) {
      // A container taken by an earlier splitter is no longer a direct child of the chapter, so
      // naming it a second time is reported as a problem.
      Platform::GameObject* branch = DirectChild(chapter, name);
      Action* step = branch ? branch->GetComponent<Action>() : nullptr;
      if (!step) {
        Platform::Log::Warning("Story fill-in in {0}: splitter {1} names {2}, which is no container of the chapter",
                               where, item, name);
        ++problems;
        // The null holds the place of the missing branch: if the first of "A1, B2" is not found,
        // B2 still stands at index 1.
        splitter->actions.emplace_back(nullptr);
        continue;
      }
      branch->transform()->SetParent(splitter->transform(), false);
      splitter->actions.emplace_back(step);
    }
  }
  // Catches a cost marker with nothing but other markers after it, which the loop itself cannot
  // report.
  if (pendingCost) {
    Platform::Log::Warning("Story fill-in in {0}: {1} is not followed by a choice line; no cost set", where, costLine);
    ++problems;
  }
  return problems;
}

}  // namespace Tools
