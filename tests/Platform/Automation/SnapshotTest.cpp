/*
 * Checks the JSON that Snapshot::Take builds from the built-in fields and from those added by
 * name. Take is given no engine, so each test first makes the one to be described and lets it run
 * if frame counts matter. RegisterField adds a field that outlives engines, AddField one that goes
 * with the current engine, and both kinds are functions called when a snapshot is taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace {

using Platform::Engine;
using Platform::Json;
using Platform::Snapshot;

// Gives the names in the order the object iterates them, which the order checks below depend on.
std::vector<std::string> Keys(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(Snapshot, BuiltinsDescribeFramesTimeAndScenes) {
  Engine engine;
  engine.Scenes().CreateScene("A");
  engine.Scenes().CreateScene("B");
  engine.WallClock().Set(*Platform::Clock::ParseIso("2026-12-22T10:00:00"));
  engine.Run(3);
  Json snap = Snapshot::Take();
  // The built-ins come first; modules add their fields after them.
  std::vector<std::string> keys = Keys(snap);
  // Must stop the test here, because the resize would otherwise pad a shorter list with empty
  // names.
  ASSERT_GE(keys.size(), 5u);
  keys.resize(5);
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "time", "clock", "scenes", "activeScene"}));
  EXPECT_EQ(snap["frame"], 3);
  EXPECT_NEAR(snap["time"].get<double>(), 3.0 / 60, 1e-6);
  EXPECT_EQ(snap["clock"], "2026-12-22T10:00:00");
  EXPECT_EQ(snap["scenes"], Json::parse(R"(["A", "B"])"));
  EXPECT_EQ(snap["activeScene"], "A");
}

// Asking for the active scene must not create one as a side effect, so the scenes are counted
// after the snapshot.
TEST(Snapshot, NoSceneReadsAsNullAndMakesNone) {
  Engine engine;
  Json snap = Snapshot::Take();
  EXPECT_EQ(snap["scenes"], Json::array());
  EXPECT_TRUE(snap["activeScene"].is_null());
  EXPECT_EQ(engine.Scenes().sceneCount(), 0);
}

TEST(Snapshot, RunFieldsGoWithTheEngineProcessFieldsStay) {
  // Registered before either engine exists. It looks up the current engine on each call, so it
  // gives 2 for the first and 0 for the second, which has not run.
  Snapshot::RegisterField("testProcessField", [] { return Json(Platform::Engine::Current().TimeData().frameCount); });
  {
    Engine first;
    Snapshot::AddField("testRunField", [] { return Json("first"); });
    // Adding a name again replaces the earlier function.
    Snapshot::AddField("testRunField", [] { return Json("replaced"); });
    first.Run(2);
    Json snap = Snapshot::Take();
    EXPECT_EQ(snap["testProcessField"], 2);
    EXPECT_EQ(snap["testRunField"], "replaced");
    auto keys = Keys(snap);
    // Built-ins, then fields of every run, then this run's.
    EXPECT_LT(std::find(keys.begin(), keys.end(), "activeScene"),
              std::find(keys.begin(), keys.end(), "testProcessField"));
    EXPECT_LT(std::find(keys.begin(), keys.end(), "testProcessField"),
              std::find(keys.begin(), keys.end(), "testRunField"));
  }
  Engine second;
  Json snap = Snapshot::Take();
  EXPECT_FALSE(snap.contains("testRunField"));
  EXPECT_EQ(snap["testProcessField"], 0);
}

// An exception from one field stays with that field: its value becomes null, the log gets its name
// and the exception's text, and fields added later are still computed.
TEST(Snapshot, FailingFieldIsNullAndNamed) {
  Engine engine;
  Snapshot::AddField("broken", []() -> Json { throw std::runtime_error("no dialog"); });
  Snapshot::AddField("after", [] { return Json(true); });
  Platform::LogCapture log;
  Json snap = Snapshot::Take();
  EXPECT_TRUE(snap["broken"].is_null());
  EXPECT_EQ(snap["after"], true);
  EXPECT_TRUE(log.Contains("Snapshot field \"broken\" failed: no dialog", Platform::LogLevel::Error));
}

// A caller that names its fields gets the built-ins and those, and the
// others are never computed (some walk every object).
TEST(Snapshot, FieldsNotAskedForAreNotComputed) {
  Engine engine;
  int wantedCalls = 0, otherCalls = 0;
  Snapshot::AddField("wanted", [&] { return Json(++wantedCalls); });
  Snapshot::AddField("other", [&] { return Json(++otherCalls); });
  // A requested name that no field has is left out of the result, not set to null.
  Json snap = Snapshot::Take({"wanted", "missing"});
  EXPECT_EQ(Keys(snap), (std::vector<std::string>{"frame", "time", "clock", "scenes", "activeScene", "wanted"}));
  EXPECT_EQ(wantedCalls, 1);
  EXPECT_EQ(otherCalls, 0);
}

}  // namespace
