/*
 * Turns string tables into a story prefab from the command line. Main parses the arguments into a
 * Request and hands it to Generate, which starts an engine, loads the tables and step templates,
 * and builds one child object per requested chapter under a story root. The finished tree is
 * serialised, given a ChapterManager in the data alone, and moved into place through a partial
 * file. Problems logged on the way are counted by a log sink and reported, but they do not stop
 * the run; the checks that return 1 do.
 */
#include "GameLogic/StoryGenerateTool.h"

#include "GameLogic/ActionComingSoon.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "Audio/ActionMusicPlayer.h"
#include "GameLogic/ActionChangeDialog.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/LogicCreator.h"
#include "GameLogic/StoryAuthoring.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Serializer.h"
#include "Platform/Resources/Resources.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionCharacterDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/ActionMainCharacterDialog.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "Presentation/ActionNotCharacterDialog.h"
#include "Text/GameStrings.h"

namespace GameLogic {

namespace {

// One --chapter argument, split up. An empty endKey means up to the end of the table.
struct ChapterRequest {
  std::string id;
  std::string startKey;
  std::string endKey;
};

// The parsed command line. content is a folder on disk, while out and templates are resource
// names, checked as such by ParseRequest.
struct Request {
  std::filesystem::path content;
  std::string character;
  std::string language;
  std::vector<ChapterRequest> chapters;
  std::string out;
  std::string templates = StoryGenerateTool::defaultTemplates;
  bool verbose = false;
};

// Splits ID=STARTKEY:ENDKEY: "Ch1=A1:A9" gives id "Ch1", start "A1" and end "A9". On failure it
// returns false with the reason in error, and chapter may be partly filled.
bool ParseChapter(std::string_view text, ChapterRequest& chapter, std::string& error) {
  const size_t equals = text.find('=');
  // The search for the colon starts at the equals sign, so a colon before it stays in the ID and
  // is refused below. Only the first colon splits: "Ch1=A:B:C" gives the end key "B:C".
  const size_t colon = equals == std::string_view::npos ? equals : text.find(':', equals);
  if (equals == std::string_view::npos || colon == std::string_view::npos) {
    error = "--chapter wants ID=STARTKEY:ENDKEY, got \"" + std::string(text) + "\"";
    return false;
  }
  chapter.id = std::string(text.substr(0, equals));
  chapter.startKey = std::string(text.substr(equals + 1, colon - equals - 1));
  chapter.endKey = std::string(text.substr(colon + 1));
  // The ID is an object name, and object names separate paths.
  if (chapter.id.empty() || chapter.id.find_first_of("/:") != std::string::npos) {
    error = "--chapter: \"" + chapter.id + "\" is not a usable chapter name (empty, or with / or :)";
    return false;
  }
  if (chapter.startKey.empty()) {
    error = "--chapter " + chapter.id + ": no start key";
    return false;
  }
  return true;
}

// Reads name and value pairs, with --verbose as the one switch without a value. A repeated option
// overwrites the earlier value, except --chapter, which appends, so chapters keep their
// command-line order.
bool ParseRequest(std::span<const std::string> arguments, Request& request, std::string& error) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--verbose") {
      request.verbose = true;
      continue;
    }
    if (name != "--content" && name != "--character" && name != "--language" && name != "--chapter" &&
        name != "--out" && name != "--templates") {
      error = "unknown argument \"" + name + "\"";
      return false;
    }
    if (i + 1 >= arguments.size()) {
      error = name + " needs a value";
      return false;
    }
    // Advancing i here consumes the value, so the loop goes on with the next option name.
    const std::string& value = arguments[++i];
    if (name == "--content") request.content = value;
    if (name == "--character") request.character = value;
    if (name == "--language") request.language = value;
    if (name == "--out") request.out = value;
    if (name == "--templates") request.templates = value;
    if (name == "--chapter") {
      ChapterRequest chapter;
      if (!ParseChapter(value, chapter, error)) return false;
      request.chapters.push_back(std::move(chapter));
    }
  }
  if (request.content.empty() || request.character.empty() || request.language.empty() || request.out.empty() ||
      request.chapters.empty()) {
    error = "--content, --character, --language, --out and at least one --chapter are needed";
    return false;
  }
  if (request.language != "ru" && request.language != "en") {
    error = "--language is ru or en, not \"" + request.language + "\"";
    return false;
  }
  std::string why;
  // The templates name is checked even when it is the default, as both names go through the same
  // loop.
  for (const std::string* resource : {&request.out, &request.templates})
    if (!Platform::Resources::IsValidName(*resource, &why)) {
      error = "resource name \"" + *resource + "\" refused: " + why;
      return false;
    }
  return true;
}

// The index doubles as the currentCharacterID that Generate stores in the save data; -1 means no
// such character.
int CharacterIndex(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (Persistence::SaveManager::GetCharacterName(i) == name) return i;
  return -1;
}

