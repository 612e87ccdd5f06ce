/*
 * Feeds controller JSON to the parser and loads one controller by name from a content folder. Two
 * kinds of bad input are told apart: a faulty part costs one error line and is left out while the
 * rest stays usable, but text that cannot be parsed or has no states gives no controller. The last
 * test takes a good file the whole way, from disk through an asset reference into an animator that
 * changes state on a trigger.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/Resources.h"
#include "Support/TempDir.h"

namespace {

using namespace Platform;

TEST(AnimatorControllerParse, BrokenPartsAreReportedWithTheirPlaceAndLeftOut) {
  struct Case {
    const char* json;
    const char* message;  // expected in the error line
  };
  // Each entry puts one fault into an otherwise usable controller. The message starts with the
  // place as a path into the JSON: an event at 2 s in a clip of 1 s is reported under
  // clips.c.events.
  const Case cases[] = {
      {R"({"states": [{"name": "A"}], "layers": []})", "the file: unknown key \"layers\""},
      {R"({"states": [{"name": "A", "clip": "missing"}]})", "states[0].clip: no clip \"missing\""},
      {R"({"states": [{"name": "A", "speed": -1}]})", "states[0].speed: a speed cannot be negative"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "trigger": "T"}]})",
       "transitions[0].to: no state \"C\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "transitions[0]: a transition needs a trigger"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A", "exitTime": true}]})",
       "transitions[0]: an exit-time transition needs a state"},
      {R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"property": "Graphic.glow", "path": "P",
        "keys": [[0, 1]]}]}}})",
       "clips.c.curves[0]: unknown property \"Graphic.glow\" (path \"P\")"},
      {R"({"states": [{"name": "A"}], "clips": {"c": {"curves": [{"property": "Graphic.color",
        "keys": [[0, "red"]]}]}}})",
       "clips.c.curves[0].keys[0].value"},
      {R"({"states": [{"name": "A"}], "clips": {"c": {"duration": 1, "events": [{"time": 2, "function": "F"}]}}})",
       "clips.c.events: event F at 2 s lies after the clip's end"},
      {R"({"states": [{"name": "A"}], "parameters": [{"name": "Speed", "type": "float"}]})",
       "parameters[0]: only trigger parameters"},
  };
  for (const Case& c : cases) {
    // A new capture per case, so the count of one belongs to this case alone; a fault must not set
    // off follow-up errors.
    LogCapture log;
    auto controller = AnimatorController::Parse(c.json, "Animators/Case");
    EXPECT_TRUE(controller) << c.json;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.json << "\n" << log.Dump();
    EXPECT_TRUE(log.Contains(std::string("Animator controller \"Animators/Case\": ") + c.message)) << log.Dump();
  }
}

TEST(AnimatorControllerParse, UnusableTextGivesNoController) {
  // A number too large for a double, a NUL byte and a hostile depth are
  // refused like any other broken text, never thrown out of the parser.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Appending the char to a std::string keeps the NUL within its length. Without it the text is a
  // valid controller, so the NUL alone is the reason to refuse it.
  const std::string nul = std::string(R"({"states": [{"name": "A"}]})") + '\0';
  // An empty state list is sound JSON but is refused too, as is a top level that is not an object.
  for (const std::string& json : {std::string("{\"states\": ["), std::string("[]"), std::string("{\"states\": []}"),
                                  std::string(R"({"states": [{"name": "A", "speed": 1e400}]})"), nul, deep}) {
    LogCapture log;
    // The output is cut short because the deep case alone is 200,000 characters long.
    EXPECT_FALSE(AnimatorController::Parse(json, "Animators/Bad")) << json.substr(0, 80);
    EXPECT_TRUE(log.Contains("Animator controller \"Animators/Bad\"", LogLevel::Error)) << log.Dump().substr(0, 400);
  }
}

class AnimatorControllerResource : public AnimatorFixture {};

TEST_F(AnimatorControllerResource, LoadsByNameFromTheAnimatorsFolder) {
  TestSupport::ContentDir content("animators");
  content.WriteResource(
      "Animators/Door.animator.json",
      R"({"parameters": ["Open"], "defaultState": "Shut", "states": [{"name": "Shut"}, {"name": "Open"}],
            "transitions": [{"from": "Shut", "trigger": "Open", "to": "Open"}]})");
  Resources::Get().SetContentRoot(content.Root());
  auto* go = GameObject::Create("Door");
  auto* animator = go->AddComponent<Animator>();
  // The name is the path under the resource folder without the .animator.json ending.
  animator->SetController(AssetRef<AnimatorController>("Animators/Door"));
  EXPECT_TRUE(animator->IsInState("Shut"));
  animator->SetTrigger("Open");
  // One frame is enough for the trigger to be taken and the new state to be current. The trigger
  // and the state share the name Open but are separate things.
  engine.Step(kFrame);
  EXPECT_TRUE(animator->IsInState("Open"));
}

}  // namespace
