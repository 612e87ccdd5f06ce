#pragma once
// `storytool coverage --content DIR --character NAME --runs N`: the game plays
// the story by itself N times, each run picking options and chat answers at
// random with its own seed (storygame --autoplay --skip --pick random --steps),
// and the report lists the steps and options that no run reached. An author
// sees which branches a tester would have to play by hand.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Reflection/Json.h"

namespace Tools {

class StoryCoverage {
 public:
  struct Request {
    std::filesystem::path content;
    std::string character;
    int runs = 8;
    uint64_t seed = 1;           // run i plays with seed + i
    std::filesystem::path game;  // empty: storygame beside this program
    std::filesystem::path work;  // empty: a fresh temporary folder, removed after
  };

  // One option of a choice or chat answer: reached when its first step ran.
  struct Option {
    std::string step;  // the choice's path
    int index = 0;
    std::string key;    // the option's text key
    std::string first;  // the path of its first step
  };

  struct Report {
    std::vector<std::string> steps;  // every step of the story, in order
    std::vector<Option> options;     // the options that have steps of their own
    int optionsWithoutSteps = 0;     // options that only set a flag: not measured
    std::vector<bool> stepReached;
    std::vector<bool> optionReached;
    int runs = 0;
    int endedRuns = 0;  // runs that reached the story's end
  };

  // The steps of a story template: every object with a story step on it, as
  // object names from the story root ("Chapter1/Lines/C1L002D").
  static Report Read(const Platform::Json& storyRoot);
  // Marks what one run's transcript reached: its "step: PATH" lines, PATH
  // the object path in the running game (it ends with a template path).
  static void Mark(Report& report, const std::vector<std::string>& transcript);
  // The text of the report: totals, then the unreached, a subtree once.
  static std::string Text(const Report& report);

  // Exit status: 0 measured, 1 failed (no template, no game, no run ended).
  static int Run(const Request& request, std::ostream& out, std::ostream& err);
};

}  // namespace Tools