// The generator's template fields, filled from the children of the template
// root that carry the field's name.
void UseTemplates(LogicCreator& creator, Platform::GameObject& templates) {
  auto object = [&](const char* field) { return templates.Find(field); };
  // A missing child leaves the slot as it was. A child that is there but lacks the component
  // overwrites the slot with what GetComponent found.
  auto component = [&]<class T>(Platform::Ref<T>& slot, const char* field) {
    if (Platform::GameObject* found = object(field)) slot = found->GetComponent<T>();
  };
  component(creator.prefabHeader, "prefabHeader");
  // This slot takes the child's transform, not a component looked up by type, so it bypasses the
  // helper.
  if (Platform::GameObject* found = object("prefabProlog")) creator.prefabProlog = found->transform();
  component(creator.prefabMusicPlayer, "prefabMusicPlayer");
  creator.prefabMusicStopper = object("prefabMusicStopper");
  component(creator.prefabMainCharacter, "prefabMainCharacter");
  component(creator.prefabCharacter, "prefabCharacter");
  component(creator.prefabNotCharacter, "prefabNotCharacter");
  component(creator.prefabNarrative, "prefabNarrative");
  component(creator.prefabChangeBackground, "prefabChangeBackground");
  component(creator.prefabChangeDialog, "prefabChangeDialog");
  component(creator.prefabChangeDialog3, "prefabChangeDialog3");
  component(creator.triggerSplitter, "triggerSplitter");
  component(creator.actionMGOpener, "actionMGOpener");
  creator.prefabChat = object("prefabChat");
  creator.prefabBgFlashBackOn = object("prefabBgFlashBackOn");
  creator.prefabBgFlashBackOff = object("prefabBgFlashBackOff");
}

// Counts the objects below the given one that carry an Action; the object itself is not counted.
// An object with several actions counts once, and a step with two child steps gives 3.
int CountSteps(const Platform::GameObject& object) {
  int steps = 0;
  for (const auto& child : object.Children()) {
    // An object on its way out is skipped together with everything below it.
    if (child->IsDestroying()) continue;
    if (child->GetComponent<Action>()) ++steps;
    steps += CountSteps(*child);
  }
  return steps;
}

