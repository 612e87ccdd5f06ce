#pragma once
// The player's reading settings and the lines already read.
//
// Settings live in the save record (readingSpeed, isAutoForward, textSize);
// skipping is a state of the run, never stored. Read lines are kept per
// playable character as a set of step signatures: a 32-bit hash of the
// chapter's ID and the step's object name (both derived from the
// screenplay's keys, so they stay when a line's text is edited).
//
// The dialog steps call BeginLine when they show a line and EndLine when the
// player (or auto-forward, or skipping) goes on; ReadingController does the
// going on.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace GameLogic {
class Action;
}

namespace Presentation {

class ReadingComfort {
 public:
  // Characters per second of the presets the options cycle through; 0 is
  // the whole line at once (the default).
  static constexpr float speedPresets[] = {0, 60, 30, 15};
  // Auto-forward waits this long after a line is fully shown, plus a little
  // per character.
  static constexpr float autoForwardBaseSeconds = 1.5f;
  static constexpr float autoForwardSecondsPerCharacter = 0.05f;
  // While skipping, a read line stays this long before it goes on.
  static constexpr float skipSeconds = 0.05f;
  // Large text: the dialog labels' size is multiplied by this.
  static constexpr float largeTextScale = 1.2f;
  static constexpr const char* normalTextSize = "normal";
  static constexpr const char* largeTextSize = "large";

  static float TextSpeed();
  static void SetTextSpeed(float charactersPerSecond);
  // The next preset after the current speed (wrapping round).
  static void NextTextSpeed();
  // How long a line of `characters` visible characters types; 0 at speed 0.
  static float TypingSeconds(size_t characters);

  static bool AutoForward();
  static void SetAutoForward(bool on);
  static float AutoForwardDelay(size_t characters);

  // Skipping goes on through read lines and stops by itself at the first
  // line not read yet (or at a choice).
  static bool Skipping();
  static void SetSkipping(bool on);

  static bool LargeText();
  // Stores "large" or "normal".
  static void SetLargeText(bool on);

  // The line a dialog step shows now, by its signature.
  static uint32_t Signature(std::string_view chapterID, std::string_view stepName);
  static void BeginLine(const GameLogic::Action& step);
  // The current line is read (the player went on from it).
  static void EndLine();
  // Whether a line is showing, and whether it was read before it showed.
  static bool HasLine();
  static bool IsCurrentLineRead();

  // The read-line set of the current playable character.
  static bool IsRead(uint32_t signature);
  static void MarkRead(uint32_t signature);
  static size_t ReadCount();

  // "CHLOE:00a1b2c30fe1d2c3" <-> the character and its sorted signatures;
  // a malformed entry reads as no signatures (with an error naming it).
  static std::string Encode(std::string_view character, const std::vector<uint32_t>& sorted);
  static bool Decode(std::string_view entry, std::string& character, std::vector<uint32_t>& sorted);

  // Forgets the current line (a new run, a scene switch).
  static void Reset();
};

}  // namespace Presentation
