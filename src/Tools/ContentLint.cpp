#include "Tools/ContentLint.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Template.h"
#include "Platform/Resources/Resources.h"
#include "Text/SimpleKeyValueDataFile.h"

namespace Tools {

namespace {

namespace fs = std::filesystem;
using Platform::Json;

const char* const kLanguages[] = {"ru", "en"};

// Fields that hold string keys, in any component (also inside records such
// as a choice's options)...
const std::set<std::string, std::less<>> kKeyFields = {"textID", "stringKey", "keyID", "messageKey", "textKey"};
// ...and fields that hold one only in these components.
const std::map<std::string, std::set<std::string>, std::less<>> kKeyFieldsOf = {
    {"InitText", {"ID"}},
    {"ActionNarrativeDialog", {"ID"}},
    {"ActionShowMessageOnBlack", {"message"}},
    {"ActionBlackBarMessage", {"messageKey"}},
};
// Dialog steps spoken by the playable character of the story they are in.
const std::set<std::string, std::less<>> kMainCharacterSteps = {"ActionMainCharacterDialog", "ActionChangeDialog"};
const std::set<std::string, std::less<>> kSpeakerSteps = {"ActionCharacterDialog", "ActionNotCharacterDialog"};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Table {
  std::string file;  // relative to the content folder
  std::set<std::string> keys;
};

// A use of a key, a speaker or a background: where it was seen.
struct Use {
  std::string value;
  std::string where;
};

struct Scan {
  std::string file;        // relative to the content folder
  std::string character;   // for CharactersLogic/<NAME>: NAME
  std::vector<Use> keys;
  std::vector<Use> speakers;
  std::vector<Use> backgrounds;
};

struct Found {
  std::set<std::string> figures;
  std::set<std::string> backgroundObjects;
};

void ScanObject(const Json& object, const std::string& parentPath, Scan& scan, Found& found) {
  if (!object.is_object()) return;
  std::string name = "GameObject";
  if (auto it = object.find("name"); it != object.end() && it->is_string()) name = it->get<std::string>();
  else if (auto t = object.find("template"); t != object.end() && t->is_string()) name = t->get<std::string>();
  const std::string path = parentPath + "/" + name;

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
        if (kKeyFields.count(it.key())) addKeys(it.value(), where + ", field \"" + it.key() + "\"", addKeys);
        else self(it.value(), where, self);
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
      if (kMainCharacterSteps.count(type) && !scan.character.empty())
        scan.speakers.push_back({scan.character, where});
      if (const std::string background = component.value("backgroundID", std::string()); !background.empty())
        scan.backgrounds.push_back({background, where});
      if (type == "CharacterEmotionsController") {
        const std::string id = component.value("ID", std::string());
        if (!id.empty()) found.figures.insert(id);
      }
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
  std::string name = relative.generic_string();
  const std::string suffix = ".prefab.json";
  if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  return name;
}

}  // namespace

ContentLint::Report ContentLint::Check(const fs::path& content) {
  Report report;
  auto error = [&](std::string line) { report.errors.push_back(std::move(line)); };
  auto warning = [&](std::string line) { report.warnings.push_back(std::move(line)); };
  const fs::path resources = content / "Resources";
  if (!fs::is_directory(resources)) {
    error(content.string() + ": no Resources folder");
    return report;
  }

  // Headless: loading sprites and clips needs no window or sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  Platform::Engine engine;
  Platform::Resources::Get().SetContentRoot(content);

  // String tables: base "Strings_<lang>", characters "Strings_<NAME>_<lang>".
  std::map<std::string, std::map<std::string, Table>> tables;  // group ("" = base) -> language -> table
  const fs::path textFolder = resources / "Text";
  std::vector<fs::path> tableFiles;
  if (fs::is_directory(textFolder))
    for (const auto& entry : fs::directory_iterator(textFolder))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") tableFiles.push_back(entry.path());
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
    const std::string group = lastUnderscore > 7 ? stem.substr(8, lastUnderscore - 8) : std::string();
    if (language != "ru" && language != "en") {
      warning(relative + ": language \"" + language + "\" is neither ru nor en; not checked");
      continue;
    }
    Text::SimpleKeyValueDataFile table;
    Platform::LogCapture log;
    table.LoadFromText(ReadFile(file), relative);
    for (const auto& line : log.Lines()) {
      if (line.level == Platform::LogLevel::Error) error(relative + ": " + line.text);
      if (line.level == Platform::LogLevel::Warning) warning(relative + ": " + line.text);
    }
    Table& entry = tables[group][language];
    entry.file = relative;
    for (const std::string& key : table.KeysInOrder()) entry.keys.insert(key);
  }
  if (!tables.count("")) error("Resources/Text: no base tables Strings_ru.txt and Strings_en.txt");
  for (const auto& [group, languages] : tables) {
    const std::string label = group.empty() ? "base" : group;
    for (const char* language : kLanguages)
      if (!languages.count(language))
        error("Resources/Text: the " + label + " table has no " + language + " file (" +
              (group.empty() ? "Strings_" : "Strings_" + group + "_") + language + ".txt)");
    if (languages.size() < 2 || !languages.count("ru") || !languages.count("en")) continue;
    const Table& ru = languages.at("ru");
    const Table& en = languages.at("en");
    for (const std::string& key : ru.keys)
      if (!en.keys.count(key)) error(en.file + ": key " + key + " is missing (it is in " + ru.file + ")");
    for (const std::string& key : en.keys)
      if (!ru.keys.count(key)) error(ru.file + ": key " + key + " is missing (it is in " + en.file + ")");
  }

