/*
 * Runs an engine through FrameDriver and checks what ends a run: enough scaled game time, a frame
 * limit, game time that stands still, or a platform that asks to close. Each test builds the
 * engine and the backend first and hands both to the driver, then compares the driver's result
 * with the frame count the engine kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Backend/FrameDriver.h"
#include "Platform/Backend/HeadlessBackend.h"
#include "Platform/Time/Time.h"

namespace {

using Platform::Engine;
using Platform::FrameDriver;

// A platform that asks the game to close after some frames.
class ClosingBackend : public Platform::HeadlessBackend {
 public:
  explicit ClosingBackend(int openFrames) : left_(openFrames) {}
  // The count is tested before it drops, so 4 gives true four times and false on the fifth call;
  // RunFrames(10) therefore reports 4.
  bool PumpEvents() override { return left_-- > 0; }

 private:
  int left_;
};

TEST(FrameDriver, WaitRunsWholeFramesOfScaledTime) {
  Engine engine;
  Platform::HeadlessBackend backend;
  FrameDriver driver(engine, backend);
  EXPECT_EQ(driver.RunFor(1.0), FrameDriver::WaitResult::Done);
  EXPECT_EQ(engine.TimeData().frameCount, 60);
  // At double speed each frame adds 2/60 s of scaled time, so one second takes 30 frames and the
  // total goes from 60 to 90.
  Platform::Time::SetTimeScale(2);
  EXPECT_EQ(driver.RunFor(1.0), FrameDriver::WaitResult::Done);
  EXPECT_EQ(engine.TimeData().frameCount, 90);
  EXPECT_EQ(driver.RunFor(0), FrameDriver::WaitResult::Done);
  EXPECT_EQ(engine.TimeData().frameCount, 90);
}

TEST(FrameDriver, WaitGivesUpWhenGameTimeStandsStill) {
  Engine engine;
  Platform::HeadlessBackend backend;
  FrameDriver driver(engine, backend);
  Platform::Time::SetTimeScale(0);
  // With a scale of 0 no wait could ever be met; the driver stops after kStallFrames frames
  // instead of looping on.
  EXPECT_EQ(driver.RunFor(1.0), FrameDriver::WaitResult::Stalled);
  EXPECT_EQ(engine.TimeData().frameCount, FrameDriver::kStallFrames);
}

TEST(FrameDriver, PlatformCloseQuitsTheGameAndEndsTheRun) {
  Engine engine;
  ClosingBackend backend(4);
  FrameDriver driver(engine, backend);
  EXPECT_EQ(driver.RunFrames(10), 4);
  EXPECT_TRUE(driver.Over());
  EXPECT_TRUE(engine.HasQuit());
  // Once the run is over, later calls return at once without running a frame.
  EXPECT_EQ(driver.RunFor(1.0), FrameDriver::WaitResult::Over);
  EXPECT_EQ(driver.RunUntilOver(std::nullopt), 0);
}

TEST(FrameDriver, RunUntilOverHonoursTheLimit) {
  Engine engine;
  Platform::HeadlessBackend backend;
  FrameDriver driver(engine, backend);
  EXPECT_EQ(driver.RunUntilOver(25), 25);
  EXPECT_FALSE(driver.Over());
}

// Where the frames run in place (everywhere but the browser), the callback
// comes once, after the last of them, whether the limit or a close ends them.
TEST(FrameDriver, AnimationFrameRunEndsWithOneCallAfterTheLastFrame) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's frames come after the test has returned";
#endif
  std::vector<int64_t> calls;
  {
    Engine engine;
    Platform::HeadlessBackend backend;
    FrameDriver driver(engine, backend);
    // Each call records the frame count at that moment, so a vector holding just 25 proves both
    // that there was one call and that it came after the last frame.
    driver.RunFromAnimationFrames(25, [&] { calls.push_back(engine.TimeData().frameCount); });
    EXPECT_EQ(calls, std::vector<int64_t>{25});
  }
  calls.clear();
  Engine engine;
  ClosingBackend backend(3);
  FrameDriver driver(engine, backend);
  driver.RunFromAnimationFrames(std::nullopt, [&] { calls.push_back(engine.TimeData().frameCount); });
  EXPECT_EQ(calls, std::vector<int64_t>{3});
  EXPECT_TRUE(driver.Over());
}

}  // namespace
