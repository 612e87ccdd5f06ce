/*
 * Reads the game's settings from the content folder into a GameConfig. Load starts from the
 * defaults in the class, goes through the top-level keys once and replaces a field when its value
 * has the right form, leaving the probe list to ReadProbes. Problems do not stop the game: a
 * config comes back even if the file is missing or broken. Some keys only have their type checked
 * here, as other code reads their content.
 */
#include "App/Common/GameConfig.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Data/Template.h"
#include "Platform/Reflection/Json.h"

namespace App {

namespace {

std::vector<SceneFlow::InternetProbe> ReadProbes(const Platform::Json& list, const std::string& file) {
  std::vector<SceneFlow::InternetProbe> probes;
  if (!list.is_array() || list.size() > 2) {
    Platform::Log::Error("{0}: field \"internetProbes\" must be a list of one or two probes", file);
    return probes;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const Platform::Json& entry = list[i];
    // Gives an empty text for an entry that is no object, a missing key or a value that is no
    // string, so the single test below covers all of these.
    auto text = [&](const char* key) -> std::string {
      auto found = entry.is_object() ? entry.find(key) : entry.end();
      return entry.is_object() && found != entry.end() && found->is_string() ? found->get<std::string>() : "";
    };
    SceneFlow::InternetProbe probe{text("url"), text("marker")};
    // rfind from position 0 can match only at the start, which makes it a prefix test; it is
    // case-sensitive.
    const bool web = probe.url.rfind("https://", 0) == 0 || probe.url.rfind("http://", 0) == 0;
    // With url and marker both known to be present, a size other than 2 means extra keys: a third
    // key "note" gets the entry left out.
    if (!web || probe.marker.empty() || entry.size() != 2) {
      Platform::Log::Error(
          "{0}: internetProbes[{1}] must be {\"url\": an http(s) URL, \"marker\": a non-empty text}; "
          "it is left out",
          file, i);
      // The other entry is still read. If the first is dropped, the second takes its place at
      // index 0.
      continue;
    }
    probes.push_back(std::move(probe));
  }
  return probes;
}

}  // namespace

GameConfig GameConfig::Load(const std::filesystem::path& contentRoot) {
  GameConfig config;
  const std::string file = (contentRoot / kFileName).string();
  std::ifstream in(contentRoot / kFileName, std::ios::binary);
  if (!in) {
    Platform::Log::Error("{0}: cannot read the file; starting with scene \"{1}\"", file, config.firstScene);
    return config;
  }
  std::ostringstream text;
  text << in.rdbuf();
  Platform::Json data;
  // Nothing has been read into config yet, so this returns the plain defaults.
  if (!Platform::ParseJsonText(text.str(), file, data)) return config;
  if (!data.is_object()) {
    Platform::Log::Error("{0}: must be a JSON object", file);
    return config;
  }
  for (auto it = data.begin(); it != data.end(); ++it) {
    if (it.key() == "firstScene") {
      if (it->is_string() && !it->get<std::string>().empty())
        config.firstScene = it->get<std::string>();
      else
        Platform::Log::Error("{0}: field \"firstScene\" must be a scene name; starting with scene \"{1}\"", file,
                             config.firstScene);
    } else if (it.key() == "internetProbes") {
      config.internetProbes = ReadProbes(*it, file);
    } else if (it.key() == "version") {
      // The application's version text (read by the debug switch, which
      // shows the debug tools for versions ending in "d").
      if (!it->is_string()) Platform::Log::Error("{0}: field \"version\" must be a text", file);
    } else if (it.key() == "ads") {
      // The advertising settings, read by the first scene's AdsInitializer.
      if (!it->is_object()) Platform::Log::Error("{0}: field \"ads\" must be an object", file);
    } else if (it.key() == "windows") {
      // The rating, feedback and debug window settings, read by Windows::WindowSettings.
      if (!it->is_object()) Platform::Log::Error("{0}: field \"windows\" must be an object", file);
    } else {
      // Catches misspelled keys. A new top-level setting needs its own branch above, even if other
      // code reads it, or it is reported here.
      Platform::Log::Error("{0}: unknown key \"{1}\"", file, it.key());
    }
  }
  return config;
}

}  // namespace App
