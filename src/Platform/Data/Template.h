#pragma once
// A template file (<name>.prefab.json under content/Resources): the data of
// one object subtree, instantiated with Instantiate().
#include <memory>
#include <string>

#include "Platform/Reflection/Json.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

// NOLINTNEXTLINE(bugprone-exception-escape): the JSON library's moves are noexcept; the check cannot see it.
struct Template {
  std::string name;  // the resource name
  Json data;         // the root object
};

template <>
struct ResourceTraits<Template> {
  static constexpr std::array<const char*, 1> extensions{".prefab.json"};
  static std::shared_ptr<Template> Load(const std::filesystem::path& file, const std::string& name);
};

// Parses JSON text with a nesting limit; on failure logs an error naming
// `what` and returns false.
bool ParseJsonText(const std::string& text, const std::string& what, Json& out, int maxDepth = 256);

}  // namespace Platform
