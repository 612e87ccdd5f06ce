#include <gtest/gtest.h>

#include <unordered_set>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"

using namespace Platform;

namespace {

class RefProbe : public Behaviour {
  PLATFORM_OBJECT(RefProbe, Behaviour)
};

}  // namespace

REGISTER_TYPE(RefProbe) {}

// A Ref names its object for good: equality and hashing do not change when
// the object goes, so a Ref kept in a set or map is still found (and two gone
// objects stay two), while `== nullptr` tells that the object has gone.
TEST(Ref, EqualityAndHashStayWhenTheTargetIsDestroyed) {
  Engine engine;
  engine.Scenes().CreateScene("Test");
  auto* a = GameObject::Create("A")->AddComponent<RefProbe>();
  auto* b = GameObject::Create("B")->AddComponent<RefProbe>();
  const Ref<RefProbe> refA(a), refB(b), againA(a);
  const Ref<Component> baseA(refA);
  std::unordered_set<Ref<RefProbe>> set{refA, refB};

  Destroy(a->gameObject());
  Destroy(b->gameObject());
  engine.Step(1.0f / 60);

  EXPECT_TRUE(refA == nullptr);
  EXPECT_TRUE(refA.IsDangling());
  EXPECT_TRUE(baseA.IsDangling());
  EXPECT_TRUE(refA == againA);
  EXPECT_TRUE(refA == baseA);
  EXPECT_FALSE(refA == refB);
  EXPECT_FALSE(refA == Ref<RefProbe>());
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(set.count(againA), 1u);
  EXPECT_EQ(set.erase(refB), 1u);
  EXPECT_EQ(set.count(refA), 1u);
  EXPECT_TRUE(Ref<RefProbe>() == Ref<RefProbe>());
}
