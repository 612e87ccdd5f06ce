#pragma once
// Method-name messages, delivered through the type registry to every
// component of an active object that has a method of that name, in
// component order (disabled components included).
#include <string_view>

#include "Platform/Core/Component.h"
#include "Platform/Reflection/Argument.h"

namespace Platform {

class GameObject;
class Object;

class Messages {
 public:
  // True when at least one component received it.
  static bool Send(GameObject& target, std::string_view method, const Argument& arg, SendMessageOptions options);
  static bool SendUpwards(GameObject& target, std::string_view method, const Argument& arg, SendMessageOptions options);
  static bool Broadcast(GameObject& target, std::string_view method, const Argument& arg, SendMessageOptions options);
  // Calls a method of one object (a component or a game object).
  static bool Call(Object& target, std::string_view method, const Argument& arg);
  // Whether any registered type has a method of that name (a name no type
  // has is a mistake of the caller, reported even when no receiver is
  // required).
  static bool IsKnownMethod(std::string_view method);
};

}  // namespace Platform
