/*
 * Registers the two test behaviours and the counter methods that widget callbacks call by name.
 */
#include "Platform/UI/UITestSupport.h"

namespace UITests {

REGISTER_TYPE(UIPointerRecorder) {}
REGISTER_TYPE(UIClickCounter) {
  type.Method("Count", &UIClickCounter::Count)
      .Method("TakeValue", &UIClickCounter::TakeValue)
      .Method("TakeText", &UIClickCounter::TakeText);
}

}  // namespace UITests
