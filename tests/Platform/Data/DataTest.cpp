/*
 * Covers the path from JSON text to live objects and back: DataLoader builds detached object
 * trees, Instantiate makes copies from templates or existing objects, and Serializer writes trees
 * out again. The Sample component carries fields of many kinds, so one scene text exercises
 * conversion, references and events together. Built roots belong to the caller and stay asleep
 * until they are attached to a scene. The last two tests check which resource and scene names
 * Resources and DataLoader accept. Resources is reached through a shared accessor, so each test
 * that reads files sets its own content root first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Serializer.h"
#include "Platform/Data/Template.h"
#include "Platform/Messages/EventList.h"
#include "Platform/Resources/Resources.h"
#include "Support/Files.h"
#include "Support/TempDir.h"

using namespace Platform;

namespace {

enum class Mood { Calm, Angry };

// A plain record that appears as a list element inside a component. Describe ties each JSON key to
// a member, so a new member needs an entry there to be loaded.
struct Option {
  std::string textID;
  int cost = 0;
  Ref<GameObject> action;
  static void Describe(RecordBuilder<Option>& r) {
    r.Field("textID", &Option::textID).Field("cost", &Option::cost).Field("action", &Option::action);
  }
};

}  // namespace

// Scene texts spell the value by name, so "Angry" becomes Mood::Angry.
REFLECT_ENUM(Mood, {"Calm", 0}, {"Angry", 1})

namespace {

// Test component whose registered fields range from plain numbers to lists, records, references
// and an event list.
class Sample : public Behaviour {
  PLATFORM_OBJECT(Sample, Behaviour)

 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string text;
  Vector2 offset;
  Color tint;
  Mood mood = Mood::Calm;
  std::vector<int> numbers;
  std::vector<Option> options;
  Ref<GameObject> other;
  Ref<Sample> peer;
  std::vector<Ref<Transform>> points;
  EventList onDone;
  // Not registered as a field; it counts how often the event list has called Ping.
  int pings = 0;
  void Ping() { ++pings; }
};

// The strings are the keys used in the JSON, and a key that is not listed here is reported as an
// unknown field. Registering Ping as a method lets an event entry call it by name.
REGISTER_TYPE(Sample) {
  type.Field("flag", &Sample::flag)
      .Field("count", &Sample::count)
      .Field("speed", &Sample::speed)
      .Field("text", &Sample::text)
      .Field("offset", &Sample::offset)
      .Field("tint", &Sample::tint)
      .Field("mood", &Sample::mood)
      .Field("numbers", &Sample::numbers)
      .Field("options", &Sample::options)
      .Field("other", &Sample::other)
      .Field("peer", &Sample::peer)
      .Field("points", &Sample::points)
      .Field("onDone", &Sample::onDone)
      .Method("Ping", &Sample::Ping);
}

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "Resources" / "Windows");
    std::filesystem::create_directories(dir / "Scenes");
    Resources::Get().SetContentRoot(dir);
    engine.Scenes().CreateScene("Test");
  }
  void Write(const std::string& relative, const std::string& text) { TestSupport::WriteFile(dir / relative, text); }
  // Builds from text without attaching anything. The objects live only as long as the returned
  // vector, so callers keep it while they use raw pointers into it.
  std::vector<std::unique_ptr<GameObject>> Scene(const std::string& text, LoadReport* report = nullptr) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // The file name is only a label for error messages; the text comes from memory.
    DataLoader::BuildScene(Json::parse(text), "Test.scene.json", roots, report);
    return roots;
  }
  Engine engine;
  TestSupport::TempDir scratch{"data"};
  // Bound to the path inside scratch, so it must stay declared after it: members are initialised
  // in declaration order.
  const std::filesystem::path& dir = scratch.Path();
};

// Shows the ways to write a reference: "/B" starts at the roots of the file, "Choice0" is a child
// of the object itself, and ".:Sample" names a component on the same object. A refers to B, which
// comes later in the text, so references can be resolved only when all the objects exist.
const char* kScene = R"({
  "name": "Test",
  "children": [
    { "name": "A",
      "components": [
        { "type": "Transform", "localPosition": [1, 2], "localScale": [2, 2, 1] },
        { "type": "Sample", "flag": true, "count": 3, "speed": 1.5, "text": "привет", "offset": {"x": 4, "y": 5},
          "tint": "#FF000080", "mood": "Angry", "numbers": [1, 2, 3],
          "options": [ { "textID": "CH1_1", "cost": 10, "action": "Choice0" } ],
          "other": "/B", "peer": "/B/Inner:Sample", "points": ["Choice0", "/B/Inner"],
          "onDone": [ { "target": "/B/Inner:Sample", "method": "Ping" } ] }
      ],
      "children": [ { "name": "Choice0", "active": false } ] },
    { "name": "B", "children": [ { "name": "Inner", "components": [ { "type": "Sample", "peer": ".:Sample" } ] } ] }
  ]
})";

TEST_F(DataTest, LoadsEveryFieldKindAndResolvesReferencesAcrossTheFile) {
  LogCapture log;
  LoadReport report;
  auto roots = Scene(kScene, &report);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(report.errors, 0) << log.Dump();
  GameObject* a = roots[0].get();
  auto* s = a->GetComponent<Sample>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->flag);
  EXPECT_EQ(s->count, 3);
  EXPECT_FLOAT_EQ(s->speed, 1.5f);
  EXPECT_EQ(s->text, "привет");
  EXPECT_EQ(s->offset, (Vector2{4, 5}));
  // The last pair of the colour is alpha: hexadecimal 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(s->mood, Mood::Angry);
  EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(s->options.size(), 1u);
  EXPECT_EQ(s->options[0].cost, 10);
  EXPECT_EQ(s->options[0].action.get(), a->GetChild(0));
  EXPECT_EQ(s->other.get(), roots[1].get());
  GameObject* inner = roots[1]->GetChild(0);
  EXPECT_EQ(s->peer.get(), inner->GetComponent<Sample>());
  ASSERT_EQ(s->points.size(), 2u);
  // The path names an object, but the field asks for a Transform, so the object's transform is
  // stored.
  EXPECT_EQ(s->points[1].get(), inner->transform());
  // Two numbers are enough for a position; z stays 0.
  EXPECT_EQ(a->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_FALSE(a->GetChild(0)->activeSelf());
  EXPECT_EQ(inner->GetComponent<Sample>()->peer.get(), inner->GetComponent<Sample>());
}

TEST_F(DataTest, NothingAwakesBeforeTheWholeFileIsBuiltAndAttached) {
  auto roots = Scene(kScene);
  EXPECT_FALSE(roots[0]->activeInHierarchy());
  auto* s = roots[0]->GetComponent<Sample>();
  // The roots are still detached, yet the call reaches Ping on Inner: targets are bound by the
  // build, not by waking up.
  s->onDone.Invoke();
  EXPECT_EQ(roots[1]->GetChild(0)->GetComponent<Sample>()->pings, 1);
}

// Each fault is reported with its place and then stepped over, so good fields beside a bad one are
// still set.
TEST_F(DataTest, ErrorsNameFileObjectPathAndFieldAndLoadingGoesOn) {
  LogCapture log;
  LoadReport report;
  auto roots = Scene(R"({ "children": [
    { "name": "Root", "children": [ { "name": "Child", "components": [
        { "type": "NoSuchType" },
        { "type": "Sample", "count": "three", "colour": 1, "speed": 2, "other": "../Missing" },
        { "type": "GameObject" } ] } ] } ] })",
                     &report);
  ASSERT_EQ(roots.size(), 1u);
  // The five are the unknown type, the text given for count, the unknown key colour, the reference
  // that leads nowhere, and GameObject used as a component.
  EXPECT_EQ(report.errors, 5) << log.Dump();
  EXPECT_TRUE(log.Contains("Test.scene.json at /Root/Child, component NoSuchType: unknown type NoSuchType"));
  EXPECT_TRUE(log.Contains("/Root/Child, component Sample, field \"count\": expected a whole number, got a string"));
  EXPECT_TRUE(log.Contains("field \"colour\": unknown field of Sample"));
  EXPECT_TRUE(log.Contains("field \"other\": reference \"../Missing\" names no object"));
  EXPECT_TRUE(log.Contains("GameObject cannot be created"));
  auto* s = roots[0]->GetChild(0)->GetComponent<Sample>();
  ASSERT_NE(s, nullptr) << "the rest of the component still loads";
  EXPECT_FLOAT_EQ(s->speed, 2);
}

// Numbers a field cannot hold are errors, not infinities or wrapped values:
// an infinite size would poison every layout and could not be written back.
TEST_F(DataTest, NumbersOutOfTheFieldsRangeAreRefusedAndTheFieldKeepsItsValue) {
  struct Case {
    const char* field;
    const char* value;
  };
  // The largest float is about 3.4e38 and an int holds -2147483648 to 2147483647.
  // 18446744073709551615 has all 64 bits set and would turn into -1 if it were simply cut down. In
  // the list, the second element is the one that does not fit.
  const Case cases[] = {
      {"speed", "1e39"},        {"speed", "-3.5e38"},
      {"offset", "[1e39, 2]"},  {"offset", "{\"x\": 1e300}"},
      {"count", "3e9"},         {"count", "18446744073709551615"},
      {"count", "-2147483649"}, {"numbers", "[1, 1e10]"},
  };
  for (const Case& c : cases) {
    // Adds the case to each failure message, since all cases share the same checks.
    SCOPED_TRACE(std::string(c.field) + ": " + c.value);
    LogCapture log;
    auto roots = Scene(std::string(R"({ "children": [ { "name": "Root", "components": [ { "type": "Sample", ")") +
                       c.field + "\": " + c.value + " } ] } ] }");
    ASSERT_EQ(roots.size(), 1u);
    auto* sample = roots[0]->GetComponent<Sample>();
    ASSERT_NE(sample, nullptr);
    // Sample starts with zeros, so a zero here means the refused number was not stored. Fields
    // that the case does not mention pass trivially.
    EXPECT_EQ(sample->speed, 0);
    EXPECT_EQ(sample->offset.x, 0);
    EXPECT_EQ(sample->count, 0);
    EXPECT_TRUE(log.Contains(std::string("field \"") + c.field + "\"", LogLevel::Error)) << log.Dump();
    EXPECT_TRUE(log.Contains("out of range", LogLevel::Error)) << log.Dump();
  }
}

// Invalid JSON and a missing file both make LoadSceneFile return false; for the first the log must
// also name the file.
TEST_F(DataTest, SceneFilesThatAreNotJsonAreRefused) {
  Write("Scenes/Broken.scene.json", "{ \"children\": [ ");
  std::vector<std::unique_ptr<GameObject>> roots;
  LogCapture log;
  EXPECT_FALSE(DataLoader::LoadSceneFile(dir / "Scenes/Broken.scene.json", roots));
  EXPECT_TRUE(log.Contains("Broken.scene.json: not valid JSON", LogLevel::Error));
  EXPECT_FALSE(DataLoader::LoadSceneFile(dir / "Scenes/Absent.scene.json", roots));
}

// A template name is a path below Resources without its ending: "Windows/Inform" is read from
// Resources/Windows/Inform.prefab.json.
TEST_F(DataTest, TemplatesInstantiateAndNestWithOverrides) {
  Write("Resources/Windows/Inform.prefab.json", R"({ "name": "Inform", "components": [
      { "type": "Sample", "count": 1, "peer": "Body:Sample" } ],
      "children": [ { "name": "Body", "components": [ { "type": "Sample", "text": "body" } ] } ] })");
  GameObject* a = Instantiate("Windows/Inform");
  GameObject* b = Instantiate("Windows/Inform");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  // Each instance refers to its own Body; a reference resolved once for the template would tie
  // both to the same child.
  EXPECT_EQ(a->GetComponent<Sample>()->peer.get(), a->GetChild(0)->GetComponent<Sample>());
  EXPECT_EQ(b->GetComponent<Sample>()->peer.get(), b->GetChild(0)->GetComponent<Sample>());

  // The scene's entry is laid over the template: the name is replaced, count goes from 1 to 5, and
  // Extra is added beside Body, which makes two children.
  auto roots = Scene(R"({ "children": [ { "name": "Popup", "template": "Windows/Inform",
      "components": [ { "type": "Sample", "count": 5 } ], "children": [ { "name": "Extra" } ] } ] })");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->name(), "Popup");
  EXPECT_EQ(roots[0]->GetComponents<Sample>().size(), 1u) << "an entry of the same type patches the template's";
  EXPECT_EQ(roots[0]->GetComponent<Sample>()->count, 5);
  EXPECT_EQ(roots[0]->childCount(), 2u);

  LogCapture log;
  // The template contains itself, so only a limit on nesting ends the build. The call still
  // returns an object, and the log tells that the limit was reached.
  Write("Resources/Windows/Loop.prefab.json", R"({ "name": "Loop", "children": [ { "template": "Windows/Loop" } ] })");
  EXPECT_NE(Instantiate("Windows/Loop"), nullptr);
  EXPECT_TRUE(log.Contains("nested deeper", LogLevel::Error));
}

// References within the copied tree must point into the copy, while references to objects outside
// still name the originals.
TEST_F(DataTest, CloneRemapsInsideReferencesAndKeepsOutsideOnes) {
  auto roots = Scene(kScene);
  GameObject* a = roots[0].get();
  GameObject* b = roots[1].get();
  // Moving empties the entry in roots, which is why a and b were taken as raw pointers before.
  GameObject::AttachToScene(std::move(roots[0]), *engine.Scenes().GetActiveScene());
  GameObject::AttachToScene(std::move(roots[1]), *engine.Scenes().GetActiveScene());
  GameObject* copy = Instantiate(*a);
  auto* s = copy->GetComponent<Sample>();
  EXPECT_EQ(s->options[0].action.get(), copy->GetChild(0)) << "inside: remapped";
  EXPECT_EQ(s->points[0].get(), copy->GetChild(0)->transform());
  EXPECT_EQ(s->other.get(), b) << "outside: kept";
  EXPECT_EQ(s->text, "привет");
  EXPECT_EQ(copy->transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_FALSE(copy->GetChild(0)->activeSelf());

  Sample* inner = b->GetChild(0)->GetComponent<Sample>();
  // Copying a component copies its whole object and returns the matching component of the copy,
  // here placed under a.
  Sample* innerCopy = Instantiate(*inner, a->transform());
  ASSERT_NE(innerCopy, nullptr);
  EXPECT_NE(innerCopy, inner);
  EXPECT_EQ(innerCopy->gameObject()->parent(), a);
}

TEST_F(DataTest, SerialiserRoundTripsSubtreesAndScenes) {
  auto roots = Scene(kScene);
  // A subtree: inside references come back relative, and resolve again.
  GameObject* b = roots[1].get();
  // B is written on its own, so its references have to make sense without the rest of the scene.
  Json first = Serializer::WriteObject(*b);
  EXPECT_EQ(first["children"][0]["components"][0]["peer"], ".:Sample");
  auto again = DataLoader::BuildObject(first, "again");
  ASSERT_NE(again, nullptr);
  // Comparing the written JSON covers the whole subtree without listing its fields.
  EXPECT_EQ(Serializer::WriteObject(*again), first);

  // A whole scene: references between roots are written as absolute paths.
  Platform::Scene* scene = engine.Scenes().CreateScene("RoundTrip");
  for (auto& r : roots) GameObject::AttachToScene(std::move(r), *scene);
  Json written = Serializer::WriteScene(*scene);
  // The Sample is entry 1 because A's changed transform is written before it. Inner above has an
  // unchanged transform, so there the Sample is entry 0.
  EXPECT_EQ(written["children"][0]["components"][1]["options"][0]["action"], "/A/Choice0");
  LogCapture log;
  LoadReport report;
  std::vector<std::unique_ptr<GameObject>> rebuilt;
  DataLoader::BuildScene(written, "written", rebuilt, &report);
  EXPECT_EQ(report.errors, 0) << log.Dump();
  auto* s = rebuilt[0]->GetComponent<Sample>();
  EXPECT_EQ(s->options[0].action.get(), rebuilt[0]->GetChild(0));
  EXPECT_EQ(s->peer.get(), rebuilt[1]->GetChild(0)->GetComponent<Sample>());
  Platform::Scene* second = engine.Scenes().CreateScene("Second");
  for (auto& r : rebuilt) GameObject::AttachToScene(std::move(r), *second);
  Json rewritten = Serializer::WriteScene(*second);
  // The scenes have different names, "RoundTrip" and "Second", so the name is made equal before
  // the rest is compared.
  rewritten["name"] = written["name"];
  EXPECT_EQ(rewritten, written);
}

TEST_F(DataTest, RectTransformFieldsLoadAndLayOutInTheParentRect) {
  auto roots = Scene(R"({ "children": [ { "name": "Canvas", "components": [
      { "type": "RectTransform", "sizeDelta": [1080, 1920], "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0] } ],
      "children": [ { "name": "Bar", "components": [ { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
        "pivot": [0.5, 1], "sizeDelta": [0, 200], "anchoredPosition": [0, -10] } ] } ] } ] })");
  // A RectTransform entry takes the place of the plain transform, so transform() must return that
  // type.
  auto* bar = dynamic_cast<RectTransform*>(roots[0]->GetChild(0)->transform());
  ASSERT_NE(bar, nullptr);
  // The anchors span the parent's full width at its top edge, so the width is 1080 + 0 and the
  // height 0 + 200. The pivot is on the bar's top edge, 10 below the parent's: 1920 - 10 = 1910.
  // Sideways the pivot sits at 540, half the width, so the left edge is at 0.
  Rect r = bar->WorldRect();
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.y + r.height, 1910);
  EXPECT_FLOAT_EQ(r.height, 200);
}

TEST(ResourcesTest, RefusesUnsafeNamesAndCachesLoads) {
  Engine engine;
  TestSupport::ContentDir content("resources");
  content.WriteResource("Text/Hello.txt", "hi");
  // Lies above the Resources folder, exactly where "../secret" would lead, so that name fails by
  // being refused and not because the file is absent.
  TestSupport::WriteFile(content.Root() / "secret.txt", "no");
  Resources::Get().SetContentRoot(content.Root());
  // Covers an absolute path, steps upwards at the start and in the middle, a backslash and an
  // empty name.
  for (const char* bad : {"/etc/passwd", "../secret", "Text/../../secret", "Text\\Hello", ""}) {
    LogCapture log;
    EXPECT_EQ(Resources::Get().Load<TextAsset>(bad), nullptr) << bad;
    EXPECT_TRUE(log.Contains("refused", LogLevel::Error)) << bad;
  }
  auto first = Resources::Get().Load<TextAsset>("Text/Hello");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "hi");
  // Compares the handles, not the texts: the second load must return the same cached asset.
  EXPECT_EQ(Resources::Get().Load<TextAsset>("Text/Hello"), first);
  LogCapture log;
  // TryLoad is for files that may be absent and stays silent, while Load logs an error for the
  // same name.
  EXPECT_EQ(Resources::Get().TryLoad<TextAsset>("Text/Absent"), nullptr);
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(Resources::Get().Load<TextAsset>("Text/Absent"), nullptr);
  EXPECT_TRUE(log.Contains("not found", LogLevel::Error));
}

// Links inside the content folder may point within it, never out of it:
// not for resources, not for scenes, not by a linked folder.
TEST(ResourcesTest, LinksLeadingOutOfTheContentFolderAreRefused) {
  namespace fs = std::filesystem;
  Engine engine;
  // The process id keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("res-links-" + std::to_string(::getpid()));
  const fs::path content = dir / "content";
  fs::create_directories(content / "Resources" / "Text");
  fs::create_directories(content / "Scenes");
  fs::create_directories(dir / "outside");
  std::ofstream(dir / "outside" / "secret.txt") << "private";
  std::ofstream(dir / "outside" / "Stolen.scene.json") << R"({ "name": "Stolen", "children": [ { "name": "X" } ] })";
  std::ofstream(content / "Resources" / "Text" / "Real.txt") << "inside";
  fs::create_symlink(dir / "outside" / "secret.txt", content / "Resources" / "Text" / "Secret.txt");
  // Here the name "Linked/secret" holds no upward step at all; only following the folder link
  // shows that the file is outside.
  fs::create_directory_symlink(dir / "outside", content / "Resources" / "Linked");
  // The counterpart that must work: the link's target is within the content folder.
  fs::create_symlink(content / "Resources" / "Text" / "Real.txt", content / "Resources" / "Text" / "Alias.txt");
  fs::create_symlink(dir / "outside" / "Stolen.scene.json", content / "Scenes" / "Stolen.scene.json");
  Resources::Get().SetContentRoot(content);

  for (const char* name : {"Text/Secret", "Linked/secret"}) {
    LogCapture log;
    EXPECT_EQ(Resources::Get().Load<TextAsset>(name), nullptr) << name;
    // The message names the folder with its links resolved, and the temporary folder may itself be
    // reached through a link, so the expected text is resolved as well.
    EXPECT_TRUE(log.Contains("outside " + fs::weakly_canonical(content).string(), LogLevel::Error)) << log.Dump();
  }
  auto alias = Resources::Get().Load<TextAsset>("Text/Alias");
  ASSERT_NE(alias, nullptr) << "a link that stays inside is followed";
  EXPECT_EQ(alias->text, "inside");

  LogCapture log;
  std::string why;
  // The catalog answers whether a scene can be loaded and gives the reason through why, whereas
  // the builder below does the loading.
  EXPECT_FALSE(DataLoader::SceneCatalog()("Stolen", &why));
  EXPECT_NE(why.find("outside"), std::string::npos) << why;
  std::vector<std::unique_ptr<GameObject>> roots;
  EXPECT_FALSE(DataLoader::SceneBuilder()("Stolen", roots));
  // A refused scene must leave nothing behind in the caller's list.
  EXPECT_TRUE(roots.empty());
  EXPECT_TRUE(log.Contains("Scene name \"Stolen\" refused", LogLevel::Error)) << log.Dump();
  // A scene that simply does not exist gets a different reason from one that is refused.
  EXPECT_FALSE(DataLoader::SceneCatalog()("Nowhere", &why));
  EXPECT_NE(why.find("there is no"), std::string::npos) << why;
  // Deletes the links themselves and does not follow them.
  fs::remove_all(dir);
}

}  // namespace
