// The opacity, colour and visibility tree: values multiplied down the
// branch into sprites, UI graphics and particle renderers, the adapter
// choice, and the object helpers beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ObjectsExtensionMethods/BranchExtensionMethods.h"
#include "ObjectsExtensionMethods/BranchNode.h"
#include "ObjectsExtensionMethods/BranchNodeControllerBuilder.h"
#include "ObjectsExtensionMethods/BranchParticlesController.h"
#include "ObjectsExtensionMethods/BranchSpriteController.h"
#include "ObjectsExtensionMethods/BranchUIController.h"
#include "ObjectsExtensionMethods/BranchUndefinedRendererController.h"
#include "ObjectsExtensionMethods/ChangeSortingLayerAndOrderInEditor.h"
#include "ObjectsExtensionMethods/ObjectsExtensionMethodsClass.h"
#include "ObjectsExtensionMethods/SiblingIndexMaximizator.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/ParticleSystemRenderer.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace {

using ObjectsExtensionMethods::BranchExtensionMethods;
using ObjectsExtensionMethods::BranchNode;
using ObjectsExtensionMethods::ObjectsExtensionMethodsClass;
using Platform::Color;
using Platform::GameObject;

// Fixture that gives each test its own engine and log capture. The constructor body runs once both
// members exist and creates a scene before the test makes its first object.
class BranchTreeTest : public ::testing::Test {
 protected:
  BranchTreeTest() { engine_.Scenes().CreateScene("Test"); }

  static GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  // Colours the renderer at once, before the test sets anything through the tree. The order
  // matters because a node takes its own colour from the sprite once; a later direct write does
  // not become the node's colour.
  static Platform::SpriteRenderer* Sprite(GameObject* go, Color color = Color::White()) {
    auto* r = go->AddComponent<Platform::SpriteRenderer>();
    r->SetColor(color);
    return r;
  }

  Platform::Engine engine_;
  Platform::LogCapture log_;
};

// Opacity set at two levels must reach the sprite on the child and the text one level deeper as a
// single product with each renderer's own alpha.
TEST_F(BranchTreeTest, OpacityMultipliesDownTheBranchWithTheRenderersOwnAlpha) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  auto* sprite = Sprite(child, {1, 0.5f, 0.25f, 0.8f});
  GameObject* label = Make("Label", child);
  label->UseRectTransform();
  auto* text = label->AddComponent<Platform::Text>();
  text->SetColor({0, 0, 1, 0.5f});

  // The child is set first, while the parent has no node yet. Setting the parent afterwards must
  // still link the child's existing node below it, which the parentNode check confirms.
  BranchExtensionMethods::SetBranchOpacity(child, 0.5f);
  BranchExtensionMethods::SetBranchOpacity(parent, 0.5f);

  // 0.8 own alpha x 0.5 child x 0.5 parent = 0.2. The label adds no factor of its own, so its text
  // gets 0.5 x 0.25 = 0.125.
  EXPECT_FLOAT_EQ(sprite->color().a, 0.2f);
  EXPECT_FLOAT_EQ(sprite->color().r, 1);
  EXPECT_FLOAT_EQ(sprite->color().g, 0.5f);  // the colour stays, only alpha is scaled
  EXPECT_FLOAT_EQ(text->color().a, 0.125f);
  EXPECT_FLOAT_EQ(text->color().b, 1);
  auto* node = child->GetComponent<BranchNode>();
  // ScreenOpacity is the product along the branch, 0.5 x 0.5, without the renderer's alpha;
  // Opacity is the node's own factor alone.
  EXPECT_FLOAT_EQ(node->ScreenOpacity(), 0.25f);
  EXPECT_FLOAT_EQ(node->Opacity(), 0.5f);
  EXPECT_EQ(node->parentNode(), parent->GetComponent<BranchNode>());
  EXPECT_EQ(node->Color(), (Color{1, 0.5f, 0.25f, 0.8f}));  // taken from the sprite once

  // Back to full opacity: the renderers get their own colours back.
  BranchExtensionMethods::SetBranchOpacity(parent, 1);
  // Both factors have to return to 1. The sprite then gets 0.8 back although 0.2 was last written
  // to it, because scaling starts from the stored colour and not from the current one.
  BranchExtensionMethods::SetBranchOpacity(child, 1);
  EXPECT_FLOAT_EQ(sprite->color().a, 0.8f);
  EXPECT_FLOAT_EQ(text->color().a, 0.5f);
}

