/*
 * Keeps the reading settings in the save record and tracks the line on screen in a state shared by
 * the whole run. BeginLine hashes the step into a signature and notes whether it was read before;
 * EndLine adds that signature to the current character's set. ReadSet decodes the set from the
 * record's text entry, and MarkRead encodes it back after a change. The last part registers a
 * "reading" script command and a snapshot field that use the same public methods.
 */
#include "Presentation/ReadingComfort.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "GameLogic/Action.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/ChapterManager.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Singleton.h"

namespace Presentation {

namespace {

// What belongs to the run, not to the record.
struct ReadingState {
  bool skipping = false;
  bool hasLine = false;
  // Taken once in BeginLine, so marking the line as read later does not change the answer for the
  // line on screen.
  bool lineWasRead = false;
  // Meaningful only while hasLine is true.
  uint32_t line = 0;
};

ReadingState& State() { return Platform::Singleton<ReadingState>::Instance(); }

Persistence::SaveData& Record() { return Persistence::SaveManager::SaveData(); }

std::string CharacterName() { return Persistence::SaveManager::GetMainCharacterName(); }

// The record's entry of the current character; end() when it has none.
std::vector<std::string>::iterator EntryOf(std::vector<std::string>& entries, const std::string& character) {
  // The colon is part of the prefix, so "ANN" does not match an entry that begins with "ANNA:".
  const std::string prefix = character + ":";
  return std::find_if(entries.begin(), entries.end(),
                      [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
}

// Returns a decoded copy, sorted and without duplicates, as the binary searches below need. It is
// empty when the character has no entry or a malformed one.
std::vector<uint32_t> ReadSet() {
  std::vector<std::string>& entries = Record().readLines;
  auto it = EntryOf(entries, CharacterName());
  std::vector<uint32_t> sorted;
  std::string character;
  if (it != entries.end() && !ReadingComfort::Decode(*it, character, sorted))
    Platform::Log::Error("Save record: readLines entry for {0} is malformed; its read lines are forgotten",
                         CharacterName());
  return sorted;
}

}  // namespace

float ReadingComfort::TextSpeed() {
  // The record may hold any float; NaN, infinity and negative values read as 0, the whole line at
  // once.
  const float speed = Record().readingSpeed;
  return std::isfinite(speed) && speed > 0 ? speed : 0;
}

void ReadingComfort::SetTextSpeed(float charactersPerSecond) {
  Record().readingSpeed = std::isfinite(charactersPerSecond) && charactersPerSecond > 0 ? charactersPerSecond : 0;
}

void ReadingComfort::NextTextSpeed() {
  const float current = TextSpeed();
  constexpr size_t count = std::size(speedPresets);
  // A speed that is no preset counts as the last one, so the next is the first: 45 gives index 3,
  // and (3 + 1) % 4 = 0. From 60, at index 1, the next is 30.
  size_t at = count - 1;
  for (size_t i = 0; i < count; ++i)
    if (speedPresets[i] == current) at = i;
  SetTextSpeed(speedPresets[(at + 1) % count]);
}

float ReadingComfort::TypingSeconds(size_t characters) {
  const float speed = TextSpeed();
  // 90 characters at speed 30 take 3 seconds; the test also keeps speed 0 out of the division.
  return speed > 0 ? static_cast<float>(characters) / speed : 0;
}

bool ReadingComfort::AutoForward() { return Record().isAutoForward; }
void ReadingComfort::SetAutoForward(bool on) { Record().isAutoForward = on; }

float ReadingComfort::AutoForwardDelay(size_t characters) {
  // 40 characters give 1.5 + 0.05 * 40 = 3.5 seconds.
  return autoForwardBaseSeconds + autoForwardSecondsPerCharacter * static_cast<float>(characters);
}

bool ReadingComfort::Skipping() { return State().skipping; }

void ReadingComfort::SetSkipping(bool on) {
  if (State().skipping != on) Platform::Log::Info("Reading: skipping read lines {0}", on ? "on" : "off");
  State().skipping = on;
}

// Any stored value other than "large" counts as normal.
bool ReadingComfort::LargeText() { return Record().textSize == largeTextSize; }
void ReadingComfort::SetLargeText(bool on) { Record().textSize = on ? largeTextSize : normalTextSize; }

// Signatures are stored in the save record, so changing the constants, the separator or the order
// of the parts would make lines already read count as unread.
uint32_t ReadingComfort::Signature(std::string_view chapterID, std::string_view stepName) {
  // FNV-1a over "<chapter>/<step>".
  uint32_t hash = 2166136261u;
  auto mix = [&](std::string_view part) {
    for (char c : part) {
      // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend
      // on whether char is signed.
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
  };
  mix(chapterID);
  // Separates the parts, so "ab" with "c" and "a" with "bc" hash different text.
  mix("/");
  mix(stepName);
  return hash;
}

void ReadingComfort::BeginLine(const GameLogic::Action& step) {
  // Stays empty without a manager or a current chapter; the signature then covers "/" and the step
  // name.
  std::string chapter;
  if (GameLogic::ChapterManager* manager = GameLogic::ChapterManager::Instance())
    if (GameLogic::Chapter* current = manager->CurrentChapter()) chapter = current->ID();
  ReadingState& state = State();
  state.line = Signature(chapter, step.gameObject()->name());
  state.hasLine = true;
  state.lineWasRead = IsRead(state.line);
}

void ReadingComfort::EndLine() {
  ReadingState& state = State();
  // A second call for the same line, or a call after Reset, marks nothing.
  if (!state.hasLine) return;
  MarkRead(state.line);
  state.hasLine = false;
}

bool ReadingComfort::HasLine() { return State().hasLine; }
bool ReadingComfort::IsCurrentLineRead() { return State().hasLine && State().lineWasRead; }

bool ReadingComfort::IsRead(uint32_t signature) {
  const std::vector<uint32_t> sorted = ReadSet();
  return std::binary_search(sorted.begin(), sorted.end(), signature);
}

void ReadingComfort::MarkRead(uint32_t signature) {
  std::vector<uint32_t> sorted = ReadSet();
  // One search serves twice: it finds a duplicate, or else the position that keeps the set sorted.
  auto at = std::lower_bound(sorted.begin(), sorted.end(), signature);
  if (at != sorted.end() && *at == signature) return;
  sorted.insert(at, signature);
  // ReadSet returned a copy, so the whole entry is encoded again and replaces the old one, or is
  // appended for a character's first read line.
  std::vector<std::string>& entries = Record().readLines;
  const std::string character = CharacterName();
  std::string encoded = Encode(character, sorted);
  if (auto it = EntryOf(entries, character); it != entries.end())
    *it = std::move(encoded);
  else
    entries.push_back(std::move(encoded));
}

size_t ReadingComfort::ReadCount() { return ReadSet().size(); }

std::string ReadingComfort::Encode(std::string_view character, const std::vector<uint32_t>& sorted) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out(character);
  out += ':';
  out.reserve(out.size() + sorted.size() * 8);
  // Each value becomes exactly eight digits, highest first and with leading zeros, since Decode
  // splits by length alone: 0xa1b2c3 is written as "00a1b2c3".
  for (uint32_t value : sorted)
    for (int shift = 28; shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
  return out;
}

bool ReadingComfort::Decode(std::string_view entry, std::string& character, std::vector<uint32_t>& sorted) {
  sorted.clear();
  const size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return false;
  character = std::string(entry.substr(0, colon));
  std::string_view digits = entry.substr(colon + 1);
  // No digits at all is valid: "CHLOE:" decodes to an empty set.
  if (digits.size() % 8 != 0) return false;
  for (size_t i = 0; i < digits.size(); i += 8) {
    uint32_t value = 0;
    for (size_t j = i; j < i + 8; ++j) {
      const char c = digits[j];
      uint32_t nibble = 0;
      if (c >= '0' && c <= '9')
        nibble = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        nibble = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        nibble = static_cast<uint32_t>(c - 'A' + 10);
      else {
        // One bad digit drops the values decoded so far too, so a caller never gets part of a set.
        sorted.clear();
        return false;
      }
      // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
      value = (value << 4) | nibble;
    }
    sorted.push_back(value);
  }
  // Written sorted; a hand-edited entry is put in order rather than refused.
  std::sort(sorted.begin(), sorted.end());
  // unique drops only neighbouring duplicates, so it relies on the sort before it.
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return true;
}

// Leaves the skipping flag as it is; only the line is forgotten.
void ReadingComfort::Reset() {
  ReadingState& state = State();
  state.hasLine = false;
  state.lineWasRead = false;
}

namespace {

Platform::ScriptRunner::Parsed ParseReading(std::string_view argument) {
  using Platform::ScriptRunner;
  // Without a blank, the whole argument becomes the keyword and the value stays empty.
  const size_t blank = argument.find(' ');
  const std::string what(argument.substr(0, blank));
  std::string value(blank == std::string_view::npos ? std::string_view() : argument.substr(blank + 1));
  while (!value.empty() && value.front() == ' ') value.erase(value.begin());
  // The value is checked while the command is parsed; the setter is called only when the returned
  // command runs.
  auto onOff = [&](auto set) -> ScriptRunner::Parsed {
    if (value != "on" && value != "off") return ScriptRunner::Error("reading " + what + " takes on or off");
    const bool on = value == "on";
    return ScriptRunner::Runs([set, on](Platform::ScriptContext&) {
      set(on);
      return Platform::CommandResult::Ok();
    });
  };
  if (what == "auto") return onOff([](bool on) { ReadingComfort::SetAutoForward(on); });
  if (what == "skip") return onOff([](bool on) { ReadingComfort::SetSkipping(on); });
  if (what == "size") {
    if (value != ReadingComfort::normalTextSize && value != ReadingComfort::largeTextSize)
      return ScriptRunner::Error("reading size takes normal or large");
    const bool large = value == ReadingComfort::largeTextSize;
    return ScriptRunner::Runs([large](Platform::ScriptContext&) {
      ReadingComfort::SetLargeText(large);
      return Platform::CommandResult::Ok();
    });
  }
  if (what == "speed") {
    std::optional<double> speed = value == "instant" ? std::optional<double>(0) : ScriptRunner::ParseNumber(value);
    if (!speed) return ScriptRunner::Error("reading speed takes instant or characters per second (a number >= 0)");
    const float chosen = static_cast<float>(*speed);
    return ScriptRunner::Runs([chosen](Platform::ScriptContext&) {
      ReadingComfort::SetTextSpeed(chosen);
      return Platform::CommandResult::Ok();
    });
  }
  return ScriptRunner::Error("reading takes speed N|instant, auto on|off, skip on|off or size normal|large");
}

// Initialising this constant does the registration, so no other code has to call it.
[[maybe_unused]] const bool registered = [] {
  Platform::Snapshot::RegisterField("reading", [] {
    return Platform::Json{
        {"speed", ReadingComfort::TextSpeed()},
        {"auto", ReadingComfort::AutoForward()},
        {"skip", ReadingComfort::Skipping() ? "read" : "off"},
        {"textSize", ReadingComfort::LargeText() ? ReadingComfort::largeTextSize : ReadingComfort::normalTextSize},
        {"readLines", ReadingComfort::ReadCount()},
        {"lineRead", ReadingComfort::IsCurrentLineRead()}};
  });
  Platform::ScriptRunner::RegisterCommand("reading", ParseReading);
  return true;
}();

}  // namespace

}  // namespace Presentation
