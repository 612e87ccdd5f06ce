/*
 * Registers the two test components and the message names ArrivalProbe answers to.
 */
#include "MotionTestSupport.h"

namespace MotionTest {
REGISTER_TYPE(ArrivalProbe) {
  type.Method("OnArrivedToTarget", &ArrivalProbe::OnArrivedToTarget).Method("OnFinish", &ArrivalProbe::OnFinish);
}
REGISTER_TYPE(FrameHook) {}
}  // namespace MotionTest
