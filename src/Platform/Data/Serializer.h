#pragma once
// Writes a live subtree back in the data-file format. References inside the
// subtree are written as relative paths, others as absolute ones.
#include "Platform/Reflection/Json.h"

namespace Platform {

class GameObject;
class Scene;

class Serializer {
 public:
  static Json WriteObject(const GameObject& root);
  static Json WriteScene(const Scene& scene);
  // Pretty text with two-space indentation and a final newline.
  static std::string ToText(const Json& data);
};

}  // namespace Platform
