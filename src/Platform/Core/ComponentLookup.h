#pragma once
// Finds components by registered type name, for code that reaches a
// component whose class it does not include (a panel of a later subsystem,
// a window of a layer above): going through the type registry keeps the
// caller working, and reporting, whatever is missing from the build.
#include <string_view>

#include "Platform/Core/Component.h"

namespace Platform {

class ComponentLookup {
 public:
  // The first component, in the loaded scenes, whose type is `typeName` or
  // derives from it; inactive objects count when asked. Null when no type
  // has that name or no object carries one.
  static Platform::Component* FindLoaded(std::string_view typeName, bool includeInactive = true);
  // The same below `root` (the root included).
  static Platform::Component* FindBelow(const Platform::GameObject& root, std::string_view typeName,
                                        bool includeInactive = true);
  // Whether the component's type is `typeName` or derives from it.
  static bool IsA(const Platform::Component& component, std::string_view typeName);
};

}  // namespace Platform
