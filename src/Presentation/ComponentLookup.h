#pragma once
// Finds components by registered type name. The bottom bar and the debug
// controls reach panels (chat, diary, options, debug window) whose classes
// may not be part of every build yet; going through the type registry keeps
// those buttons working, and reporting, whatever is missing.
#include <string_view>

#include "Platform/Core/Component.h"

namespace Presentation {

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

}  // namespace Presentation
