/*
 * Reads the version text on first demand and keeps it for later calls. Text() loads it through
 * ReadVersion() unless Set() has supplied one before, in which case the file is not read.
 */
#include "SceneFlow/ApplicationVersion.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Data/Template.h"
#include "Platform/Reflection/Json.h"
#include "Platform/Resources/Resources.h"

namespace SceneFlow {

namespace {

// Only the one key matters here; the rest of the file is the app's settings.
std::string ReadVersion() {
  const auto file = Platform::Resources::Get().ContentRoot() / "game.json";
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened or a missing key gives an empty version without a message from
  // here; a key of the wrong type is logged.
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  Platform::Json data;
  if (!Platform::ParseJsonText(text.str(), file.string(), data, 16) || !data.is_object()) return {};
  auto it = data.find("version");
  if (it == data.end()) return {};
  if (!it->is_string()) {
    Platform::Log::Error("{0}: field \"version\" must be a text such as \"1.0\"; the version is empty", file.string());
    return {};
  }
  return it->get<std::string>();
}

}  // namespace

ApplicationVersion& ApplicationVersion::Get() { return Platform::Singleton<ApplicationVersion>::Instance(); }

const std::string& ApplicationVersion::Text() {
  ApplicationVersion& self = Get();
  if (!self.known_) {
    self.version_ = ReadVersion();
    // A separate flag is needed because an empty version is a valid result: testing the text
    // instead would read the file again on every call.
    self.known_ = true;
  }
  return self.version_;
}

void ApplicationVersion::Set(std::string version) {
  ApplicationVersion& self = Get();
  self.version_ = std::move(version);
  self.known_ = true;
}

// "1.4d" gives true, "1.4" false. The empty check must come first, since back() on an empty string
// is undefined.
bool ApplicationVersion::IsDevelopment(const std::string& version) { return !version.empty() && version.back() == 'd'; }

}  // namespace SceneFlow