// Returns 0 once the file is in place and 1 on failure. The order matters: content root before any
// resource lookup, character and language before the strings, strings and templates before the
// chapters.
int Generate(const Request& request, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(request.content / "Resources")) {
    err << "storytool generate: " << request.content.string() << " has no Resources folder\n";
    return 1;
  }
  Platform::Engine engine;
  Platform::Resources::Get().SetContentRoot(request.content);
  engine.Scenes().CreateScene("Generate");
  const int character = CharacterIndex(request.character);
  if (character < 0) {
    err << "storytool generate: \"" << request.character << "\" is not a playable character (CHLOE, PARRY, OLIVIA, TYLER)\n";
    return 1;
  }

  int errors = 0;
  int warnings = 0;
  // Declared before the lambda so that the lambda can capture it by reference; it receives the old
  // sink when SetSink returns. Each line is counted and then passed on to that sink.
  Platform::Log::Sink previous;
  previous = Platform::Log::SetSink([&](Platform::LogLevel level, const std::string& line) {
    if (level == Platform::LogLevel::Error) ++errors;
    if (level == Platform::LogLevel::Warning) ++warnings;
    if (previous) previous(level, line);
  });
  // The counting sink refers to locals of this function, so it must be gone on each way out, early
  // returns included. Being declared after previous, this guard is destroyed first, while the old
  // sink is still alive.
  struct RestoreSink {
    Platform::Log::Sink& sink;
    ~RestoreSink() { Platform::Log::SetSink(sink); }
  } restore{previous};

  // The tables the generator reads are the ones the game would load for
  // this character and language.
  Persistence::SaveManager::SaveData().currentCharacterID = character;
  Persistence::SaveManager::SaveData().language = request.language;
  const std::string table = Text::GameStrings::CharacterResourceName(request.character, request.language);
  // Checked up front so that a wrong content folder or language ends the run here, before any
  // chapter is built.
  if (!Platform::Resources::Get().Exists<Platform::TextAsset>(table)) {
    err << "storytool generate: no string table " << table << " in " << request.content.string() << "/Resources\n";
    return 1;
  }
  Text::GameStrings::LoadBaseStrings();
  Text::GameStrings::LoadCharacterStrings();

  // The templates' root is inactive in its file, so nothing in it wakes.
  Platform::GameObject* templates = Platform::Instantiate(request.templates);
  if (!templates) {
    err << "storytool generate: no step templates " << request.templates << "\n";
    return 1;
  }
  // Taken before the first chapter, so the summary can set errors logged up to here apart from
  // those of the chapters.
  const int templateErrors = errors;

  Platform::GameObject* story = Platform::GameObject::Create(StoryGenerateTool::storyRootName);
  for (const ChapterRequest& wanted : request.chapters) {
    Platform::GameObject* chapter = Platform::GameObject::Create(wanted.id, story->transform());
    chapter->AddComponent<Chapter>();
    auto* creator = chapter->AddComponent<LogicCreator>();
    // Keys and templates have to be in place before Generate is called on the creator.
    creator->startKey = wanted.startKey;
    creator->endKey = wanted.endKey;
    UseTemplates(*creator, *templates);
    // Remembers the running total to get this chapter's share: 3 problems before and 5 after are
    // reported as 2.
    const int before = errors + warnings;
    creator->Generate();
    // Reads the same key range that the creator was given, for the line count and for
    // StoryAuthoring.
    const std::vector<std::string> items = Text::GameStrings::GetSegmentKeys(wanted.startKey, wanted.endKey);
    // Logged through the counting sink, so an empty range shows up among the chapter's problems
    // while the run goes on.
    if (items.empty())
      Platform::Log::Error("storytool generate: chapter {0}: no keys from {1} to {2} in {3}", wanted.id, wanted.startKey,
                           wanted.endKey.empty() ? "the end" : wanted.endKey, table);
    StoryAuthoring::Apply(*chapter, wanted.startKey, items,
                          [](std::string_view key) { return Text::GameStrings::GetString(key); });
    // The creator is needed only while building, so it is destroyed before the story is
    // serialised.
    Platform::Destroy(creator);
    out << "chapter " << wanted.id << ": " << items.size() << " lines, " << CountSteps(*chapter) << " steps, "
        << (errors + warnings - before) << " problems\n";
  }

  // The available story ends with the coming-soon step, so a player who has
  // read the last line is told that more is on its way and goes back to the
  // menu instead of facing a still screen.
  Platform::GameObject* ending = Platform::GameObject::Create("ComingSoon", story->transform());
  ending->AddComponent<Chapter>();
  Platform::GameObject::Create("Soon", ending->transform())->AddComponent<ActionComingSoon>();

  Platform::Json data = Platform::Serializer::WriteObject(*story);
  // The manager is added to the written data only: a live one would start
  // the first chapter here.
  Platform::Json manager = Platform::Json::object();
  manager["type"] = "ChapterManager";
  // Makes sure there is an array to insert into; the manager then becomes the root's first
  // component.
  if (!data.contains("components") || !data["components"].is_array()) data["components"] = Platform::Json::array();
  data["components"].insert(data["components"].begin(), manager);

  const std::filesystem::path file = request.content / "Resources" / (request.out + ".prefab.json");
  // A link in the content folder must not carry the written story elsewhere.
  if (std::string why; !Platform::Resources::IsInside(request.content, file, &why)) {
    err << "storytool generate: refused to write " << file.string() << ": " << why << "\n";
    return 1;
  }
  std::error_code ec;
  // The error code is not looked at here: if the folder cannot be made, opening the partial file
  // below fails and is reported.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Writing beside the target and renaming afterwards leaves an earlier story whole if the write
  // fails. For out "Story" the data first goes to "Story.prefab.json.partial".
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The enclosing block closes the stream before the rename, since Windows can refuse to rename
    // a file that is still open.
    std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
    stream << Platform::Serializer::ToText(data);
    // Flushing brings out errors still held back by buffering; a stream that never opened fails
    // here too.
    if (!stream.flush()) {
      err << "storytool generate: cannot write " << partial.string() << "\n";
      return 1;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    err << "storytool generate: cannot replace " << file.string() << ": " << ec.message() << "\n";
    return 1;
  }
  // Logged errors appear in this summary but leave the exit status at 0, because the file was
  // written.
  out << "wrote " << file.string() << " (" << errors << " errors, " << warnings << " warnings";
  if (templateErrors > 0) out << "; " << templateErrors << " of the errors in the step templates";
  out << ")\n";
  return 0;
}

}  // namespace

std::string StoryGenerateTool::Usage() {
  return "usage: storytool generate --content DIR --character NAME --language ru|en\n"
         "         --chapter ID=STARTKEY:ENDKEY [--chapter ...] --out RESOURCE\n"
         "         [--templates RESOURCE] [--verbose]\n"
         "  Writes DIR/Resources/RESOURCE.prefab.json: one chapter per --chapter, generated from\n"
         "  Text/Strings_NAME_LANG (keys STARTKEY up to, not including, ENDKEY; empty ENDKEY: to the end).\n"
         "  Step templates: RESOURCE given by --templates (default Generator/StepTemplates).\n"
         "  Exit status: 0 written, 1 failed, 2 wrong command line.\n";
}

// A help flag anywhere wins over the other arguments, even faulty ones, and returns 0. A command
// line that does not parse returns 2 before an engine is created.
int StoryGenerateTool::Main(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  for (const std::string& argument : arguments)
    if (argument == "--help" || argument == "-h") {
      out << Usage();
      return 0;
    }
  Request request;
  std::string error;
  if (!ParseRequest(arguments, request, error)) {
    err << "storytool generate: " << error << "\n" << Usage();
    return 2;
  }
  // Set before Generate so that Info lines from loading are shown as well.
  if (request.verbose) Platform::Log::SetMinimumLevel(Platform::LogLevel::Info);
  return Generate(request, out, err);
}

}  // namespace GameLogic