TEST_F(BranchTreeTest, OpacityIsClampedToTheUnitRange) {
  struct Case {
    float set;
    float stored;
  };
  // NaN fails every ordered comparison, so a plain min/max clamp could let it through; here it
  // must become 0. Infinity ends at the upper bound like any value above 1.
  const Case cases[] = {{-0.5f, 0},
                        {1.5f, 1},
                        {0.3f, 0.3f},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 1}};
  GameObject* go = Make("Go");
  auto* sprite = Sprite(go);
  for (const Case& c : cases) {
    // The cases share one object, so each set must also replace the value left by the case before.
    // The sprite is white with alpha 1, so its alpha equals the stored opacity.
    BranchExtensionMethods::SetBranchOpacity(go, c.set);
    EXPECT_FLOAT_EQ(BranchExtensionMethods::GetBranchOpacity(go), c.stored) << c.set;
    EXPECT_FLOAT_EQ(sprite->color().a, c.stored) << c.set;
  }
}

// Visibility combines like opacity: a renderer is enabled only if its own node and the nodes above
// it are visible. Hiding an ancestor must not overwrite the flags below it.
TEST_F(BranchTreeTest, HidingABranchHidesEveryDescendantAndShowingRestoresTheirOwnVisibility) {
  GameObject* root = Make("Root");  // no renderer of its own
  GameObject* a = Make("A", root);
  auto* spriteA = Sprite(a);
  GameObject* b = Make("B", a);
  auto* spriteB = Sprite(b);
  GameObject* c = Make("C", b);
  auto* spriteC = Sprite(c);
  // Only B has a node at this point. Hiding it still has to reach C, which has a sprite but was
  // given no node by the test.
  b->AddComponent<BranchNode>()->SetIsVisible(false);  // hidden on its own
  ASSERT_FALSE(spriteC->enabled());                    // hidden with B

  ObjectsExtensionMethodsClass::SetVisible(root, false);
  EXPECT_FALSE(spriteA->enabled());
  EXPECT_FALSE(spriteB->enabled());
  EXPECT_FALSE(spriteC->enabled());
  // Showing a node below a hidden one shows nothing.
  ObjectsExtensionMethodsClass::SetVisible(c, true);
  EXPECT_FALSE(spriteC->enabled());

  ObjectsExtensionMethodsClass::SetVisible(root, true);
  // Showing the root brings back A alone. B keeps its own hidden flag, and C stays dark below B
  // even though C's own flag was just set to true.
  EXPECT_TRUE(spriteA->enabled());
  EXPECT_FALSE(spriteB->enabled());
  EXPECT_FALSE(spriteC->enabled());
  EXPECT_FALSE(ObjectsExtensionMethodsClass::IsVisible(b));

  // C needs no call of its own here: its flag is already true, so it appears as soon as B stops
  // hiding it.
  ObjectsExtensionMethodsClass::SetVisible(b, true);
  EXPECT_TRUE(spriteB->enabled());
  EXPECT_TRUE(spriteC->enabled());
  // The root has no renderer: its node still carried the values down.
  EXPECT_NE(root->GetComponent<ObjectsExtensionMethods::BranchNodeController>(), nullptr);
}

