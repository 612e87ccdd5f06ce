/*
 * Checks a content folder, its string tables, scenes and templates, and lists what would go wrong
 * as errors and warnings. Check first reads the tables into a map by group and language, then
 * loads the data files with the game's loader and walks their JSON, noting both what they use
 * (keys, speakers, partners, backgrounds, mini-games) and what they define. Only then does it
 * compare the two, because one file may use what another defines. Run prints the report and turns
 * it into an exit code.
 */
#include "Tools/ContentLint.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "Minigames/ActionMGOpener.h"
#include "Minigames/MGWindow.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/TextLayout.h"
#include "Text/SimpleKeyValueDataFile.h"
#include "Tools/ChatScript.h"
#include "Tools/StoryAuthoring.h"
#include "Tools/StoryMap.h"
#include "Tools/TranslationHashes.h"

namespace Tools {

namespace {

namespace fs = std::filesystem;
using Platform::Json;

// Each group of tables must have a file for both, and keys are looked up in both. Check also
// compares file names with "ru" and "en" directly, so a further language needs changes there too.
const char* const kLanguages[] = {"ru", "en"};

// Fields that hold string keys, in any component (also inside records such
// as a choice's options)...
const std::set<std::string, std::less<>> kKeyFields = {"textID",     "stringKey", "keyID",         "nameID",
                                                       "messageKey", "textKey",   "messageKeyList"};
// ...and fields that hold one only in these components.
const std::map<std::string, std::set<std::string>, std::less<>> kKeyFieldsOf = {
    {"InitText", {"ID"}},
    {"ActionNarrativeDialog", {"ID"}},
    {"ActionShowMessageOnBlack", {"message"}},
    {"ActionBlackBarMessage", {"messageKey"}},
};
// Dialog steps spoken by the playable character of the story they are in.
const std::set<std::string, std::less<>> kMainCharacterSteps = {"ActionMainCharacterDialog", "ActionChangeDialog"};
// A message written by one of these is not checked for a partner's picture. This matters in files
// outside CharactersLogic, where the scan has no character of its own to compare the writer with.
const std::set<std::string, std::less<>> kPlayable = {"CHLOE", "PARRY", "OLIVIA", "TYLER"};
const std::set<std::string, std::less<>> kSpeakerSteps = {"ActionCharacterDialog", "ActionNotCharacterDialog"};

// Binary mode keeps line endings as they are. A file that cannot be opened reads as an empty
// string, with no error of its own.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first line of `text` that the game would cut: wider than a line may be
// when laid out on one line in the default face at the texts' common size.
// Measured with the real font, as the game does; 0 when every line fits.
int FirstLineTooLongToDraw(const std::string& text) {
  // The message in Check that reports such a line names size 40 as well, so the two go together.
  constexpr int kSize = 40;
  Platform::TextLayout::Options options;
  options.fontFile = Platform::Font::DefaultPath().string();
  options.boldFontFile = Platform::Font::FindBoldSibling(Platform::Font::DefaultPath()).string();
  // With wrapping off, each line of the text stays one layout line, so the index found below
  // counts the text's own lines.
  options.wrap = false;
  options.baseFontSize = kSize;
  const std::vector<Platform::TextLine> lines =
      Platform::TextLayout::Build(Platform::RichText::Parse(text, {kSize, false, false}), options);
  // Lines are counted from 1, which leaves 0 free as the result when nothing is cut.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].cut) return static_cast<int>(i) + 1;
  return 0;
}

struct Table {
  std::string file;  // relative to the content folder
  std::set<std::string> keys;
  // Character tables: the screenplay in file order (keys and marker lines)
  // and the texts, for the conversation checks.
  std::vector<std::string> items;
  // Filled for the base table too, since TextLookup falls back to it.
  std::map<std::string, std::string, std::less<>> texts;
};

// A use of a key, a speaker or a background: where it was seen.
struct Use {
  std::string value;
  std::string where;
};

// What one file uses. Problems that can be judged from the file alone go to chatErrors at once;
// the other lists wait until every file has been read.
struct Scan {
  std::string file;       // relative to the content folder
  // Empty for all other files, which widens the search for their keys to the tables of every
  // character.
  std::string character;  // for CharactersLogic/<NAME>: NAME
  std::vector<Use> keys;
  std::vector<Use> speakers;
  std::vector<Use> backgrounds;
  std::vector<Use> partners;  // who writes or is written to in the chat steps
  std::vector<std::string> chatErrors;
  std::vector<std::pair<Use, int>> minigames;  // ID where it is opened, its number of levels
};

// What exists, gathered over all scenes and templates together: Check passes the same instance to
// each scan.
struct Found {
  std::set<std::string> figures;
  std::set<std::string> backgroundObjects;
  std::set<std::string> chatIcons;  // IDs in an IconPool
};

// Visits an object's components and then its children, depth first. `parentPath` builds the place
// shown in messages: a child "Icon" of the root "Shop" is reported at "/Shop/Icon".
void ScanObject(const Json& object, const std::string& parentPath, Scan& scan, Found& found) {
  if (!object.is_object()) return;
  // The name used in messages: the object's own, else that of its template, else this default.
  std::string name = "GameObject";
  if (auto it = object.find("name"); it != object.end() && it->is_string())
    name = it->get<std::string>();
  else if (auto t = object.find("template"); t != object.end() && t->is_string())
    name = t->get<std::string>();
  const std::string path = parentPath + "/" + name;

  // A lambda cannot name itself, so it is passed in as `self` for the recursion. Each string in an
  // array counts as a key of its own; an empty string means that no key is set and is left out.
  auto addKeys = [&](const Json& value, const std::string& where, auto& self) -> void {
    if (value.is_string()) {
      if (!value.get<std::string>().empty()) scan.keys.push_back({value.get<std::string>(), where});
    } else if (value.is_array()) {
      for (const Json& item : value) self(item, where, self);
    }
  };
  // Key fields anywhere inside a component's value (records, lists of records).
  auto findKeys = [&](const Json& value, const std::string& where, auto& self) -> void {
    if (value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        // The whole value of a key field goes to addKeys and is not searched further; the value of
        // any other field is searched deeper.
        if (kKeyFields.count(it.key()))
          addKeys(it.value(), where + ", field \"" + it.key() + "\"", addKeys);
        else
          self(it.value(), where, self);
      }
    } else if (value.is_array()) {
      for (const Json& item : value) self(item, where, self);
    }
  };

  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const Json& component : *components) {
      if (!component.is_object()) continue;
      const std::string type = component.value("type", std::string());
      const std::string where = scan.file + " at " + path + ", component " + type;
      for (auto it = component.begin(); it != component.end(); ++it) {
        if (it.key() == "type") continue;
        if (kKeyFields.count(it.key())) {
          addKeys(it.value(), where + ", field \"" + it.key() + "\"", addKeys);
          continue;
        }
        // These field names count as keys only in the listed types, because elsewhere they hold
        // other data: the ID of a CharacterEmotionsController, for example, names a figure.
        if (auto special = kKeyFieldsOf.find(type); special != kKeyFieldsOf.end() && special->second.count(it.key())) {
          addKeys(it.value(), where + ", field \"" + it.key() + "\"", addKeys);
          continue;
        }
        findKeys(it.value(), where, findKeys);
      }
      if (kSpeakerSteps.count(type)) {
        const std::string speaker = component.value("characterID", std::string());
        if (!speaker.empty()) scan.speakers.push_back({speaker, where});
      }
      // The speaker comes from the file's name, so in a file outside CharactersLogic nothing is
      // recorded.
      if (kMainCharacterSteps.count(type) && !scan.character.empty()) scan.speakers.push_back({scan.character, where});
      // Chat steps: a group to post, answers with their lines, partners the
      // messenger knows.
      if (type == "ActionCharacterMessage") {
        const Json keys = component.value("messageKeyList", Json::array());
        if (!keys.is_array() || keys.empty()) scan.chatErrors.push_back(where + ": an empty message group (no line)");
        const std::string writer = component.value("characterID", std::string());
        // The playable character writes the player's own lines.
        if (writer != scan.character && !kPlayable.count(writer)) scan.partners.push_back({writer, where});
      }
      if (type == "ActionMGOpener") {
        const Json id = component.value("ID", Json(""));
        // Three levels are assumed when the field is absent or not an integer, the same number
        // Check assumes for a screenplay marker without `levels`. An ID that is not a string
        // becomes empty, and CheckMiniGame skips it.
        const Json levels = component.value("numberOfLevels", Json(3));
        scan.minigames.push_back({{id.is_string() ? id.get<std::string>() : std::string(), where},
                                  levels.is_number_integer() ? levels.get<int>() : 3});
      }
      // With `revers` set the step closes a chat, as the Closer made by ChatScript::Build does, so
      // its partner is not recorded a second time.
      if (type == "ActionChatOpener" && !component.value("revers", false))
        scan.partners.push_back({component.value("characterID", std::string()), where});
      if (type == "ActionAnswerMessage") {
        const Json answers = component.value("changeData", Json::array());
        if (!answers.is_array() || answers.empty()) scan.chatErrors.push_back(where + ": answers without any answer");
        // The array test is repeated in the condition so that a value of another type, already
        // reported above, is not indexed.
        for (size_t i = 0; answers.is_array() && i < answers.size(); ++i)
          if (!answers[i].is_object() || answers[i].value("textID", std::string()).empty())
            scan.chatErrors.push_back(where + ": answer " + std::to_string(i + 1) + " without a line (no textID)");
      }
      if (const std::string background = component.value("backgroundID", std::string()); !background.empty())
        scan.backgrounds.push_back({background, where});
      if (type == "CharacterEmotionsController") {
        const std::string id = component.value("ID", std::string());
        if (!id.empty()) found.figures.insert(id);
      }
      // The pool's field is matched exactly as spelled here; changing the name on this side alone
      // would leave chatIcons empty and every partner unknown.
      if (type == "IconPool")
        if (auto pool = component.find("dhatCharacterData"); pool != component.end() && pool->is_array())
          for (const Json& entry : *pool)
            if (entry.is_object() && entry.contains("characterID") && entry["characterID"].is_string())
              found.chatIcons.insert(entry["characterID"].get<std::string>());
      // Only direct children of the object that carries this component count as backgrounds.
      if (type == "BackgroundsManeger")
        if (auto children = object.find("children"); children != object.end() && children->is_array())
          for (const Json& child : *children)
            if (child.is_object() && child.contains("name") && child["name"].is_string())
              found.backgroundObjects.insert(child["name"].get<std::string>());
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children) ScanObject(child, path, scan, found);
}

