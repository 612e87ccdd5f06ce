/*
 * Reads a template file into memory as parsed JSON, without building any objects. Load passes the
 * file's text through ParseJsonText and accepts the result when its root is an object. Each
 * failure is logged and gives a null pointer, so a caller never receives a half-filled template.
 */
#include "Platform/Data/Template.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/Log.h"
#include "Platform/Reflection/JsonText.h"

namespace Platform {

// On failure out is left untouched, because the parsed value is moved into it last.
bool ParseJsonText(const std::string& text, const std::string& what, Json& out, int maxDepth) {
  std::string error;
  auto parsed = JsonText::Parse(text, error, maxDepth);
  if (!parsed) {
    Log::Error("{0}: not valid JSON: {1}", what, error);
    return false;
  }
  out = std::move(*parsed);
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