// One child is built for each kind of drawing component, and the concrete adapter type chosen for
// it is then compared by name.
TEST_F(BranchTreeTest, TheAdapterFollowsWhatTheObjectDraws) {
  GameObject* root = Make("Root");
  GameObject* sprite = Make("Sprite", root);
  Sprite(sprite);
  GameObject* image = Make("Image", root);
  image->UseRectTransform();
  image->AddComponent<Platform::Image>();
  // The particle system is added before the sprite, so a choice that simply took the first
  // component added would fail here.
  GameObject* both = Make("SpriteAndParticles", root);  // the sprite comes first in the order
  both->AddComponent<Platform::ParticleSystem>();
  Sprite(both);
  GameObject* particles = Make("Particles", root);
  particles->AddComponent<Platform::ParticleSystem>();
  GameObject* other = Make("Other", root);
  other->AddComponent<Platform::Renderer>();
  GameObject* empty = Make("Empty", root);

  // The adapters are chosen during this walk, so each child must have its drawing components by
  // now; an adapter that already exists is not replaced.
  BranchExtensionMethods::SetBranchOpacity(root, 0.5f);  // adds a node to every child

  using namespace ObjectsExtensionMethods;
  // The lookup goes through the base class and so finds whichever adapter is there; GetType then
  // gives the concrete class.
  auto type = [](GameObject* go) { return go->GetComponent<BranchNodeController>()->GetType().Name(); };
  EXPECT_EQ(type(sprite), "BranchSpriteController");
  EXPECT_EQ(type(image), "BranchUIController");
  EXPECT_EQ(type(both), "BranchSpriteController");
  EXPECT_EQ(type(particles), "BranchParticlesController");
  EXPECT_EQ(type(other), "BranchUndefinedRendererController");
  EXPECT_EQ(type(empty), "BranchNodeController");
  // An existing adapter is kept.
  EXPECT_EQ(BranchNodeControllerBuilder::AddController(*sprite), sprite->GetComponent<BranchNodeController>());
  EXPECT_EQ(sprite->GetComponents<BranchNodeController>().size(), 1u);
}

// A fade leaves a particle system's colour and renderer alone, while the node still records the
// faded value. Only visibility reaches the renderer, as on or off.
TEST_F(BranchTreeTest, ParticlesBelowAFadingBranchAreOnlySwitched) {
  GameObject* root = Make("Root");
  GameObject* trail = Make("Trail", root);
  auto* system = trail->AddComponent<Platform::ParticleSystem>();
  // An alpha other than 1 makes an unwanted multiplication visible: at opacity 0.3 it would turn
  // 0.7 into 0.21.
  system->startColor = {1, 1, 0, 0.7f};
  auto* renderer = system->renderer();
  ASSERT_NE(renderer, nullptr);

  BranchExtensionMethods::SetBranchOpacity(root, 0.3f);
  EXPECT_EQ(system->startColor, (Color{1, 1, 0, 0.7f}));
  EXPECT_TRUE(renderer->enabled());
  EXPECT_FLOAT_EQ(trail->GetComponent<BranchNode>()->ScreenOpacity(), 0.3f);

  BranchExtensionMethods::SetBranchVisible(root, false);
  EXPECT_FALSE(renderer->enabled());
  EXPECT_TRUE(system->enabled());  // the simulation goes on
  BranchExtensionMethods::SetBranchVisible(root, true);
  EXPECT_TRUE(renderer->enabled());
}

