// The save record in the automation snapshot: `save` is the record in memory,
// `stored` the one in the preferences store (null when absent or unreadable).
#include "Persistence/JsonText.h"
#include "Persistence/SaveManager.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Prefs/Preferences.h"

namespace Persistence {

namespace {
const bool registered = [] {
  Platform::Snapshot::RegisterField("save", [] { return SaveManager::SaveData().ToJson(); });
  Platform::Snapshot::RegisterField("stored", []() -> Platform::Json {
    auto text = Platform::Preferences::Store().GetString(SaveManager::playerPrefsSaveKey);
    if (!text) return nullptr;
    std::string error;
    auto parsed = JsonText::Parse(*text, error);
    if (!parsed || !parsed->is_object()) return nullptr;
    return *parsed;
  });
  return true;
}();
}  // namespace

}  // namespace Persistence
