/*
 * The first Get reads the JSON file into one shared slot, and later calls return what the slot
 * holds. Read starts from the defaults and overwrites a field only when its value has the right
 * type, so one bad entry does not spoil the others.
 */
#include "Windows/WindowSettings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Data/Template.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Resources/Resources.h"

namespace Windows {

namespace {

struct Slot {
  // Empty means not read yet, which differs from read with all defaults: a missing file is not
  // tried again on each Get.
  std::optional<WindowSettings> settings;
};

}  // namespace

WindowSettings WindowSettings::Read() {
  WindowSettings out;
  const auto file = Platform::Resources::Get().ContentRoot() / "game.json";
  std::ifstream in(file, std::ios::binary);
  // A missing file is no error here and gives the defaults.
  if (!in) return out;
  std::ostringstream text;
  text << in.rdbuf();
  Platform::Json data;
  if (!Platform::ParseJsonText(text.str(), file.string(), data, 16) || !data.is_object()) return out;
  auto section = data.find("windows");
  if (section == data.end()) return out;
  if (!section->is_object()) {
    Platform::Log::Error("{0}: \"windows\" must be an object; the window settings keep their defaults", file.string());
    return out;
  }
  // For example, a storeId of 42 is logged as "windows.storeId" and stays empty, while a valid
  // storePage is kept.
  auto text_ = [&](const char* key, std::string& field) {
    auto it = section->find(key);
    if (it == section->end()) return;
    if (it->is_string())
      field = it->get<std::string>();
    else
      Platform::Log::Error("{0}: \"windows.{1}\" must be a text; it is left empty", file.string(), key);
  };
  text_("feedbackAddress", out.feedbackAddress);
  text_("storePage", out.storePage);
  text_("storeId", out.storeId);
  if (auto it = section->find("debugWindow"); it != section->end()) {
    if (it->is_boolean())
      out.debugWindow = it->get<bool>();
    else
      Platform::Log::Error("{0}: \"windows.debugWindow\" must be true or false; it stays off", file.string());
  }
  return out;
}

const WindowSettings& WindowSettings::Get() {
  Slot& slot = Platform::Singleton<Slot>::Instance();
  // If Set ran before the first Get, the slot is filled and the file is not read.
  if (!slot.settings) slot.settings = Read();
  return *slot.settings;
}

void WindowSettings::Set(WindowSettings settings) {
  Platform::Singleton<Slot>::Instance().settings = std::move(settings);
}

}  // namespace Windows