// Setters skip the walk when the value is unchanged, but only after a first walk has given the
// descendants their nodes and values.
TEST_F(BranchTreeTest, ASteadyValueDoesNotWalkTheBranchOnceUpdated) {
  GameObject* root = Make("Root");
  GameObject* child = Make("Child", root);
  auto* sprite = Sprite(child);
  // Getting the node does not walk the branch, so the child still has no values from it.
  auto* node = BranchExtensionMethods::GetBranchNode(root);
  EXPECT_FALSE(node->renderersWereUpdatedOnce());

  // The first set walks even when the value does not change.
  node->SetOpacity(1);
  EXPECT_TRUE(node->renderersWereUpdatedOnce());
  ASSERT_NE(child->GetComponent<BranchNode>(), nullptr);

  // This alpha serves as a marker: any walk would write the child node's own alpha of 1 over it.
  sprite->SetColor({1, 1, 1, 0.4f});  // written behind the tree's back
  node->SetOpacity(1);
  node->SetColor(node->Color());
  node->SetIsVisible(true);
  EXPECT_FLOAT_EQ(sprite->color().a, 0.4f);  // no walk reached it
  node->SetOpacity(0.5f);
  // The result is 0.5 and not 0.4 x 0.5 = 0.2, since the direct write never became the node's
  // colour.
  EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);  // the node's own alpha (1) x 0.5

  // A node whose parent changes later keeps its values until walked again.
  GameObject* other = Make("Other");
  BranchExtensionMethods::SetBranchOpacity(other, 0.2f);
  // Reparenting alone triggers no update, so the screen value stays at the old root's 0.5.
  // UpdateRenderers then takes the new parent into account: 1 x 0.2 = 0.2.
  child->transform()->SetParent(other->transform());
  EXPECT_FLOAT_EQ(child->GetComponent<BranchNode>()->ScreenOpacity(), 0.5f);
  child->GetComponent<BranchNode>()->UpdateRenderers();
  EXPECT_FLOAT_EQ(sprite->color().a, 0.2f);
}

TEST_F(BranchTreeTest, TheSnapshotListsEveryNodeWithItsOwnAndScreenValues) {
  GameObject* root = Make("Root");
  Sprite(Make("Child", root));
  // An object without a node, which must not appear: the list below has two entries, not three.
  Make("Plain");
  BranchExtensionMethods::SetBranchOpacity(root, 0.5f);
  BranchExtensionMethods::SetBranchVisible(root, false);
  const Platform::Json opacity = Platform::Snapshot::Take()["opacity"];
  ASSERT_EQ(opacity.size(), 2u);
  EXPECT_EQ(opacity[0]["path"], "/Root");
  EXPECT_EQ(opacity[1]["path"], "/Root/Child");
  // The child keeps its own values, 1 and visible, while the screen values include the root's 0.5
  // and hidden state. Both numbers are exact in binary, so plain equality works.
  EXPECT_EQ(opacity[1]["opacity"], 1.0);
  EXPECT_EQ(opacity[1]["screenOpacity"], 0.5);
  EXPECT_EQ(opacity[1]["visible"], true);
  EXPECT_EQ(opacity[1]["screenVisible"], false);
}

