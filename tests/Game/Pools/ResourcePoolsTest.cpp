// Resource pools: growth and reuse order, pools by name with the first as
// the default, typed getters, and the pooled animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Pools/PooledAnimation.h"
#include "Pools/PooledReattachedAnimation.h"
#include "Pools/PooledTransformAnimation.h"
#include "Pools/ResourcePool.h"
#include "Pools/ResourcePools.h"

namespace {

using Platform::GameObject;
using Platform::Json;
using Platform::Vector3;
using namespace Pools;

// Burst plays 0.25 s, then the animator rests in Idle.
constexpr const char* kBurst = R"({
  "defaultState": "Idle",
  "states": [ { "name": "Idle" }, { "name": "Burst", "clip": "burst" } ],
  "transitions": [ { "from": "Burst", "exitTime": true, "to": "Idle" } ],
  "clips": { "burst": { "duration": 0.25, "curves": [] } }
})";

// Each test gets its own engine and a scene, created in the constructor so that it exists before
// the test body makes objects. Templates are built in code from JSON, and Pool() wires one to a
// new pool object.
class ResourcePoolsTest : public ::testing::Test {
 protected:
  ResourcePoolsTest() { engine_.Scenes().CreateScene("Test"); }

  // A template of one object carrying a component of `type`.
  static std::shared_ptr<const Platform::Template> TemplateOf(const std::string& name, Json components) {
    // The template's own name is what the pool quotes in its errors, while the object described in
    // the data is called "Copy".
    auto t = std::make_shared<Platform::Template>();
    t->name = name;
    t->data = Json{{"name", "Copy"}, {"components", std::move(components)}};
    return t;
  }
  // The name goes to the object that carries the pool, and that is the name ResourcePools looks
  // up. A null parent puts the object at the top level.
  static ResourcePool* Pool(const char* name, GameObject* parent, std::shared_ptr<const Platform::Template> tpl) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* pool = go->AddComponent<ResourcePool>();
    pool->resourceTemplate = Platform::AssetRef<Platform::Template>(tpl->name, tpl);
    return pool;
  }
  static std::shared_ptr<const Platform::Template> Plain() {
    return TemplateOf("Test/Plain", Json::array({Json{{"type", "PooledResource"}}}));
  }

  Platform::Engine engine_;
  Platform::LogCapture log_;
};

TEST_F(ResourcePoolsTest, GrowsToWhatIsInUseAndHandsOutTheLastReturnedFirst) {
  ResourcePool* pool = Pool("Sparks", nullptr, Plain());
  PooledResource* a = pool->GetResource();
  PooledResource* b = pool->GetResource();
  PooledResource* c = pool->GetResource();
  ASSERT_TRUE(a && b && c);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  // Copies in use sit under the pool's own object too, so the child count tells how many have been
  // made as long as none is moved away.
  EXPECT_EQ(pool->transform()->childCount(), 3u);
  EXPECT_TRUE(a->IsActive());
  EXPECT_EQ(a->ParentPool(), pool);

  GameObject* elsewhere = GameObject::Create("Elsewhere");
  // Stands for a user that attaches a copy to its own object; returning it has to undo the parent
  // but not the placement.
  b->transform()->SetParent(elsewhere->transform());
  b->transform()->SetLocalPosition({5, 6, 0});
  // Returned in the order a, c, b, so they come out again as b, c, a.
  a->ReturnToPool();
  c->ReturnToPool();
  b->ReturnToPool();
  EXPECT_FALSE(b->IsActive());
  EXPECT_EQ(b->transform()->parent(), pool->transform());          // back under the pool's root
  EXPECT_EQ(b->transform()->localPosition(), (Vector3{5, 6, 0}));  // its local placement kept
  EXPECT_EQ(pool->IdleCount(), 3u);

  EXPECT_EQ(pool->GetResource(), b);
  EXPECT_EQ(pool->GetResource(), c);
  EXPECT_EQ(pool->GetResource(), a);
  EXPECT_EQ(pool->transform()->childCount(), 3u);  // nothing new made
  // All three copies are out again, so this request has to make a fourth.
  EXPECT_NE(pool->GetResource(), nullptr);
  EXPECT_EQ(pool->transform()->childCount(), 4u);

  // Returning a copy twice does not hand it out twice.
  a->ReturnToPool();
  a->ReturnToPool();
  // All four copies were out, so one idle copy means the second return was ignored. Two entries
  // for it would give the same object to two users.
  EXPECT_EQ(pool->IdleCount(), 1u);
}

// Falling back to the first pool means an unknown name still yields a working pool instead of
// null.
TEST_F(ResourcePoolsTest, PoolsAreFoundByNameWithTheFirstAsTheDefault) {
  GameObject* root = GameObject::Create("Pools");
  // The component is added before its pools exist, so the lookup has to find pools created later.
  auto* pools = root->AddComponent<ResourcePools>();
  ResourcePool* first = Pool("Sparks", root, Plain());
  ResourcePool* sounds = Pool("SoundPlayers", root, Plain());
  // Placed one level deeper, under SoundPlayers, so pools are collected from the whole subtree and
  // not just from direct children. For a repeated name the pool found first wins and the clash is
  // logged.
  ResourcePool* twin = Pool("Sparks", sounds->gameObject(), Plain());
  GameObject* off = GameObject::Create("Off", root->transform());
  Pool("Hidden", off, Plain());
  // Only the parent is switched off, which is enough to leave the pool below it out.
  off->SetActive(false);

  EXPECT_EQ(ResourcePools::Instance(), pools);
  EXPECT_EQ(pools->GetPool("SoundPlayers"), sounds);
  EXPECT_EQ(pools->GetPool("Sparks"), first);
  EXPECT_NE(pools->GetPool("Sparks"), twin);
  EXPECT_EQ(pools->GetPool("Nothing"), first);
  EXPECT_EQ(pools->GetPool(""), first);
  EXPECT_EQ(pools->GetPool("Hidden"), first);  // inactive pools are not collected
  EXPECT_TRUE(log_.Contains("two pools are called Sparks", Platform::LogLevel::Error)) << log_.Dump();
}

