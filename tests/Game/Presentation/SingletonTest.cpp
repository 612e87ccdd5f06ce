/*
 * Checks two kinds of singleton over the life of an engine. SingletonMono looks up an active
 * component in the loaded scene, keeps it while it lives and searches again after it is destroyed;
 * it does not create one. Singleton holds a plain value that starts afresh with each engine run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Presentation/Singleton.h"
#include "Presentation/SingletonMono.h"

namespace {

class PresentationSingletonProbe : public Presentation::SingletonMono<PresentationSingletonProbe> {
  PLATFORM_OBJECT(PresentationSingletonProbe, Presentation::SingletonMono<PresentationSingletonProbe>)

 public:
  // A count of destroyed probes. It is static and so outlives an engine, which is why the test
  // sets it to 0 before counting.
  static inline int lastDestroyed = 0;

 protected:
  void OnDestroy() override {
    // The override hides the base hook, so it has to call it for the base class to do its own part
    // of the destruction.
    SingletonMono::OnDestroy();
    ++lastDestroyed;
  }
};

struct Counter {
  int value = 0;
};

}  // namespace

REGISTER_TYPE(PresentationSingletonProbe) {}

TEST(SingletonMono, FindsTheLoadedInstanceKeepsItAndLooksAgainOnceItIsGone) {
  Platform::Engine engine;
  engine.Scenes().CreateScene("Test");
  EXPECT_EQ(PresentationSingletonProbe::Instance(), nullptr);  // never made on demand

  auto* inactive = Platform::GameObject::Create("Inactive");
  inactive->AddComponent<PresentationSingletonProbe>();
  inactive->SetActive(false);
  EXPECT_EQ(PresentationSingletonProbe::Instance(), nullptr);  // only active ones count

  auto* first = Platform::GameObject::Create("First")->AddComponent<PresentationSingletonProbe>();
  // A second active probe does not replace the first, but takes over once the first is gone.
  auto* second = Platform::GameObject::Create("Second")->AddComponent<PresentationSingletonProbe>();
  EXPECT_EQ(PresentationSingletonProbe::Instance(), first);
  EXPECT_EQ(PresentationSingletonProbe::Instance(), first);

  PresentationSingletonProbe::lastDestroyed = 0;
  Platform::Destroy(first->gameObject());
  engine.Step(1.0f / 60);
  EXPECT_EQ(PresentationSingletonProbe::lastDestroyed, 1);  // a derived hook extends the base one
  EXPECT_EQ(PresentationSingletonProbe::Instance(), second);
}

TEST(SingletonMono, ANewRunForgetsTheCache) {
  auto engine = std::make_unique<Platform::Engine>();
  engine->Scenes().CreateScene("Test");
  Platform::GameObject::Create("A")->AddComponent<PresentationSingletonProbe>();
  ASSERT_NE(PresentationSingletonProbe::Instance(), nullptr);
  // The old engine is destroyed before the next is built, so a cached pointer kept past this line
  // would refer to a component of the ended run.
  engine.reset();

  Platform::Engine next;
  next.Scenes().CreateScene("Test");
  EXPECT_EQ(PresentationSingletonProbe::Instance(), nullptr);
}

TEST(Singleton, OneValuePerRun) {
  auto engine = std::make_unique<Platform::Engine>();
  Presentation::Singleton<Counter>::Instance().value = 5;
  EXPECT_EQ(Presentation::Singleton<Counter>::Instance().value, 5);
  engine.reset();
  Platform::Engine next;
  // The 5 written in the first run is gone, and the value is back at its initial 0.
  EXPECT_EQ(Presentation::Singleton<Counter>::Instance().value, 0);
}
