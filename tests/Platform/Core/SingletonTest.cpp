/*
 * Checks how single instances are found, cached and forgotten, for components (SingletonMono) and
 * for plain values (Singleton). Two probe components make the hidden steps visible: one counts its
 * destruction, the other registers itself in Awake and counts the lookups that found it. The tests
 * destroy the current holder, clear the cache or replace the whole engine, then ask for the
 * instance again. Destruction of an object takes effect at the end of a frame, hence the Step
 * after each Destroy.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Singleton.h"
#include "Platform/Core/SingletonMono.h"

namespace {

class SingletonProbe : public Platform::SingletonMono<SingletonProbe> {
  PLATFORM_OBJECT(SingletonProbe, Platform::SingletonMono<SingletonProbe>)

 public:
  // Static, because it is read after the probe itself is gone.
  static inline int lastDestroyed = 0;

 protected:
  void OnDestroy() override {
    // The override hides the base hook, so it has to call it explicitly.
    SingletonMono::OnDestroy();
    ++lastDestroyed;
  }
};

// Registers itself as it wakes, as the registries do; counts the lookups
// that found it.
class RegisteringProbe : public Platform::SingletonMono<RegisteringProbe> {
  PLATFORM_OBJECT(RegisteringProbe, Platform::SingletonMono<RegisteringProbe>)

 public:
  bool registered = false;
  int foundByLookup = 0;

 protected:
  // Returns false when another component already holds the place.
  void Awake() override { registered = RegisterAsInstance(); }
  void OnFoundByLookup() override { ++foundByLookup; }
};

// The default of 0 tells a newly made value from the one the test set to 5.
struct Counter {
  int value = 0;
};

}  // namespace

REGISTER_TYPE(SingletonProbe) {}
REGISTER_TYPE(RegisteringProbe) {}

TEST(SingletonMono, FindsTheLoadedInstanceKeepsItAndLooksAgainOnceItIsGone) {
  Platform::Engine engine;
  engine.Scenes().CreateScene("Test");
  EXPECT_EQ(SingletonProbe::Instance(), nullptr);  // never made on demand

  auto* inactive = Platform::GameObject::Create("Inactive");
  inactive->AddComponent<SingletonProbe>();
  inactive->SetActive(false);
  EXPECT_EQ(SingletonProbe::Instance(), nullptr);  // only active ones count

  auto* first = Platform::GameObject::Create("First")->AddComponent<SingletonProbe>();
  auto* second = Platform::GameObject::Create("Second")->AddComponent<SingletonProbe>();
  EXPECT_EQ(SingletonProbe::Instance(), first);
  EXPECT_EQ(SingletonProbe::Instance(), first);

  SingletonProbe::lastDestroyed = 0;
  Platform::Destroy(first->gameObject());
  engine.Step(1.0f / 60);
  EXPECT_EQ(SingletonProbe::lastDestroyed, 1);  // a derived hook extends the base one
  EXPECT_EQ(SingletonProbe::Instance(), second);
}

TEST(SingletonMono, ANewRunForgetsTheCache) {
  auto engine = std::make_unique<Platform::Engine>();
  engine->Scenes().CreateScene("Test");
  Platform::GameObject::Create("A")->AddComponent<SingletonProbe>();
  ASSERT_NE(SingletonProbe::Instance(), nullptr);
  // The cached component dies with its engine, so a cache that survived would hand out a dangling
  // pointer in the next run.
  engine.reset();

  Platform::Engine next;
  next.Scenes().CreateScene("Test");
  EXPECT_EQ(SingletonProbe::Instance(), nullptr);
}

TEST(SingletonMono, TheFirstToRegisterKeepsTheInstanceAndOnlyALookupCallsTheFoundHook) {
  Platform::Engine engine;
  engine.Scenes().CreateScene("Test");
  auto* first = Platform::GameObject::Create("First")->AddComponent<RegisteringProbe>();
  auto* second = Platform::GameObject::Create("Second")->AddComponent<RegisteringProbe>();
  EXPECT_TRUE(first->registered);
  EXPECT_FALSE(second->registered);
  EXPECT_EQ(RegisteringProbe::Instance(), first);
  EXPECT_EQ(first->foundByLookup, 0);  // it registered itself

  // Empties the cache, so the next Instance call has to search.
  RegisteringProbe::SetInstance(nullptr);
  EXPECT_EQ(RegisteringProbe::Instance(), first);
  EXPECT_EQ(RegisteringProbe::Instance(), first);
  EXPECT_EQ(first->foundByLookup, 1);  // found once, then cached

  Platform::Destroy(first->gameObject());
  engine.Step(1.0f / 60);
  EXPECT_EQ(RegisteringProbe::Instance(), second);
  // Its own registration was refused earlier, so it is reached by a lookup and the hook fires.
  EXPECT_EQ(second->foundByLookup, 1);
}

TEST(Singleton, OneValuePerRun) {
  auto engine = std::make_unique<Platform::Engine>();
  Platform::Singleton<Counter>::Instance().value = 5;
  EXPECT_EQ(Platform::Singleton<Counter>::Instance().value, 5);
  engine.reset();
  Platform::Engine next;
  // Find must be asked first: it only looks, while Instance creates the value when there is none.
  EXPECT_EQ(Platform::Singleton<Counter>::Find(), nullptr);
  EXPECT_EQ(Platform::Singleton<Counter>::Instance().value, 0);
}
