#include "App/Common/GameConfig.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Data/Template.h"
#include "Platform/Reflection/Json.h"

namespace App {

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
    } else if (it.key() == "version") {
      // The application's version text (read by the debug switch, which
      // shows the debug tools for versions ending in "d").
      if (!it->is_string()) Platform::Log::Error("{0}: field \"version\" must be a text", file);
    } else {
      Platform::Log::Error("{0}: unknown key \"{1}\"", file, it.key());
    }
  }
  return config;
}

}  // namespace App
