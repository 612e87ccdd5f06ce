/*
 * Generates a story prefab from the string tables and writes it as JSON under the content folder's
 * Resources. Generate loads the tables and step templates into an engine, then builds each
 * requested chapter in two passes: LogicCreator makes the steps and StoryAuthoring fills them in.
 * A log sink counts errors and warnings along the way for the printed summaries. Once the live
 * tree is serialized, the manager and the optional split into chapter files are worked on the JSON
 * alone. ParseChapter turns one chapter argument into the key range that Generate takes.
 */
#include "Tools/StoryGenerateTool.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "Audio/ActionMusicPlayer.h"
#include "GameLogic/ActionComingSoon.h"
#include "GameLogic/ActionDiaryRecordAdd.h"
#include "GameLogic/ActionTriggerSplitter.h"
#include "GameLogic/Chapter.h"
#include "GameLogic/LogicCreator.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Serializer.h"
#include "Platform/Resources/Resources.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionChangeDialog.h"
#include "Presentation/ActionCharacterDialog.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/ActionMainCharacterDialog.h"
#include "Presentation/ActionNarrativeDialog.h"
#include "Presentation/ActionNotCharacterDialog.h"
#include "Text/GameStrings.h"
#include "Tools/StoryAuthoring.h"

namespace Tools {

using GameLogic::Action;
using GameLogic::ActionComingSoon;
using GameLogic::Chapter;
using GameLogic::LogicCreator;

namespace {

using Request = StoryGenerateTool::Request;
using ChapterRequest = StoryGenerateTool::ChapterRange;

// The index doubles as the character ID stored in the save data. Only an exact name matches;
// anything else gives -1.
int CharacterIndex(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (Persistence::SaveManager::GetCharacterName(i) == name) return i;
  return -1;
}

// The generator's template fields, filled from the children of the template
// root that carry the field's name.
void UseTemplates(LogicCreator& creator, Platform::GameObject& templates) {
  auto object = [&](const char* field) { return templates.Find(field); };
  // T is deduced from the slot's type, so each field picks the component it needs. A template that
  // is not found leaves its slot as it was, while the fields set through object() become null;
  // neither stops the generation.
  auto component = [&]<class T>(Platform::Ref<T>& slot, const char* field) {
    if (Platform::GameObject* found = object(field)) slot = found->GetComponent<T>();
  };
  component(creator.prefabHeader, "prefabHeader");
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
  creator.prefabADSShower = object("prefabADSShower");
  creator.prefabChapterOpener = object("prefabChapterOpener");
  creator.prefabBgFlashBackOn = object("prefabBgFlashBackOn");
  creator.prefabBgFlashBackOff = object("prefabBgFlashBackOff");
  component(creator.prefabSceneLoader, "prefabSceneLoader");
  creator.prefabTutorialWindow = object("prefabTutorialWindow");
  creator.prefabTutorialArrow = object("prefabTutorialArrow");
  creator.prefabTutorialClick = object("prefabTutorialClick");
  creator.prefabTutorialScreen = object("prefabTutorialScreen");
  component(creator.prefabDiaryRecord, "prefabDiaryRecord");
  creator.prefabRateWindowOpener = object("prefabRateWindowOpener");
}

// Counts objects below the given one, not components: a child with several actions is one step. A
// child marked for destruction can still be in the list, so it is skipped together with its
// subtree.
int CountSteps(const Platform::GameObject& object) {
  int steps = 0;
  for (const auto& child : object.Children()) {
    if (child->IsDestroying()) continue;
    if (child->GetComponent<Action>()) ++steps;
    steps += CountSteps(*child);
  }
  return steps;
}

// Writes DIR/Resources/<resource>.prefab.json through a temporary file,
// replaced whole.
bool WriteWhole(const std::filesystem::path& content, const std::string& resource, const Platform::Json& data,
                std::ostream& err) {
  const std::filesystem::path file = content / "Resources" / (resource + ".prefab.json");
  // A link in the content folder must not carry the written story elsewhere.
  if (std::string why; !Platform::Resources::IsInside(content, file, &why)) {
    err << "storytool generate: refused to write " << file.string() << ": " << why << "\n";
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file lies in the target's own folder, so the rename stays on one file system and
  // readers see either the old file or the whole new one.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream stream(partial, std::ios::binary | std::ios::trunc);
    stream << Platform::Serializer::ToText(data);
    // Buffered text may fail only when it is flushed, and an earlier failure, such as a file that
    // did not open, shows here as well. The old prefab is still untouched at this point.
    if (!stream.flush()) {
      err << "storytool generate: cannot write " << partial.string() << "\n";
      return false;
    }
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    err << "storytool generate: cannot replace " << file.string() << ": " << ec.message() << "\n";
    return false;
  }
  return true;
}

int Generate(const Request& request, std::ostream& out, std::ostream& err) {
  if (!std::filesystem::is_directory(request.content / "Resources")) {
    err << "storytool generate: " << request.content.string() << " has no Resources folder\n";
    return 1;
  }
  Platform::Engine engine;
  // The content root is set before anything is loaded, because the string tables and templates
  // below are looked up through Resources.
  Platform::Resources::Get().SetContentRoot(request.content);
  engine.Scenes().CreateScene("Generate");
  const int character = CharacterIndex(request.character);
  if (character < 0) {
    err << "storytool generate: \"" << request.character
        << "\" is not a playable character (CHLOE, PARRY, OLIVIA, TYLER)\n";
    return 1;
  }

  int errors = 0;
  int warnings = 0;
  // Declared ahead of the assignment because the sink captures it by reference. It is empty until
  // SetSink returns, hence the check before the call.
  Platform::Log::Sink previous;
  previous = Platform::Log::SetSink([&](Platform::LogLevel level, const std::string& line) {
    if (level == Platform::LogLevel::Error) ++errors;
    if (level == Platform::LogLevel::Warning) ++warnings;
    if (previous) previous(level, line);
  });
  // The sink refers to local variables, so it must be gone on every return path. Being declared
  // after them, this guard is destroyed first.
  struct RestoreSink {
    Platform::Log::Sink& sink;
    ~RestoreSink() { Platform::Log::SetSink(sink); }
  } restore{previous};

  // The tables the generator reads are the ones the game would load for
  // this character and language.
  Persistence::SaveManager::SaveData().currentCharacterID = character;
  Persistence::SaveManager::SaveData().language = request.language;
  const std::string table = Text::GameStrings::CharacterResourceName(request.character, request.language);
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
  // Keeps the count reached before any chapter is built, so the closing line can tell these errors
  // from later ones.
  const int templateErrors = errors;

  Platform::GameObject* story = Platform::GameObject::Create(StoryGenerateTool::storyRootName);
  for (const ChapterRequest& wanted : request.chapters) {
    Platform::GameObject* chapter = Platform::GameObject::Create(wanted.id, story->transform());
    chapter->AddComponent<Chapter>();
    auto* creator = chapter->AddComponent<LogicCreator>();
    // The key range and the templates are the input of Generate and must be set before it is
    // called.
    creator->startKey = wanted.startKey;
    creator->endKey = wanted.endKey;
    UseTemplates(*creator, *templates);
    // Taken before generation, so the difference also covers an empty key range and what
    // StoryAuthoring logs. With 3 problems before and 5 after, the chapter's line says 2.
    const int before = errors + warnings;
    creator->Generate();
    // The same range the creator was given, so the second pass works on the keys the steps were
    // made from.
    const std::vector<std::string> items = Text::GameStrings::GetSegmentKeys(wanted.startKey, wanted.endKey);
    if (items.empty())
      Platform::Log::Error("storytool generate: chapter {0}: no keys from {1} to {2} in {3}", wanted.id,
                           wanted.startKey, wanted.endKey.empty() ? "the end" : wanted.endKey, table);
    StoryAuthoring::Apply(*chapter, wanted.startKey, items,
                          [](std::string_view key) { return Text::GameStrings::GetString(key); });
    // The creator is only a building aid and has no place in the written chapter.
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
  // The insert below needs an array, so one is made when the root was written without components.
  if (!data.contains("components") || !data["components"].is_array()) data["components"] = Platform::Json::array();
  data["components"].insert(data["components"].begin(), manager);

  // Pairs each resource name with its JSON; nothing is written until the whole list is ready.
  std::vector<std::pair<std::string, Platform::Json>> files;
  if (request.split && data.contains("children") && data["children"].is_array()) {
    for (Platform::Json& chapter : data["children"]) {
      // A chapter without children or a usable name stays whole in the root file.
      if (!chapter.contains("children") || !chapter.contains("name") || !chapter["name"].is_string()) continue;
      // With out "Story/Main", the chapter "Chapter1" goes to the resource "Story/Main/Chapter1".
      // The root keeps the chapter object, and the ChapterContent added to it names that resource.
      // The ComingSoon ending is split in the same way.
      const std::string resource = request.out + "/" + chapter["name"].get<std::string>();
      Platform::Json steps = Platform::Json::object();
      steps["name"] = chapter["name"];
      steps["children"] = std::move(chapter["children"]);
      // The move leaves an empty value under the key, so the key itself is removed as well.
      chapter.erase("children");
      Platform::Json content = Platform::Json::object();
      content["type"] = "ChapterContent";
      content["steps"] = resource;
      chapter["components"].push_back(std::move(content));
      files.emplace_back(resource, std::move(steps));
    }
  }
  // The root goes last: it refers to the chapter files, so they are in place before it is
  // replaced. If one of them fails, the old root stays.
  files.emplace_back(request.out, std::move(data));

  const std::filesystem::path file = request.content / "Resources" / (request.out + ".prefab.json");
  for (const auto& [resource, json] : files)
    if (!WriteWhole(request.content, resource, json, err)) return 1;
  out << "wrote " << file.string() << " (" << errors << " errors, " << warnings << " warnings";
  if (templateErrors > 0) out << "; " << templateErrors << " of the errors in the step templates";
  out << ")\n";
  // Logged problems are reported but do not change the status; only unusable input or a failed
  // write gives 1.
  return 0;
}

}  // namespace

// On failure, wanted describes the expected form for the caller's message; it is set on success
// too. "Ch1=K1:K9" gives the ID "Ch1" and the keys "K1" and "K9". The end key may be empty, as in
// "Ch1=K1:", and the range then runs to the end of the table.
std::optional<StoryGenerateTool::ChapterRange> StoryGenerateTool::ParseChapter(std::string_view text,
                                                                               std::string& wanted) {
  const size_t equals = text.find('=');
  // The colon is searched for after the equals sign, so one inside the ID is not taken as the
  // separator and is refused by the name check below. Without an equals sign both positions are
  // npos.
  const size_t colon = equals == std::string_view::npos ? equals : text.find(':', equals);
  wanted = "ID=STARTKEY:ENDKEY";
  if (equals == std::string_view::npos || colon == std::string_view::npos) return std::nullopt;
  ChapterRange chapter;
  chapter.id = std::string(text.substr(0, equals));
  chapter.startKey = std::string(text.substr(equals + 1, colon - equals - 1));
  chapter.endKey = std::string(text.substr(colon + 1));
  // The ID is an object name, and object names separate paths.
  if (chapter.id.empty() || chapter.id.find_first_of("/:") != std::string::npos) {
    wanted = "ID=STARTKEY:ENDKEY with a chapter name (not empty, without / or :)";
    return std::nullopt;
  }
  if (chapter.startKey.empty()) {
    wanted = "ID=STARTKEY:ENDKEY with a start key";
    return std::nullopt;
  }
  return chapter;
}

// The level is lowered before Generate starts, so its loading messages are shown too. Without
// verbose the current level is kept.
int StoryGenerateTool::Run(const Request& request, std::ostream& out, std::ostream& err) {
  if (request.verbose) Platform::Log::SetMinimumLevel(Platform::LogLevel::Info);
  return Generate(request, out, err);
}

}  // namespace Tools