TEST_F(ResourcePoolsTest, TypedGetsAndBrokenTemplates) {
  ResourcePool* pool = Pool("Plain", nullptr, Plain());
  // The copy is taken out first and its type checked afterwards. On a mismatch it stays active and
  // is not put back, as the next two checks show.
  EXPECT_EQ(pool->Get<PooledAnimation>(), nullptr);  // not that kind: none, though it left the pool
  EXPECT_EQ(pool->transform()->childCount(), 1u);
  EXPECT_TRUE(pool->transform()->GetChild(0)->gameObject()->activeSelf());

  // A template without any component still makes an object, but there is no PooledResource on it
  // to hand out, so the result is null and the error names the template.
  ResourcePool* bare = Pool("Bare", nullptr, TemplateOf("Test/Bare", Json::array()));
  EXPECT_EQ(bare->GetResource(), nullptr);
  EXPECT_TRUE(log_.Contains("template Test/Bare has no PooledResource", Platform::LogLevel::Error));
  GameObject* none = GameObject::Create("None");
  EXPECT_EQ(none->AddComponent<ResourcePool>()->GetResource(), nullptr);
  EXPECT_TRUE(log_.Contains("has no resourceTemplate", Platform::LogLevel::Error));
}

TEST_F(ResourcePoolsTest, AReattachedAnimationFollowsItsParentAndComesBackReset) {
  // Play adds deltaPosition to the position it is given, so the effect appears one unit above the
  // requested point.
  auto tpl = TemplateOf("Test/Burst",
                        Json::array({Json{{"type", "Animator"}}, Json{{"type", "PooledReattachedAnimation"},
                                                                      {"animator", ":Animator"},
                                                                      {"stateName", "Burst"},
                                                                      {"deltaPosition", Json::array({0, 1, 0})}}}));
  ResourcePool* pool = Pool("Bursts", nullptr, tpl);
  auto* burst = pool->Get<PooledReattachedAnimation>();
  ASSERT_NE(burst, nullptr);
  // The template names no controller, so the copy gets one here; without it there would be no
  // Burst state to play.
  burst->animator->SetController(Platform::AnimatorController::Parse(kBurst, "Animators/Burst"));

  GameObject* item = GameObject::Create("Item");
  item->transform()->SetLocalPosition({10, 10, 0});
  // The position is in world space: x 12 stays 12 although the item stands at x 10, and y becomes
  // 10 + 1 = 11. The two scale values set x and y, leaving z at 1.
  burst->Play(item->transform(), {12, 10, 0}, {2, 3});
  EXPECT_EQ(burst->transform()->parent(), item->transform());
  EXPECT_EQ(burst->transform()->position(), (Vector3{12, 11, 0}));
  EXPECT_EQ(burst->transform()->localScale(), (Vector3{2, 3, 1}));
  EXPECT_TRUE(burst->IsPlaying());

  engine_.Run(5);
  item->transform()->SetLocalPosition({20, 10, 0});  // the parent moves: so does the effect
  // The effect keeps its offset of (2, 1) from the item: 20 + 2 = 22 and 10 + 1 = 11.
  EXPECT_EQ(burst->transform()->position(), (Vector3{22, 11, 0}));
  engine_.Run(20);  // past 0.25 s: the state is over
  // Nobody called ReturnToPool: the animation goes back by itself when its state ends. Unlike a
  // plain resource, it also resets its local position and scale, so the next user does not inherit
  // them.
  EXPECT_FALSE(burst->IsActive());
  EXPECT_FALSE(burst->started);
  EXPECT_EQ(burst->transform()->parent(), pool->transform());
  EXPECT_EQ(burst->transform()->localPosition(), (Vector3{0, 0, 0}));
  EXPECT_EQ(burst->transform()->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(pool->GetResource(), burst);
}

TEST_F(ResourcePoolsTest, ATransformAnimationIsCopiedOntoItsTarget) {
  GameObject* go = GameObject::Create("Wobble");
  auto* animation = go->AddComponent<PooledTransformAnimation>();
  GameObject* moved = GameObject::Create("Moved", go->transform());
  moved->transform()->SetLocalPosition({1, 2, 3});
  moved->transform()->SetLocalRotation(15);
  moved->transform()->SetLocalScale({2, 0.5f, 4});
  animation->animatedTransform = moved->transform();

  GameObject* target = GameObject::Create("Target");
  target->transform()->SetLocalPosition({0, 0, 7});
  target->transform()->SetLocalScale({1, 1, 9});
  // The offset is added to the animated x and y, giving 1 + 10 = 11 and 2 + 20 = 22, and the
  // rotation is copied. In both position and scale z stays the target's own, here 7 and 9, so an
  // animation cannot change its depth.
  animation->Apply(target->transform(), {10, 20});
  EXPECT_EQ(target->transform()->localPosition(), (Vector3{11, 22, 7}));
  EXPECT_EQ(target->transform()->localRotation(), 15);
  EXPECT_EQ(target->transform()->localScale(), (Vector3{2, 0.5f, 9}));

  // Answers false until PlayAttachedAnimation has been called, then true.
  EXPECT_FALSE(animation->StartAttachedAnimation());
  animation->PlayAttachedAnimation();
  EXPECT_TRUE(animation->StartAttachedAnimation());
}

}  // namespace