// "Sprites/UI/coin" style name of a template file below Resources.
std::string ResourceNameOf(const fs::path& relative) {
  // "CharactersLogic/CHLOE.prefab.json" loses its 12-character ending and becomes
  // "CharactersLogic/CHLOE". generic_string gives forward slashes on every platform, which the
  // prefix test in Check depends on.
  std::string name = relative.generic_string();
  const std::string suffix = ".prefab.json";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return name;
}

// The conversations of each character's screenplay, in each language: their
// shape, and partners the messenger can show (a picture in an IconPool, a
// name under the partner's ID) that the generator and the messenger can
// tell apart from the playable character.
void CheckConversations(const std::map<std::string, std::map<std::string, Table>>& tables, const Found& found,
                        const std::function<void(std::string)>& error) {
  for (const auto& [group, languages] : tables) {
    if (group.empty()) continue;
    for (const auto& entry : languages) {
      // Named references, not a structured binding: clang 14 (the fuzz build)
      // cannot capture bindings in the lambdas below.
      const std::string& language = entry.first;
      const Table& table = entry.second;
      // A key without a text gives an empty string, which Parse reports as an empty line or
      // answer.
      auto lookup = [&](std::string_view key) {
        auto it = table.texts.find(key);
        return it == table.texts.end() ? std::string() : it->second;
      };
      std::vector<ChatScript::Problem> problems;
      const auto conversations = ChatScript::Parse(table.items, lookup, problems);
      for (const ChatScript::Problem& problem : problems) error(table.file + ": " + problem.item + ": " + problem.what);
      // The name may stand in the character's own table or in the base table, but it must be in
      // the language being checked; one that exists only in the other language does not count.
      auto hasName = [&](const std::string& id) {
        if (table.keys.count(id)) return true;
        auto base = tables.find("");
        if (base == tables.end()) return false;
        auto t = base->second.find(language);
        return t != base->second.end() && t->second.keys.count(id) > 0;
      };
      for (const ChatScript::Conversation& conversation : conversations) {
        const std::string& id = conversation.partner;
        // Parse has already reported a marker without a partner.
        if (id.empty()) continue;
        const std::string where = table.file + ": " + conversation.marker + ": ";
        // CH may stand anywhere in the ID, so MITCH is caught as well as CHRIS.
        if (id.find("CH") != std::string::npos)
          error(where + "partner " + id + " contains CH, so the generator takes the line for the end of a choice");
        // Tested both ways round: for the group PARRY, the partner PAR lies inside the name and
        // PARRYSON contains it, and both are reported.
        if (id.find(group) != std::string::npos || group.find(id) != std::string::npos)
          error(where + "partner " + id + " and the playable character " + group +
                " contain one another, so the messenger would take the partner's lines for the player's");
        if (!found.chatIcons.count(id)) error(where + "unknown partner " + id + ": no IconPool has a picture for it");
        if (!hasName(id)) error(where + "unknown partner " + id + ": no key " + id + " names it in this language");
      }
    }
  }
}

