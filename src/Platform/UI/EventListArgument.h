#pragma once
// Calls a callback list with a value from the widget (a slider's value, an
// input field's text): entries authored without an argument get the value,
// entries with one keep theirs; then the list's code listeners run.
#include "Platform/Messages/EventList.h"
#include "Platform/Reflection/Argument.h"

namespace Platform {

void InvokeWithArgument(const EventList& list, const Argument& value);

}  // namespace Platform
