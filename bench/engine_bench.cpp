// Frame cost and template loading of the engine core.
//   build/release/engine_bench
#include <benchmark/benchmark.h>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Data/Serializer.h"
#include "Platform/Data/Template.h"

using namespace Platform;

namespace {

class Ticking : public Behaviour {
  PLATFORM_OBJECT(Ticking, Behaviour)

 public:
  float value = 0;
  // A single addition, so the frame time measured is mostly the engine's cost of reaching each
  // component, not work done here.
  void Update() override { value += 1; }
};
REGISTER_TYPE(Ticking) { type.Field("value", &Ticking::value); }

class Quiet : public Behaviour {
  PLATFORM_OBJECT(Quiet, Behaviour)

 public:
  int data = 0;
  Ref<GameObject> link;
};
REGISTER_TYPE(Quiet) { type.Field("data", &Quiet::data).Field("link", &Quiet::link); }

// 10,000 objects in groups of 100 under 100 parents, two components each:
// one with Update, one without.
void BuildScene(int objects) {
  GameObject* group = nullptr;
  for (int i = 0; i < objects; ++i) {
    // True at i = 0, so group is set before the first child needs its transform. With 10,000
    // objects this adds 100 groups, 10,100 objects in all.
    if (i % 100 == 0) group = GameObject::Create("Group" + std::to_string(i / 100));
    GameObject* go = GameObject::Create("Object" + std::to_string(i), group->transform());
    go->AddComponent<Ticking>();
    go->AddComponent<Quiet>()->link = group;
  }
}

void BM_FrameWithTenThousandObjects(benchmark::State& state) {
  Engine engine;
  engine.Scenes().CreateScene("Bench");
  BuildScene(static_cast<int>(state.range(0)));
  engine.Step(1.0f / 60);  // starts everything
  for (auto _ : state) engine.Step(1.0f / 60);
  // Counts two components per object, 20,000 a frame for the argument 10000; the group objects are
  // left out.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_FrameWithTenThousandObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

Json TemplateOf(int objects) {
  Engine engine;
  engine.Scenes().CreateScene("Source");
  GameObject* root = GameObject::Create("Root");
  GameObject* group = nullptr;
  // The root takes one of the requested objects but the groups come on top: 10000 gives 1 root,
  // 100 groups and 9,999 leaves.
  for (int i = 0; i < objects - 1; ++i) {
    if (i % 100 == 0) group = GameObject::Create("Group" + std::to_string(i / 100), root->transform());
    GameObject* go = GameObject::Create("Object" + std::to_string(i), group->transform());
    go->AddComponent<Quiet>()->link = group;
  }
  // Returned by value, so the caller keeps the data after this function's engine is destroyed.
  return Serializer::WriteObject(*root);
}

void BM_LoadTemplate(benchmark::State& state) {
  Json data = TemplateOf(static_cast<int>(state.range(0)));
  std::string text = data.dump();
  for (auto _ : state) {
    // Built and destroyed inside the timed loop, so each result includes engine start-up and
    // teardown as well as parsing and instantiation.
    Engine engine;
    engine.Scenes().CreateScene("Bench");
    Json parsed;
    ParseJsonText(text, "bench", parsed);
    // The move gives up the parsed tree, which is why each pass parses the text into a new Json.
    Template tpl{"Bench", std::move(parsed)};
    benchmark::DoNotOptimize(Instantiate(tpl));
  }
}
BENCHMARK(BM_LoadTemplate)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_InstantiateLiveSubtree(benchmark::State& state) {
  Engine engine;
  engine.Scenes().CreateScene("Bench");
  Json data = TemplateOf(static_cast<int>(state.range(0)));
  Template tpl{"Bench", data};
  GameObject* original = Instantiate(tpl);
  original->SetActive(false);
  for (auto _ : state) {
    GameObject* copy = Instantiate(*original);
    benchmark::DoNotOptimize(copy);
    // Removing the copy is untimed, and doing it every pass keeps copies from piling up in the
    // scene. It is immediate because this loop never steps the engine.
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateLiveSubtree)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