// A story's flags and what no path reaches. Warnings: a choice nobody reads
// later may be there for the player's sake alone.
void CheckStoryFlow(const Json& story, const std::string& file, const std::function<void(std::string)>& warning) {
  // The exit code of Run depends on errors alone, so none of these findings fails a check.
  const StoryMap map = StoryMap::Read(story);
  for (const StoryMap::FlagUse& use : map.SetNeverRead())
    warning(file + " at " + use.path + ": flag " + use.flag + " is set and never read (no splitter reads it)");
  for (const StoryMap::FlagUse& use : map.ReadNeverSet())
    warning(file + " at " + use.path + ": flag " + use.flag +
            " is read and never set (no choice or answer sets it; branch 0 is always taken)");
  for (const std::string& line : map.unreachable) warning(file + " at " + line + " (no path reaches it)");
}

// The text of a key in a character's table (or, for "", any character's),
// then in the base table, of one language.
std::function<std::optional<std::string>(const std::string&)> TextLookup(
    const std::map<std::string, std::map<std::string, Table>>& tables, const std::string& character,
    const std::string& language) {
  // The returned function refers to `tables` and must not outlive it; the character and the
  // language are copied in.
  return [&tables, character, language](const std::string& key) -> std::optional<std::string> {
    for (const auto& [group, languages] : tables) {
      // With an empty character, the characters' tables are tried in map order and the first one
      // holding the key gives the text. A text found here hides one under the same key in the base
      // table.
      if (group.empty() || (!character.empty() && group != character)) continue;
      if (auto t = languages.find(language); t != languages.end())
        if (auto it = t->second.texts.find(key); it != t->second.texts.end()) return it->second;
    }
    if (auto base = tables.find(""); base != tables.end())
      if (auto t = base->second.find(language); t != base->second.end())
        if (auto it = t->second.texts.find(key); it != t->second.texts.end()) return it->second;
    return std::nullopt;
  };
}

