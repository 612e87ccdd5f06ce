// Sorting of world sprites, the sorting-layer list, and the camera's view.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/SortingLayers.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Rendering/WorldRenderList.h"
#include "Platform/UI/Screen.h"

namespace {

using namespace Platform;

// The fixture gives each test one engine, a scene, a camera and a 200 by 100 pixel sprite. Tests
// place renderers with Add and read the resulting draw order back with Names. Screen state is
// static and outlives the engine, so it is reset on the way in and on the way out.
class WorldRenderListTest : public ::testing::Test {
 protected:
  WorldRenderListTest() {
    Screen::Reset();
    engine.Scenes().CreateScene("World");
    auto* go = GameObject::Create("Camera");
    camera = go->AddComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Sprites/box";
    sprite->width = 200;
    sprite->height = 100;
    box = AssetRef<Sprite>("Sprites/box", sprite);
  }
  ~WorldRenderListTest() override { Screen::Reset(); }

  // The position is local to the parent: the parent is set first, without keeping the world
  // position, and the local position is written after it.
  SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, Vector3 position = {},
                      GameObject* parent = nullptr) {
    auto* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(box);
    r->SetSortingLayerName(layer);
    r->SetSortingOrder(order);
    return r;
  }
  // Collects afresh on each call, so changes made between two calls show up, and so would a
  // warning that was repeated.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& item : WorldRenderList::Collect(camera)) names.push_back(item.renderer->gameObject()->name());
    return names;
  }

  Engine engine;
  Camera* camera = nullptr;
  AssetRef<Sprite> box;
};

TEST_F(WorldRenderListTest, SortsByLayerThenOrderThenFartherZThenHierarchy) {
  SortingLayers::Get().SetLayers({"Background", "Default", "Front"});
  // The layer outranks the order: this one comes last in spite of -10, and "back" comes first in
  // spite of 100.
  Add("front", "Front", -10);
  auto* group = GameObject::Create("Group");
  Add("near", "Default", 5, {0, 0, 0}, group);
  // Created after "near" but listed before it, because at equal layer and order the larger z is
  // drawn first.
  Add("far", "Default", 5, {0, 0, 3}, group);
  Add("back", "Background", 100);
  Add("later", "", 5);  // empty: the default layer
  Add("low", "Default", 1);
  // From here on each renderer has one reason to be left out: disabled, fully transparent, out of
  // view, without a sprite, or on an inactive object.
  Add("off", "Default", 0)->SetEnabled(false);
  Add("clear", "Default", 0)->SetColor(Color(1, 1, 1, 0));
  Add("outside", "Default", 0, {100, 0, 0});
  Add("none", "Default", 0)->SetSprite(AssetRef<Sprite>());
  Add("hidden", "Default", 0, {}, group);
  group->Find("hidden")->SetActive(false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"back", "low", "far", "near", "later", "front"}));
}

TEST_F(WorldRenderListTest, UnknownLayerIsReportedOnceAndSortsAsDefault) {
  SortingLayers::Get().SetLayers({"Default", "Panel"});
  LogCapture log;
  Add("panel", "Panel", 0);
  Add("ghost1", "Ghost", 0);
  Add("ghost2", "Ghost", 1);
  // The ghosts rank with Default, which stands before Panel, and their own orders 0 and 1 still
  // sort them.
  EXPECT_EQ(Names(), (std::vector<std::string>{"ghost1", "ghost2", "panel"}));
  // Collecting a second time shows that the warning is given once per layer name, not once per
  // renderer or per collection.
  Names();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Dump();
  EXPECT_TRUE(log.Contains("\"Ghost\" (on /ghost1)"));
}

