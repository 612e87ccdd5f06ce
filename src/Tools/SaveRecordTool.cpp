/*
 * Shows, exports or imports one save slot of a profile's preferences store, as the request's
 * action says. Show and export share a lookup that yields the stored text or reports why there is
 * none; show then parses and reprints it, while export writes it untouched. Import runs the other
 * way: it reads the file, validates it, and only then opens the store. Results go to `out` and
 * complaints to `err`, so the output can be redirected without messages mixed in.
 */
#include "Tools/SaveRecordTool.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>

#include "Persistence/JsonText.h"
#include "Persistence/SaveData.h"
#include "Persistence/SaveStore.h"
#include "Platform/Prefs/SqlitePreferencesStore.h"

namespace Tools {

using Persistence::JsonText;
using Persistence::SaveData;
using Persistence::SaveStore;

namespace {

namespace fs = std::filesystem;

// The game keeps its preferences under this name in the profile folder.
constexpr const char* kPrefsFile = "prefs.sqlite3";

using Request = SaveRecordTool::Request;

// Opens the profile's store for reading; it must already exist, so that
// looking at a mistyped folder does not create an empty profile there.
std::optional<std::string> StoredText(const Request& request, std::ostream& err) {
  fs::path file = request.profile / kPrefsFile;
  std::error_code ec;
  // With the error_code overload a failed lookup returns false instead of throwing, so an
  // unreachable path ends in the same message as a missing file.
  if (!fs::is_regular_file(file, ec)) {
    err << "storytool save: no preferences store at " << file.string() << "\n";
    return std::nullopt;
  }
  Platform::SqlitePreferencesStore store(file);
  if (!store.IsOpen()) {
    err << "storytool save: cannot open " << file.string() << " (see above)\n";
    return std::nullopt;
  }
  std::string key = SaveStore::KeyFor(request.slot);
  std::optional<std::string> text = store.GetString(key);
  if (!text) {
    err << "storytool save: no record under " << key << " in " << file.string() << "\n";
    return std::nullopt;
  }
  // An empty text is reported apart from a missing key, and callers receive either non-empty text
  // or nullopt.
  if (text->empty()) {
    err << "storytool save: the record under " << key << " in " << file.string() << " is empty\n";
    if (key == SaveStore::kLiveKey)
      err << "storytool save: the game would continue from " << SaveStore::kPreviousKey
          << " (see it with --slot previous)\n";
    return std::nullopt;
  }
  return text;
}

int Show(const Request& request, std::ostream& out, std::ostream& err) {
  std::optional<std::string> text = StoredText(request, err);
  if (!text) return 1;
  std::string key = SaveStore::KeyFor(request.slot);
  SaveData record;
  SaveData::ReadResult result = record.ReadJsonText(*text);
  if (!result.read) {
    err << "storytool save: the record under " << key << " is unreadable: " << result.error << "\n";
    if (key == SaveStore::kLiveKey)
      err << "storytool save: the game would continue from " << SaveStore::kPreviousKey
          << " (see it with --slot previous)\n";
    return 1;
  }
  // Warnings do not stop the display; the exit status stays 0.
  for (const std::string& warning : result.warnings) err << "storytool save: " << key << ": " << warning << "\n";
  out << record.ToJsonText() << "\n";
  return 0;
}

int Export(const Request& request, std::ostream& out, std::ostream& err) {
  std::optional<std::string> text = StoredText(request, err);
  if (!text) return 1;
  // The text goes out before it is parsed and without an added newline, so even a damaged record
  // can be taken out whole. The parse below only decides whether a note is printed.
  out << *text;
  SaveData record;
  SaveData::ReadResult result = record.ReadJsonText(*text);
  if (!result.read) err << "storytool save: note: this text is not a readable record: " << result.error << "\n";
  return 0;
}

int Import(const Request& request, std::ostream& out, std::ostream& err) {
  const fs::path& source = request.file;
  // Binary mode keeps line endings as they are in the file on Windows too.
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    err << "storytool save: cannot read " << source.string() << "\n";
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // Everything is checked before the store is opened: a refused file leaves
  // the profile exactly as it was.
  std::string error;
  std::optional<Platform::Json> parsed = JsonText::Parse(text, error);
  SaveData record;
  SaveData::ReadResult result;
  // When the parse fails, `result.read` keeps its default, and the check below relies on that
  // being false: `parsed` is dereferenced after it.
  if (parsed)
    result = record.ReadJson(*parsed);
  else
    result.error = "not valid JSON: " + error;
  // Stricter than show: a single warning is enough to refuse the file.
  if (!result.read || !result.warnings.empty()) {
    err << "storytool save: " << source.string() << " is not a valid save record";
    if (!result.read) err << ": " << result.error;
    err << "\n";
    for (const std::string& warning : result.warnings) err << "  " << warning << "\n";
    err << "storytool save: nothing was stored\n";
    return 1;
  }
  // Unknown keys are ignored as the game ignores them; a misspelt key would
  // otherwise vanish without a word.
  const Platform::Json defaults = SaveData().ToJson();
  // Only the top-level keys of a default record are compared; an unknown key nested deeper gets no
  // note here.
  std::set<std::string> known;
  for (const auto& item : defaults.items()) known.insert(item.key());
  for (const auto& item : parsed->items())
    if (!known.count(item.key()))
      err << "storytool save: note: " << source.string() << ": unknown key \"" << item.key() << "\" is ignored\n";

  fs::path file = request.profile / kPrefsFile;
  Platform::SqlitePreferencesStore store(file);
  if (!store.IsOpen()) {
    err << "storytool save: cannot open " << file.string() << " (see above)\n";
    return 1;
  }
  std::string key = SaveStore::KeyFor(request.slot);
  SaveStore saves;
  // What is stored is the record written out again, not the file's own text, so unknown keys drop
  // out and a later export may differ from the file in layout.
  if (!saves.Store(store, key, record.ToJsonText())) {
    err << "storytool save: the record could not be stored in " << file.string() << "\n";
    return 1;
  }
  out << "Stored " << source.string() << " under " << key << " in " << file.string() << "\n";
  return 0;
}

}  // namespace

int SaveRecordTool::Run(const Request& request, std::ostream& out, std::ostream& err) {
  switch (request.action) {
    case Action::Show:
      return Show(request, out, err);
    case Action::Export:
      return Export(request, out, err);
    case Action::Import:
      return Import(request, out, err);
  }
  return 1;
}

}  // namespace Tools
