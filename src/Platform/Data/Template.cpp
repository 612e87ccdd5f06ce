#include "Platform/Data/Template.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"

namespace Platform {

bool ParseJsonText(const std::string& text, const std::string& what, Json& out, int maxDepth) {
  int depth = 0;
  bool tooDeep = false;
  auto callback = [&](int d, Json::parse_event_t event, Json&) {
    (void)d;
    if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) {
      if (++depth > maxDepth) tooDeep = true;
    } else if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end) {
      --depth;
    }
    return !tooDeep;
  };
  try {
    out = Json::parse(text.data(), text.data() + text.size(), callback, true, false);
  } catch (const Json::exception& e) {
    Log::Error("{0}: not valid JSON: {1}", what, e.what());
    return false;
  }
  if (tooDeep) {
    Log::Error("{0}: nested deeper than {1} levels", what, maxDepth);
    return false;
  }
  return true;
}

std::shared_ptr<Template> ResourceTraits<Template>::Load(const std::filesystem::path& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("Template \"{0}\": cannot read {1}", name, file.string());
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto result = std::make_shared<Template>();
  result->name = name;
  if (!ParseJsonText(text.str(), file.string(), result->data)) return nullptr;
  if (!result->data.is_object()) {
    Log::Error("{0}: a template must be one object", file.string());
    return nullptr;
  }
  return result;
}

}  // namespace Platform