TEST(SortingLayers, LayerFilesAreCheckedAndDefaultIsAlwaysThere) {
  Engine engine;
  SortingLayers& layers = SortingLayers::Get();
  EXPECT_EQ(layers.layers(), (std::vector<std::string>{"Default"}));
  struct Case {
    const char* text;
    const char* error;
  } bad[] = {
      {"[1]", "not a JSON object"},
      {"{\"layers\": \"Front\"}", "\"layers\" must be a list of names"},
      {"{\"layers\": [\"A\", 3]}", "layers[1] is not a layer name"},
      {"{\"layers\": [], \"extra\": 1}", "unknown key \"extra\""},
      {"{\"layers\": [[[[[[[[[[]]]]]]]]]]}", "nested deeper than 8 levels"},
  };
  for (const Case& c : bad) {
    std::string error;
    EXPECT_FALSE(layers.LoadText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // None of the refused texts changed the list, not even the one whose first name was valid.
  EXPECT_EQ(layers.layers(), (std::vector<std::string>{"Default"}));
  std::string error;
  ASSERT_TRUE(layers.LoadText(R"({"layers": ["Back", "Items", "Back", "Panel"]})", error)) << error;
  // The repeated "Back" is dropped and the absent Default is put in front, which moves Panel to
  // index 3.
  EXPECT_EQ(layers.layers(), (std::vector<std::string>{"Default", "Back", "Items", "Panel"}));
  EXPECT_EQ(layers.IndexOf("Panel"), 3);
}

// The size is half the view's height, so 4.8 gives 9.6 units over 1920, or 200 per unit, and a
// width of 1080 / 200 = 5.4.
TEST_F(WorldRenderListTest, CameraMapsItsViewOntoReferenceSpace) {
  camera->transform()->SetLocalPosition({10, -4, -10});
  camera->SetOrthographicSize(4.8f);  // 9.6 units high: 200 reference units each
  Rect view = camera->ViewRect();
  EXPECT_FLOAT_EQ(view.height, 9.6f);
  EXPECT_FLOAT_EQ(view.width, 5.4f);
  Vector2 centre = camera->WorldToScreenPoint({10, -4, 0});
  EXPECT_NEAR(centre.x, 540, 1e-3);
  EXPECT_NEAR(centre.y, 960, 1e-3);
  Vector2 corner = camera->WorldToScreenPoint({view.x + view.width, view.y + view.height, 0});
  EXPECT_NEAR(corner.x, 1080, 1e-2);
  EXPECT_NEAR(corner.y, 1920, 1e-2);
  // The way back: 740 is 200 right of the centre 540, so x is 10 + 1; 760 is 200 below 960, so y
  // is -4 - 1.
  Vector3 back = camera->ScreenToWorldPoint({740, 760});
  EXPECT_NEAR(back.x, 11, 1e-4);
  EXPECT_NEAR(back.y, -5, 1e-4);

  LogCapture log;
  camera->SetOrthographicSize(0);
  // A refused size leaves the previous one in force.
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 4.8f);
  EXPECT_TRUE(log.Contains("orthographicSize 0 refused"));
}

TEST_F(WorldRenderListTest, MainCameraIsTheFirstActiveEnabledOne) {
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The first camera still exists but is disabled, so it is passed over.
  auto* other = GameObject::Create("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), other);
}

// The 200 by 100 sprite measures 2 by 1 units. size() leaves the scale out, while bounds()
// includes scale and rotation.
TEST_F(WorldRenderListTest, SpriteCornersFollowTheTransform) {
  auto* r = Add("box", "Default", 0, {1, 2, 0});
  r->transform()->SetLocalRotation(90);
  r->transform()->SetLocalScale({2, 1, 1});
  EXPECT_EQ(r->size(), Vector2(2, 1));
  // 4 x 1 after scaling, turned a quarter: 1 wide and 4 high.
  Rect b = r->bounds();
  // The box is centred on (1, 2), so it spans x from 0.5 to 1.5 and y from 0 to 4.
  EXPECT_NEAR(b.x, 0.5f, 1e-4);
  EXPECT_NEAR(b.y, 0, 1e-4);
  EXPECT_NEAR(b.width, 1, 1e-4);
  EXPECT_NEAR(b.height, 4, 1e-4);
}

}  // namespace