TEST_F(BranchTreeTest, ColourIsTheNodesOwnAndPassesNoTintDown) {
  GameObject* root = Make("Root");
  auto* own = Sprite(root);
  GameObject* child = Make("Child", root);
  auto* sprite = Sprite(child, {0.5f, 0.5f, 0.5f, 1});
  // The alpha of 0.5 in this colour belongs to the root's renderer alone. Unlike opacity it is not
  // multiplied down, so the child's alpha stays 1.
  BranchExtensionMethods::SetColor(root, {1, 0, 0, 0.5f});
  EXPECT_EQ(own->color(), (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(sprite->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(BranchExtensionMethods::GetColor(root), (Color{1, 0, 0, 0.5f}));
}

// The helpers must reach the object itself, a canvas and a renderer two levels down, but leave out
// the inactive child.
TEST_F(BranchTreeTest, SortingHelpersSkipInactiveObjects) {
  GameObject* root = Make("Root");
  auto* own = Sprite(root);
  GameObject* canvasObject = Make("Canvas", root);
  auto* canvas = canvasObject->AddComponent<Platform::Canvas>();
  GameObject* hidden = Make("Hidden", root);
  auto* skipped = Sprite(hidden);
  hidden->SetActive(false);
  GameObject* deep = Make("Deep", canvasObject);
  auto* particles = deep->AddComponent<Platform::ParticleSystem>()->renderer();

  ObjectsExtensionMethodsClass::AddToChildrenSortingOrder(root, 5);
  EXPECT_EQ(own->sortingOrder(), 5);
  EXPECT_EQ(canvas->sortingOrder(), 5);
  EXPECT_EQ(particles->sortingOrder(), 5);
  EXPECT_EQ(skipped->sortingOrder(), 0);
  ObjectsExtensionMethodsClass::SetChildrenSortingLayerName(root, "Items");
  EXPECT_EQ(own->sortingLayerName(), "Items");
  EXPECT_EQ(particles->sortingLayerName(), "Items");
  EXPECT_EQ(skipped->sortingLayerName(), "Default");

  // The editing aid: the own renderer's layer for all, the order shifted and
  // the last shift undone before the next.
  auto* aid = root->AddComponent<ObjectsExtensionMethods::ChangeSortingLayerAndOrderInEditor>();
  own->SetSortingLayerName("Panel");
  aid->setMyRendererSortingLayer = true;
  aid->sortingOrderDelta = 10;
  // The shift is added to the current order, 5 + 10 = 15, and its negative is kept so that the
  // next call can undo it.
  aid->SetLayerAndOrder();
  EXPECT_EQ(particles->sortingLayerName(), "Panel");
  EXPECT_EQ(particles->sortingOrder(), 15);
  EXPECT_EQ(aid->revertSortingOrderDelta, -10);
  aid->sortingOrderDelta = 3;
  // The kept -10 is applied before the new shift: 15 - 10 + 3 = 8. A delta of 0 then only undoes
  // the 3, which gives 5 again.
  aid->SetLayerAndOrder();
  EXPECT_EQ(particles->sortingOrder(), 8);
  aid->sortingOrderDelta = 0;
  aid->SetLayerAndOrder();
  EXPECT_EQ(particles->sortingOrder(), 5);
  EXPECT_EQ(aid->revertSortingOrderDelta, 0);
}

TEST_F(BranchTreeTest, TheEditorSortingAidReportsItselfOnceAndGoes) {
  GameObject* go = Make("Layout");
  go->AddComponent<ObjectsExtensionMethods::ChangeSortingLayerAndOrderInEditor>();
  // Several frames run so that a component that stayed and reported in each one would push the
  // error count above 1.
  engine_.Run(3);
  EXPECT_EQ(go->GetComponent<ObjectsExtensionMethods::ChangeSortingLayerAndOrderInEditor>(), nullptr);
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 1);
  EXPECT_TRUE(log_.Contains("/Layout: ChangeSortingLayerAndOrderInEditor should be used in editor mode only."));
}

TEST_F(BranchTreeTest, ChildLookupAndSiblingOrder) {
  GameObject* root = Make("Root");
  // Stands before the sprites without having one, so the lookup has to pass over children that
  // lack the component.
  Make("Plain", root);
  GameObject* first = Make("First", root);
  auto* firstSprite = Sprite(first);
  GameObject* second = Make("Second", root);
  auto* secondSprite = Sprite(second);
  Sprite(Make("Grandchild", second));

  using Finder = ObjectsExtensionMethodsClass;
  EXPECT_EQ(Finder::GetFirstComponentInChildren<Platform::SpriteRenderer>(root), firstSprite);
  EXPECT_EQ(Finder::GetFirstComponentInChildren<Platform::SpriteRenderer>(
                root, [](Platform::SpriteRenderer* r) { return r->gameObject()->name() == "Second"; }),
            secondSprite);
  EXPECT_EQ(Finder::GetFirstComponentInChildren<Platform::Canvas>(root->transform()), nullptr);
  EXPECT_EQ(Finder::GetFirstComponentInChildren<Platform::SpriteRenderer>(
                root, [](Platform::SpriteRenderer* r) { return r->gameObject()->name() == "Grandchild"; }),
            nullptr);  // direct children only

  // The component sits on the root but moves the object in targetTransform, here from the middle
  // of three children to the end.
  auto* front = root->AddComponent<ObjectsExtensionMethods::SiblingIndexMaximizator>();
  front->targetTransform = first->transform();
  front->SetSiblingIndexMaximum();
  EXPECT_EQ(root->GetChild(root->childCount() - 1), first);

  // Only x and y are given; the z scale comes out as 1.
  ObjectsExtensionMethodsClass::SetScale(first, {2, 3});
  EXPECT_EQ(first->transform()->localScale(), (Platform::Vector3{2, 3, 1}));
}

}  // namespace