// One mini-game, in one language: its frames are there and fit the mode
// that frame 0 of level 0 selects; its other texts are there. `lookup`
// gives the text of a key (the character's table, then the base), or none.
void CheckMiniGame(const std::string& id, int levels, const std::string& where, const std::string& language,
                   const std::function<std::optional<std::string>(const std::string&)>& lookup,
                   const std::function<void(std::string)>& error) {
  using Mode = Minigames::MGWindow::MgMode;
  const std::string in = where + ": mini-game " + id + " (" + language + "): ";
  // An empty ID is a template still to be filled in (the generator's).
  if (id.empty()) return;
  const std::optional<std::string> first = lookup(id + "_0_0");
  // Without this frame the mode is unknown, so no further check is possible.
  if (!first) {
    error(in + "no frame " + id + "_0_0, which selects the mode");
    return;
  }
  const Mode mode = Minigames::MGWindow::ModeOf(*first);
  // Required in every mode, which is why this comes before the mode is looked at.
  for (const char* suffix : {"_HEADER", "_START", "_QU", "_WIN", "_FAIL"})
    if (!lookup(id + suffix)) error(in + "no key " + id + suffix);
  // Counts the pieces between underscores, where a closing underscore does not start another:
  // "Question_Yes" gives 1 + 1 = 2, "Question_Yes_" gives 2 + 1 - 1 = 2, and a text without
  // underscores gives 1.
  auto parts = [](const std::string& text) {
    size_t n = static_cast<size_t>(std::count(text.begin(), text.end(), '_')) + 1;
    if (!text.empty() && text.back() == '_') --n;
    return n;
  };
  if (mode == Mode::YesNoMultiQuestions) {
    const std::optional<std::string> buttons = lookup(id + "_BUTTONS");
    // Two captions mean exactly one underscore: "True_False" passes, while "True" and
    // "True_False_" are reported.
    if (!buttons || std::count(buttons->begin(), buttons->end(), '_') != 1)
      error(in + "a true-or-false quiz needs " + id + "_BUTTONS with two captions separated by \"_\"");
  }
  // Leaves before the frames are counted, since the number of parts is a rule of the quiz modes.
  if (mode == Mode::MG2048) return;
  // The true-or-false quiz falls under 1: its captions come from _BUTTONS, so its frames are not
  // split.
  const size_t want = mode == Mode::Default ? 2 : mode == Mode::MultiQuestions ? 3 : 1;
  for (int level = 0; level < levels; ++level)
    for (int n = 0;; ++n) {
      const std::string key = id + "_" + std::to_string(level) + "_" + std::to_string(n);
      const std::optional<std::string> frame = lookup(key);
      // Frames of a level are numbered from 0 without gaps. The first number that has no text ends
      // the level, so a frame after a gap is not looked at.
      if (!frame) break;
      if (parts(*frame) != want || frame->find("2048") != std::string::npos)
        error(in + "frame " + key + " has " + std::to_string(parts(*frame)) + " parts, but frame " + id +
              "_0_0 makes it a quiz of " + std::to_string(want));
    }
}

}  // namespace