  // Scenes and templates: they load with the game's loader, and their keys,
  // speakers and backgrounds are collected.
  std::vector<std::pair<fs::path, bool>> dataFiles;  // file, is a scene
  if (fs::is_directory(content / "Scenes"))
    for (const auto& entry : fs::recursive_directory_iterator(content / "Scenes"))
      if (entry.is_regular_file() && entry.path().string().ends_with(".scene.json")) dataFiles.emplace_back(entry.path(), true);
  for (const auto& entry : fs::recursive_directory_iterator(resources))
    if (entry.is_regular_file() && entry.path().string().ends_with(".prefab.json")) dataFiles.emplace_back(entry.path(), false);
  std::sort(dataFiles.begin(), dataFiles.end());

  std::vector<Scan> scans;
  Found found;
  for (const auto& [file, isScene] : dataFiles) {
    const std::string relative = fs::relative(file, content).generic_string();
    Json data;
    {
      Platform::LogCapture log;
      if (!Platform::ParseJsonText(ReadFile(file), relative, data)) {
        for (const auto& line : log.Lines()) error(line.text);
        if (log.Lines().empty()) error(relative + ": not JSON");
        continue;
      }
    }
    {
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
    if (!isScene && resourceName.rfind("CharactersLogic/", 0) == 0) scan.character = resourceName.substr(16);
    if (isScene) {
      if (auto children = data.find("children"); children != data.end() && children->is_array())
        for (const Json& root : *children) ScanObject(root, "", scan, found);
    } else {
      ScanObject(data, "", scan, found);
    }
    scans.push_back(std::move(scan));
  }

  for (const Scan& scan : scans) {
    for (const char* language : kLanguages) {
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
    for (const Use& use : scan.speakers)
      if (!found.figures.count(use.value))
        error(use.where + ": speaker " + use.value + " has no figure (no CharacterEmotionsController with that ID)");
    for (const Use& use : scan.backgrounds)
      if (!found.backgroundObjects.count(use.value))
        error(use.where + ": background " + use.value + " is no background object (child of a BackgroundsManeger)");
  }
  return report;
}

int ContentLint::Run(const fs::path& content, std::ostream& out) {
  const Report report = Check(content);
  for (const std::string& line : report.warnings) out << "warning: " << line << "\n";
  for (const std::string& line : report.errors) out << "error: " << line << "\n";
  out << report.errors.size() << " errors, " << report.warnings.size() << " warnings\n";
  return report.errors.empty() ? 0 : 1;
}

}  // namespace Tools
