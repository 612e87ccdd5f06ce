/*
 * Walks the JSON object tree of a story and turns it into chapters, steps and branches. Read makes
 * a chapter of each child object of the root, and Reader goes down from there depth first, turning
 * enabled components of known types into steps and following sequences and branch references. On
 * the way it collects in the shared StoryMap which flags are set and read and which objects are
 * disabled or not led to. SetNeverRead and ReadNeverSet compare those flag lists, so they are
 * meaningful once Read has filled them.
 */
#include "Tools/StoryMap.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace Tools {

namespace {

using Platform::Json;
using Kind = StoryStep::Kind;

// Types are matched by exact name. A new line type goes here, and also in ReadComponent if its
// speaker does not come from characterID.
const std::set<std::string, std::less<>> kLineSteps = {"ActionCharacterDialog", "ActionNarrativeDialog",
                                                       "ActionMainCharacterDialog", "ActionNotCharacterDialog"};
const std::set<std::string, std::less<>> kChatLineSteps = {"ActionCharacterMessage", "ActionSystemMessage"};

// Null stands for both an absent list and a value that is not an array, so callers need one test.
// The pointer leads into the document and holds while that is alive and unchanged.
const Json* Components(const Json& object) {
  auto it = object.find("components");
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

const Json* Children(const Json& object) {
  auto it = object.find("children");
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

std::string NameOf(const Json& object) {
  auto it = object.find("name");
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string("?");
}

// Takes a string, or the first entry of an array that starts with one: ["a", "b"] gives "a". An
// absent field and one of another type both give an empty string.
std::string Text(const Json& component, const char* field) {
  auto it = component.find(field);
  if (it == component.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_array() && !it->empty() && it->front().is_string()) return it->front().get<std::string>();
  return {};
}

// A component counts as enabled unless the field is a boolean false.
bool Enabled(const Json& component) {
  auto it = component.find("enabled");
  return it == component.end() || !it->is_boolean() || it->get<bool>();
}

// The child of `object` a reference such as "Option1:ActionSequence" names:
// a path of child names relative to the step (the only form the generator
// writes). Null when it names none.
const Json* Resolve(const Json& object, std::string_view reference) {
  // Drops the component type after the colon: "A/B:ActionSequence" leaves "A/B", and the loop then
  // looks for child A and for B inside it. Without a colon the whole text is the path.
  reference = reference.substr(0, reference.find(':'));
  const Json* at = &object;
  while (!reference.empty()) {
    const size_t slash = reference.find('/');
    const std::string_view name = reference.substr(0, slash);
    reference = slash == std::string_view::npos ? std::string_view() : reference.substr(slash + 1);
    // A dot stays at the current object, so a path of just "." gives the object itself.
    if (name == ".") continue;
    const Json* children = Children(*at);
    const Json* next = nullptr;
    if (children)
      for (const Json& child : *children)
        if (child.is_object() && NameOf(child) == name) {
          // Among children of the same name the first one wins.
          next = &child;
          break;
        }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

class Reader {
 public:
  explicit Reader(StoryMap& map) : map_(map) {}

  // The steps of a container (a chapter or a sequence), in order.
  void ReadSteps(const Json& container, const std::string& path, std::vector<StoryStep>& steps) {
    const Json* children = Children(container);
    if (!children) return;
    for (const Json& child : *children)
      if (child.is_object()) ReadObject(child, path + "/" + NameOf(child), steps);
  }

 private:
  // Children are walked here just for an object with an enabled ActionSequence. Those of a choice
  // or splitter are reached through ReadBranch, which keeps them out of the parent's list.
  void ReadObject(const Json& object, const std::string& path, std::vector<StoryStep>& steps) {
    const Json* components = Components(object);
    bool isSequence = false;
    if (components)
      for (const Json& component : *components) {
        if (!component.is_object()) continue;
        const std::string type = Text(component, "type");
        if (!Enabled(component)) {
          // A disabled component is noted and yields no step. If it is the ActionSequence, the
          // object's children are not read here either.
          map_.unreachable.push_back(path + ": " + type + " is disabled");
          continue;
        }
        if (type == "ActionSequence") isSequence = true;
        ReadComponent(object, component, type, path, steps);
      }
    // A sequence in line with its siblings (not a branch): its steps are the story's.
    if (isSequence) ReadSteps(object, path, steps);
  }

  // A type without a case below adds no step and leaves no note in the map.
  void ReadComponent(const Json& object, const Json& component, const std::string& type, const std::string& path,
                     std::vector<StoryStep>& steps) {
    if (kLineSteps.count(type)) {
      std::string speaker = Text(component, "characterID");
      if (type == "ActionNarrativeDialog") speaker = "narrative";
      if (type == "ActionMainCharacterDialog") speaker = "main character";
      AddLine(Kind::Lines, speaker, 1, path, steps);
    } else if (kChatLineSteps.count(type)) {
      const auto list = component.find("messageKeyList");
      // Each entry of the list is one message; without a list the component counts as one, and an
      // empty list as none.
      const int count = list != component.end() && list->is_array() ? static_cast<int>(list->size()) : 1;
      AddLine(Kind::Chat, type == "ActionSystemMessage" ? "system" : Text(component, "characterID"), count, path,
              steps);
    } else if (type == "ActionChatOpener") {
      // This starts a new step even right after another chat. Messages that follow directly fold
      // into it: an opener and then messages of 2 and 3 entries give one step with 5 lines.
      steps.push_back({.kind = Kind::Chat, .path = path, .label = "chat with " + Text(component, "characterID")});
    } else if (type == "ActionChangeDialog" || type == "ActionAnswerMessage") {
      StoryStep step{.kind = type == "ActionChangeDialog" ? Kind::Choice : Kind::Answer, .path = path};
      step.label = Text(component, "textID");
      step.flag = Text(component, "triggerName");
      // A cost that is absent or not an integer leaves the step's default.
      if (auto cost = component.find("cost"); cost != component.end() && cost->is_number_integer())
        step.cost = cost->get<int>();
      if (!step.flag.empty()) map_.flagsSet.push_back({step.flag, path});
      // Collects the objects that the options lead to, for NoteUnnamed below.
      std::set<const Json*> named;
      if (auto options = component.find("changeData"); options != component.end() && options->is_array())
        for (const Json& option : *options) {
          if (!option.is_object()) continue;
          StoryBranch branch{.label = Text(option, "textID")};
          ReadBranch(object, Text(option, "action"), path, branch, named);
          step.branches.push_back(std::move(branch));
        }
      NoteUnnamed(object, path, named, "no option");
      steps.push_back(std::move(step));
    } else if (type == "ActionTriggerSplitter") {
      StoryStep step{.kind = Kind::Splitter, .path = path, .flag = Text(component, "triggerID")};
      // Empty flags must stay out of this list: the flag checks search by substring, and an empty
      // one would match any flag that is set.
      if (!step.flag.empty()) map_.flagsRead.push_back({step.flag, path});
      std::set<const Json*> named;
      if (auto actions = component.find("actions"); actions != component.end() && actions->is_array()) {
        int index = 0;
        for (const Json& action : *actions) {
          // The index moves on for an unusable entry too, so labels match positions in the array:
          // "x = 0", "x = 1".
          StoryBranch branch{.label = step.flag + " = " + std::to_string(index++)};
          // An entry that is not a string becomes an empty reference, which marks the branch as
          // missing but keeps its place.
          ReadBranch(object, action.is_string() ? action.get<std::string>() : std::string(), path, branch, named);
          step.branches.push_back(std::move(branch));
        }
      }
      NoteUnnamed(object, path, named, "no branch");
      steps.push_back(std::move(step));
    } else if (type == "ActionChangeBackground") {
      steps.push_back({.kind = Kind::Place, .path = path, .label = Text(component, "backgroundID")});
    } else if (type == "ActionHeaderShow") {
      steps.push_back({.kind = Kind::Header, .path = path, .label = Text(component, "textKey")});
    } else if (type == "ActionMGOpener") {
      std::string label = Text(component, "mgName");
      steps.push_back({.kind = Kind::MiniGame, .path = path, .label = label.empty() ? "mini-game" : label});
    } else if (type == "ActionSceneLoader") {
      steps.push_back({.kind = Kind::Scene, .path = path, .label = Text(component, "sceneName")});
    } else if (type == "ActionADSShower") {
      steps.push_back({.kind = Kind::Ads, .path = path, .label = "rewarded video"});
    } else if (type == "ActionComingSoon") {
      steps.push_back({.kind = Kind::End, .path = path, .label = "coming soon"});
    }
  }

  // Consecutive lines fold into one step (chat lines into the opening of the messenger).
  static void AddLine(Kind kind, const std::string& speaker, int count, const std::string& path,
                      std::vector<StoryStep>& steps) {
    // Just the last step is looked at, so a step of another kind in between starts a new run. The
    // run keeps the path of its first line.
    if (steps.empty() || steps.back().kind != kind) steps.push_back({.kind = kind, .path = path});
    StoryStep& run = steps.back();
    run.lines += count;
    // Speakers are listed once, in order of first appearance. A line without a speaker still
    // counts towards the lines.
    if (!speaker.empty() && std::find(run.speakers.begin(), run.speakers.end(), speaker) == run.speakers.end())
      run.speakers.push_back(speaker);
  }

  // Reads the target's children, not its own components. When two options name the same target,
  // each gets its own copy of the steps, and flags in there are recorded twice.
  void ReadBranch(const Json& object, const std::string& reference, const std::string& path, StoryBranch& branch,
                  std::set<const Json*>& named) {
    const Json* target = reference.empty() ? nullptr : Resolve(object, reference);
    if (!target) {
      branch.missing = true;
      return;
    }
    named.insert(target);
    ReadSteps(*target, path + "/" + NameOf(*target), branch.steps);
  }

  // Compares children by address, so it must run after the branches have been read and filled the
  // set.
  void NoteUnnamed(const Json& object, const std::string& path, const std::set<const Json*>& named, const char* why) {
    if (const Json* children = Children(object))
      for (const Json& child : *children)
        if (child.is_object() && !named.count(&child))
          map_.unreachable.push_back(path + "/" + NameOf(child) + ": " + why + " leads here");
  }

  StoryMap& map_;
};

// A flag counts as read when a flag that is read occurs anywhere inside its name: setting "met_1"
// is covered by a read of "met", but not the other way round.
bool IsRead(const std::string& flag, const std::vector<StoryMap::FlagUse>& reads) {
  return std::any_of(reads.begin(), reads.end(),
                     [&](const StoryMap::FlagUse& read) { return flag.find(read.flag) != std::string::npos; });
}

}  // namespace

StoryMap StoryMap::Read(const Json& storyRoot) {
  StoryMap map;
  Reader reader(map);
  // A root that is not an object gives an empty map and no error.
  if (!storyRoot.is_object()) return map;
  const std::string root = "/" + NameOf(storyRoot);
  if (const Json* chapters = Children(storyRoot))
    for (const Json& chapter : *chapters) {
      if (!chapter.is_object()) continue;
      StoryChapter entry{.name = NameOf(chapter)};
      // The steps go straight into the entry, which is moved into the map afterwards; its name is
      // needed for the path before that.
      reader.ReadSteps(chapter, root + "/" + entry.name, entry.steps);
      map.chapters.push_back(std::move(entry));
    }
  return map;
}

// The result has one entry per place, so an unread flag set in three places appears three times
// with three paths.
std::vector<StoryMap::FlagUse> StoryMap::SetNeverRead() const {
  std::vector<FlagUse> found;
  for (const FlagUse& set : flagsSet)
    if (!IsRead(set.flag, flagsRead)) found.push_back(set);
  return found;
}

// Uses the same direction of match as IsRead, with the read flag inside the set one. A set of
// "met_1" and a read of "met" thus keep each other out of both lists.
std::vector<StoryMap::FlagUse> StoryMap::ReadNeverSet() const {
  std::vector<FlagUse> found;
  for (const FlagUse& read : flagsRead)
    if (std::none_of(flagsSet.begin(), flagsSet.end(),
                     [&](const FlagUse& set) { return set.flag.find(read.flag) != std::string::npos; }))
      found.push_back(read);
  return found;
}

}  // namespace Tools
