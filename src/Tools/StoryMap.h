#pragma once
// A story template read as an author thinks of it: chapters of steps, runs of
// lines folded into one step, choices and splitters with their branches, the
// flags they set and read. `storytool graph` draws it; `storytool lint` checks
// its flags and what no path reaches. Read from the template's JSON, so it
// needs no engine and sees exactly what the file holds.
#include <string>
#include <vector>

#include "Platform/Reflection/Json.h"

namespace Tools {

struct StoryStep;

struct StoryBranch {
  std::string label;  // the option's text key, or "flag = N" for a splitter
  std::vector<StoryStep> steps;
  bool missing = false;  // the option names no child object
};

struct StoryStep {
  enum class Kind {
    Header,    // a chapter title
    Lines,     // consecutive dialog and narrative lines
    Chat,      // the messenger opened, or consecutive chat lines
    Choice,    // a dialog choice; option 0 may cost coins
    Answer,    // a chat answer
    Splitter,  // a branch by a flag
    Place,     // a change of background
    MiniGame,
    Scene,  // a scene loaded from the story (hidden objects, puzzles)
    Ads,
    End,  // coming soon
  };
  Kind kind = Kind::Lines;
  std::string path;                   // object names from the story root, for messages
  std::string label;                  // header key, background, partner, scene...
  int lines = 0;                      // Lines, Chat: how many
  std::vector<std::string> speakers;  // Lines, Chat: in order of first appearance
  std::string flag;                   // Choice, Answer: the flag set; Splitter: the flag read
  int cost = 0;                       // Choice: the price of option 0
  std::vector<StoryBranch> branches;
};

struct StoryChapter {
  std::string name;
  std::vector<StoryStep> steps;
};

struct StoryMap {
  std::vector<StoryChapter> chapters;
  // Steps no path reaches: children of a choice or splitter that no option or
  // branch names, and disabled steps. Each as "path: why".
  std::vector<std::string> unreachable;
  // Flags set by choices and answers, and read by splitters, each with the
  // path of the step.
  struct FlagUse {
    std::string flag;
    std::string path;
  };
  std::vector<FlagUse> flagsSet;
  std::vector<FlagUse> flagsRead;

  // Flags set and never read (a splitter reads a flag when the flag's name
  // contains its triggerID), and read and never set.
  std::vector<FlagUse> SetNeverRead() const;
  std::vector<FlagUse> ReadNeverSet() const;

  static StoryMap Read(const Platform::Json& storyRoot);
};

}  // namespace Tools
