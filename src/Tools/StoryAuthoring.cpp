#include "Tools/StoryAuthoring.h"

#include <cctype>
#include <charconv>

#include "GameLogic/ActionTriggerSplitter.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionHeaderShow.h"

namespace Tools {

using GameLogic::Action;
using GameLogic::ActionChangeDialog;
using GameLogic::ActionTriggerSplitter;

namespace {

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool IsWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// A live object of that name anywhere below `root`.
Platform::GameObject* FindByName(Platform::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (child->IsDestroying()) continue;
    if (child->name() == name) return child.get();
    if (Platform::GameObject* found = FindByName(*child, name)) return found;
  }
  return nullptr;
}

Platform::GameObject* DirectChild(Platform::GameObject& root, std::string_view name) {
  for (const auto& child : root.Children())
    if (!child->IsDestroying() && child->name() == name) return child.get();
  return nullptr;
}

// The choice's own line (not an option, a splitter or a dialog line), read
// the way the generator reads key kinds.
bool IsChoiceLine(std::string_view item) {
  if (item.empty() || item[0] == '#' || item[0] == 'T') return false;
  for (std::string_view letter : {"N", "D", "U"})
    if (item.find(letter) != std::string_view::npos) return false;
  return item.find("CH") != std::string_view::npos && item.find('_') == std::string_view::npos;
}

}  // namespace

std::optional<StoryAuthoring::SplitterLine> StoryAuthoring::ParseSplitterLine(std::string_view text) {
  const size_t arrow = text.find("->");
  if (arrow == std::string_view::npos) return std::nullopt;
  SplitterLine line;
  line.flag = std::string(Trim(text.substr(0, arrow)));
  if (!IsWord(line.flag)) return std::nullopt;
  std::string_view rest = text.substr(arrow + 2);
  while (true) {
    const size_t comma = rest.find(',');
    std::string_view name = Trim(rest.substr(0, comma));
    if (!IsWord(name)) return std::nullopt;
    line.branches.emplace_back(name);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  return line;
}

std::optional<int> StoryAuthoring::ParseCostMarker(std::string_view markerLine) {
  std::string_view line = Trim(markerLine);
  if (line.substr(0, costMarker.size()) != costMarker) return std::nullopt;
  line = Trim(line.substr(costMarker.size()));
  if (line.empty() || line.front() != ':') return std::nullopt;
  line = Trim(line.substr(1));
  int cost = 0;
  auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), cost);
  if (error != std::errc() || end != line.data() + line.size() || cost < 0) return std::nullopt;
  return cost;
}

int StoryAuthoring::Apply(Platform::GameObject& chapter, const std::string& startKey,
                          const std::vector<std::string>& items, const Lookup& lookup) {
  int problems = 0;
  const std::string where = chapter.name();

  if (Platform::GameObject* header = FindByName(chapter, "Header"))
    if (auto* step = header->GetComponent<Presentation::ActionHeaderShow>()) step->textKey = {startKey};

  std::optional<int> pendingCost;
  std::string costLine;
  for (const std::string& item : items) {
    if (pendingCost && item.rfind("#", 0) == 0 && item.rfind(costMarker, 0) != 0) continue;
    if (pendingCost) {
      if (!IsChoiceLine(item)) {
        Platform::Log::Warning("Story fill-in in {0}: {1} is not followed by a choice line ({2} comes next); no cost set",
                               where, costLine, item);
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
      Platform::Log::Warning("Story fill-in in {0}: splitter {1} = \"{2}\" is not \"<flag> -> <container>, ...\"; left as generated",
                             where, item, text);
      ++problems;
      continue;
    }
    splitter->triggerID = line->flag;
    splitter->actions.clear();
    for (const std::string& name : line->branches) {
      Platform::GameObject* branch = DirectChild(chapter, name);
      Action* step = branch ? branch->GetComponent<Action>() : nullptr;
      if (!step) {
        Platform::Log::Warning("Story fill-in in {0}: splitter {1} names {2}, which is no container of the chapter",
                               where, item, name);
        ++problems;
        splitter->actions.emplace_back(nullptr);
        continue;
      }
      branch->transform()->SetParent(splitter->transform(), false);
      splitter->actions.emplace_back(step);
    }
  }
  if (pendingCost) {
    Platform::Log::Warning("Story fill-in in {0}: {1} is not followed by a choice line; no cost set", where, costLine);
    ++problems;
  }
  return problems;
}

}  // namespace Tools
