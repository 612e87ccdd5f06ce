#pragma once
// The save record reads and writes its text through the engine's JSON text
// functions (a depth limit, no NUL bytes, invalid UTF-8 replaced).
#include "Platform/Reflection/JsonText.h"

namespace Persistence {
using JsonText = Platform::JsonText;
}