ContentLint::Report ContentLint::Check(const fs::path& content) {
  Report report;
  // Findings are collected in the order of the checks and do not stop the run; the one early
  // return is for a missing Resources folder, without which there is nothing to read.
  auto error = [&](std::string line) { report.errors.push_back(std::move(line)); };
  auto warning = [&](std::string line) { report.warnings.push_back(std::move(line)); };
  const fs::path resources = content / "Resources";
  if (!fs::is_directory(resources)) {
    error(content.string() + ": no Resources folder");
    return report;
  }

  // Headless: loading sprites and clips needs no window or sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The last argument, 0, leaves a driver already chosen in the environment in place.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Created after the two variables are set, because SDL reads them when it starts, and kept to
  // the end of the function for the measuring and loading below.
  Platform::Engine engine;
  Platform::Resources::Get().SetContentRoot(content);

  // String tables: base "Strings_<lang>", characters "Strings_<NAME>_<lang>".
  std::map<std::string, std::map<std::string, Table>> tables;  // group ("" = base) -> language -> table
  const fs::path textFolder = resources / "Text";
  std::vector<fs::path> tableFiles;
  if (fs::is_directory(textFolder))
    for (const auto& entry : fs::directory_iterator(textFolder))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") tableFiles.push_back(entry.path());
  // The order of a directory listing is unspecified; sorting gives the same report on every
  // machine.
  std::sort(tableFiles.begin(), tableFiles.end());
  for (const fs::path& file : tableFiles) {
    const std::string stem = file.stem().string();
    const std::string relative = "Resources/Text/" + file.filename().string();
    const size_t lastUnderscore = stem.rfind('_');
    if (stem.rfind("Strings_", 0) != 0 || lastUnderscore == std::string::npos) {
      warning(relative + ": not a string table name (Strings_<lang> or Strings_<NAME>_<lang>); not checked");
      continue;
    }
    const std::string language = stem.substr(lastUnderscore + 1);
    // "Strings_" has 8 characters, with its underscore at 7. In "Strings_ru" that is also the last
    // underscore, so the group is empty. In "Strings_CHLOE_ru" the last one is at 13, and
    // substr(8, 13 - 8) gives CHLOE.
    const std::string group = lastUnderscore > 7 ? stem.substr(8, lastUnderscore - 8) : std::string();
    if (language != "ru" && language != "en") {
      warning(relative + ": language \"" + language + "\" is neither ru nor en; not checked");
      continue;
    }
    Text::SimpleKeyValueDataFile table;
    // Collects what the table reader logs, so that it can go into the report with the file's name.
    Platform::LogCapture log;
    table.LoadFromText(ReadFile(file), relative);
    for (const auto& line : log.Lines()) {
      if (line.level == Platform::LogLevel::Error) error(relative + ": " + line.text);
      if (line.level == Platform::LogLevel::Warning) warning(relative + ": " + line.text);
    }
    Table& entry = tables[group][language];
    entry.file = relative;
    for (const std::string& key : table.KeysInOrder()) {
      entry.keys.insert(key);
      const std::string text = table.GetString(key, "");
      // The condition is false for 0, the result when every line fits.
      if (const int line = FirstLineTooLongToDraw(text))
        error(relative + ": key " + key + ": line " + std::to_string(line) + " of its text (" +
              std::to_string(text.size()) + " bytes) is wider than the " +
              std::to_string(static_cast<int>(Platform::TextLayout::kMaxLineWidth)) +
              " units a line may be at size 40; the game would cut it");
      entry.texts[key] = text;
    }
    if (!group.empty()) {
      const std::vector<std::string> order = table.KeysInOrder();
      // The file is read a second time because the screenplay also needs its marker lines, which
      // `keys` does not hold. The first key is passed as the start, so a table without keys leaves
      // `items` empty.
      if (!order.empty()) entry.items = table.GetSegmentKeysFromText(ReadFile(file), relative, order.front(), "");
    }
  }
  if (!tables.count("")) error("Resources/Text: no base tables Strings_ru.txt and Strings_en.txt");
  {
    TranslationHashes::Hashes accepted;
    // When Load succeeds but leaves this false, there is nothing to compare with and no warning is
    // given. A failed load is an error, a stale translation only a warning.
    bool present = false;
    std::string why;
    if (!TranslationHashes::Load(content, accepted, present, why))
      error("Resources/Text/Translations.json: " + why);
    else if (present)
      for (std::string& line : TranslationHashes::Stale(accepted, TranslationHashes::Current(content)))
        warning(std::move(line));
  }
  for (const auto& [group, languages] : tables) {
    const std::string label = group.empty() ? "base" : group;
    for (const char* language : kLanguages)
      if (!languages.count(language))
        error("Resources/Text: the " + label + " table has no " + language + " file (" +
              (group.empty() ? "Strings_" : "Strings_" + group + "_") + language + ".txt)");
    // A missing file has been reported just above, and `at` would throw for it.
    if (languages.size() < 2 || !languages.count("ru") || !languages.count("en")) continue;
    const Table& ru = languages.at("ru");
    const Table& en = languages.at("en");
    // Compared in both directions, since either language may hold a key that the other lacks. The
    // error names the file that has to be completed.
    for (const std::string& key : ru.keys)
      if (!en.keys.count(key)) error(en.file + ": key " + key + " is missing (it is in " + ru.file + ")");
    for (const std::string& key : en.keys)
      if (!ru.keys.count(key)) error(ru.file + ": key " + key + " is missing (it is in " + en.file + ")");
  }

  // Scenes and templates: they load with the game's loader, and their keys,
  // speakers and backgrounds are collected.
  std::vector<std::pair<fs::path, bool>> dataFiles;  // file, is a scene
  // The Scenes folder may be absent without an error; Resources was already tested at the top, so
  // the loop over it has no test.
  if (fs::is_directory(content / "Scenes"))
    for (const auto& entry : fs::recursive_directory_iterator(content / "Scenes"))
      if (entry.is_regular_file() && entry.path().string().ends_with(".scene.json"))
        dataFiles.emplace_back(entry.path(), true);
  for (const auto& entry : fs::recursive_directory_iterator(resources))
    if (entry.is_regular_file() && entry.path().string().ends_with(".prefab.json"))
      dataFiles.emplace_back(entry.path(), false);
  // Scenes and templates are sorted together by path, so each file carries its flag with it.
  std::sort(dataFiles.begin(), dataFiles.end());

  std::vector<Scan> scans;
  Found found;
  for (const auto& [file, isScene] : dataFiles) {
    const std::string relative = fs::relative(file, content).generic_string();
    Json data;
    {
      // The parser's own messages become the errors, and the fixed text covers a failure that
      // logged nothing. The file is then skipped, as there is no JSON to build or walk.
      Platform::LogCapture log;
      if (!Platform::ParseJsonText(ReadFile(file), relative, data)) {
        for (const auto& line : log.Lines()) error(line.text);
        if (log.Lines().empty()) error(relative + ": not JSON");
        continue;
      }
    }
    {
      // Objects are built only for the errors the loader logs; the checks below walk the JSON
      // instead. Warnings of the loader are left out, unlike those of the string tables.
      Platform::LogCapture log;
      if (isScene) {
        std::vector<std::unique_ptr<Platform::GameObject>> roots;
        Platform::DataLoader::BuildScene(data, file.filename().string(), roots);
      } else {
        Platform::DataLoader::BuildObject(data, fs::relative(file, resources).generic_string());
      }
      for (const auto& line : log.Lines())
        if (line.level == Platform::LogLevel::Error) error(line.text);
    }
    Scan scan;
    scan.file = relative;
    const std::string resourceName = ResourceNameOf(fs::relative(file, resources));
    if (!isScene && resourceName.rfind("CharactersLogic/", 0) == 0) {
      // "CharactersLogic/" has 16 characters, so "CharactersLogic/CHLOE" gives CHLOE. This must
      // equal the group in the names of the string tables, because keys are matched to a story's
      // table by it.
      scan.character = resourceName.substr(16);
      CheckStoryFlow(data, relative, warning);
    }
    if (isScene) {
      // A scene is a list of root objects under "children", so each root starts a path of its own;
      // a template is itself the root.
      if (auto children = data.find("children"); children != data.end() && children->is_array())
        for (const Json& root : *children) ScanObject(root, "", scan, found);
    } else {
      ScanObject(data, "", scan, found);
    }
    scans.push_back(std::move(scan));
  }

  // `found` and `tables` are complete from here on. Checking inside the loop above would report a
  // figure as missing when its file comes later in the order.
  for (const Scan& scan : scans) {
    for (const char* language : kLanguages) {
      // Looks in the base table, then in the story's own. A file that belongs to no character
      // passes when any character's table has the key. The test runs per language, so a key
      // missing in both is reported twice.
      auto has = [&](const std::string& key) {
        if (auto base = tables.find(""); base != tables.end())
          if (auto t = base->second.find(language); t != base->second.end() && t->second.keys.count(key)) return true;
        for (const auto& [group, languages] : tables) {
          if (group.empty() || (!scan.character.empty() && group != scan.character)) continue;
          if (auto t = languages.find(language); t != languages.end() && t->second.keys.count(key)) return true;
        }
        return false;
      };
      for (const Use& use : scan.keys)
        if (!has(use.value))
          error(use.where + ": key " + use.value + " is in no " + language + " table" +
                (scan.character.empty() ? "" : " (base or " + scan.character + ")"));
    }
    // Figures, pictures and backgrounds do not depend on the language, so they are checked once
    // per file, outside the loop above.
    for (const Use& use : scan.speakers)
      if (!found.figures.count(use.value))
        error(use.where + ": speaker " + use.value + " has no figure (no CharacterEmotionsController with that ID)");
    for (const std::string& line : scan.chatErrors) error(line);
    // Runs once per language, because the frames are texts and may be wrong in one language only.
    for (const auto& [use, levels] : scan.minigames)
      for (const char* language : kLanguages)
        CheckMiniGame(use.value, levels, use.where, language, TextLookup(tables, scan.character, language), error);
    // An empty ID is a template still to be filled in (or the start page).
    for (const Use& use : scan.partners)
      if (!use.value.empty() && !found.chatIcons.count(use.value))
        error(use.where + ": unknown partner \"" + use.value + "\": no IconPool has a picture for it");
    for (const Use& use : scan.backgrounds)
      if (!found.backgroundObjects.count(use.value))
        error(use.where + ": background " + use.value + " is no background object (child of a BackgroundsManeger)");
  }
  // Has to follow the scan, since the partners are compared with the pictures found in the data
  // files.
  CheckConversations(tables, found, error);
  // The mini-games a screenplay names, in each of its languages.
  for (const auto& [group, languages] : tables) {
    if (group.empty()) continue;
    for (const auto& [language, table] : languages)
      for (const std::string& item : table.items) {
        // rfind with position 0 tests only the beginning of the line, so keys and other markers
        // are passed over.
        if (item.rfind("#MG", 0) != 0) continue;
        const auto line = StoryAuthoring::ParseMiniGameMarker(item);
        if (!line) {
          error(table.file + ": " + item + ": not \"#MG<x>: <ID> name=value ...\"");
          continue;
        }
        // If `levels` is given more than once, the last one counts. atoi gives 0 for text that is
        // not a number, and then CheckMiniGame walks no levels.
        int levels = 3;
        for (const auto& [name, value] : line->values)
          if (name == "levels") levels = std::atoi(value.c_str());
        for (const std::string& bad : StoryAuthoring::ApplyMiniGame(*line, nullptr))
          error(table.file + ": " + item + ": " + bad + " is not a mini-game number");
        CheckMiniGame(line->id, levels, table.file + ": " + item, language, TextLookup(tables, group, language), error);
      }
  }
  return report;
}

// Returns 0 when there are no errors, even if there are warnings, and 1 when there are errors or
// the hashes cannot be saved.
int ContentLint::Run(const fs::path& content, std::ostream& out, bool accept) {
  // Accepting comes first, so that the check below already compares with the hashes just saved. If
  // saving fails, no check is run.
  if (accept) {
    const TranslationHashes::Hashes current = TranslationHashes::Current(content);
    std::string why;
    if (!TranslationHashes::Save(content, current, why)) {
      out << "error: " << why << "\n";
      return 1;
    }
    size_t keys = 0;
    for (const auto& [stem, table] : current) keys += table.size();
    out << "accepted the translations of " << keys << " keys\n";
  }
  const Report report = Check(content);
  // Warnings are printed before errors, which leaves the errors right above the closing count.
  for (const std::string& line : report.warnings) out << "warning: " << line << "\n";
  for (const std::string& line : report.errors) out << "error: " << line << "\n";
  out << report.errors.size() << " errors, " << report.warnings.size() << " warnings\n";
  return report.errors.empty() ? 0 : 1;
}

}  // namespace Tools
