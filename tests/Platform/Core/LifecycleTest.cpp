/*
 * Pins the order in which components receive their lifecycle hooks. Tests build objects, drive the
 * engine by frames or direct calls, and compare the text that Recorder components append to a
 * shared journal. The journal outlives a single test, so the fixture clears it in SetUp and Take
 * empties it after reading. Other tests cover scene loading, placement and order in the Transform
 * tree, and component lookup.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Recorder.h"

using namespace Platform;
using TestSupport::AddRecorder;
using TestSupport::Journal;
using TestSupport::JournalText;
using TestSupport::Recorder;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own engine.
// GameObject::Create is given no scene, hence the one made in SetUp must exist before a test
// creates objects.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    engine.Scenes().CreateScene("Test");
  }
  void Frame() { engine.Step(1.0f / 60); }
  // Reading also clears, so an expectation covers only what happened since the previous Take.
  std::string Take() {
    std::string text = JournalText();
    Journal().clear();
    return text;
  }
  Engine engine;
};

// Awake and OnEnable run inside AddRecorder, before any frame. Start waits for the next frame and
// runs once, ahead of the first Update.
TEST_F(LifecycleTest, CreatedInActiveParentAwakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("A");
  AddRecorder(go, "a");
  EXPECT_EQ(Take(), "a.Awake a.OnEnable");
  Frame();
  EXPECT_EQ(Take(), "a.Start a.Update");
  Frame();
  EXPECT_EQ(Take(), "a.Update");
}

TEST_F(LifecycleTest, CreatedUnderInactiveParentWaitsForActivation) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent->transform());
  AddRecorder(child, "c");
  Frame();
  EXPECT_EQ(Take(), "");
  // The hooks run inside SetActive itself, so the journal is read without a frame between.
  parent->SetActive(true);
  EXPECT_EQ(Take(), "c.Awake c.OnEnable");
  Frame();
  EXPECT_EQ(Take(), "c.Start c.Update");
}

// Each component gets its Awake and OnEnable as a pair before the next component is touched, in
// the order the components were added, and a parent's components come before its children's.
TEST_F(LifecycleTest, ActivatingASubtreeRunsAwakeAndOnEnablePerComponentParentsFirst) {
  GameObject* root = GameObject::Create("Root");
  root->SetActive(false);
  AddRecorder(root, "r1");
  AddRecorder(root, "r2");
  GameObject* child = GameObject::Create("Child", root->transform());
  AddRecorder(child, "c");
  GameObject* hidden = GameObject::Create("Hidden", root->transform());
  // The object's own flag stays off when the root is switched on, which is why no "h" entry
  // appears in any of the three lists.
  hidden->SetActive(false);
  AddRecorder(hidden, "h");
  root->SetActive(true);
  EXPECT_EQ(Take(), "r1.Awake r1.OnEnable r2.Awake r2.OnEnable c.Awake c.OnEnable");
  root->SetActive(false);
  EXPECT_EQ(Take(), "r1.OnDisable r2.OnDisable c.OnDisable");
  root->SetActive(true);
  EXPECT_EQ(Take(), "r1.OnEnable r2.OnEnable c.OnEnable") << "Awake runs once";
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndNoSecondAwakeOrStart) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = AddRecorder(go, "a");
  Frame();
  Take();
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), "a.OnDisable");
  r->SetEnabled(true);
  Frame();
  // Enabling again brings OnEnable only; Awake and Start were spent in the first frame.
  EXPECT_EQ(Take(), "a.OnEnable a.Update");
}

// Awake does not wait for a frame but Start does. A component that is disabled when the frame
// comes keeps its Start pending until the first frame in which it is enabled.
TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabledAgain) {
  GameObject* go = GameObject::Create("A");
  Recorder* r = AddRecorder(go, "a");
  r->SetEnabled(false);
  Frame();
  EXPECT_EQ(Take(), "a.Awake a.OnEnable a.OnDisable");
  r->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), "a.OnEnable a.Start a.Update");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* go = GameObject::Create("A");
  Recorder* spawner = AddRecorder(go, "s");
  bool spawned = false;
  spawner->onUpdate = [&](Recorder& self) {
    // Without this guard another recorder would be added in every frame, and the second journal
    // would hold a further Awake and OnEnable.
    if (spawned) return;
    spawned = true;
    AddRecorder(self.gameObject(), "n");
  };
  Frame();
  EXPECT_EQ(Take(), "s.Awake s.OnEnable s.Start s.Update n.Awake n.OnEnable");
  Frame();
  // Pending Starts run before the frame's Updates, so n.Start precedes s.Update although n was
  // added later.
  EXPECT_EQ(Take(), "n.Start s.Update n.Update");
}

TEST_F(LifecycleTest, DestroyDuringAFrameTakesEffectAtItsEnd) {
  GameObject* victim = GameObject::Create("Victim");
  AddRecorder(victim, "v");
  GameObject* child = GameObject::Create("Child", victim->transform());
  AddRecorder(child, "c");
  GameObject* killer = GameObject::Create("Killer");
  Recorder* k = AddRecorder(killer, "k");
  // Does not keep the object alive: it turns false once the object is gone, which is what the test
  // watches.
  Ref<GameObject> handle(victim);
  Frame();
  Take();
  k->onUpdate = [&](Recorder&) {
    // In the last frame the handle is already empty, so k only records its Update.
    if (handle) {
      Destroy(handle.get());
      EXPECT_TRUE(handle) << "still there until the end of the frame";
    }
  };
  Frame();
  // The whole subtree gets OnDisable first, then OnDestroy, each with the parent ahead of the
  // child.
  EXPECT_EQ(Take(), "v.Update c.Update k.Update v.OnDisable c.OnDisable v.OnDestroy c.OnDestroy");
  EXPECT_FALSE(handle);
  Frame();
  EXPECT_EQ(Take(), "k.Update");
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsScaledTime) {
  GameObject* go = GameObject::Create("A");
  Ref<GameObject> handle(go);
  Destroy(go, 0.5f);
  // With frames of 1/60 second, 29 of them make about 0.483 s and 31 about 0.517 s, one on each
  // side of the 0.5 s delay with room for rounding.
  engine.Run(29);
  EXPECT_TRUE(handle);
  engine.Run(2);
  EXPECT_FALSE(handle);
}

// OnDestroy is the counterpart of Awake: a component that never awoke is removed silently.
TEST_F(LifecycleTest, ObjectThatWasNeverActiveGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("A");
  go->SetActive(false);
  AddRecorder(go, "a");
  Destroy(go);
  Frame();
  EXPECT_EQ(Take(), "");
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* go = GameObject::Create("A");
  Recorder* a = AddRecorder(go, "a");
  AddRecorder(go, "b");
  Frame();
  Take();
  Destroy(a);
  Frame();
  // Destroy only marks the component, so a still gets this frame's Update before its closing
  // hooks.
  EXPECT_EQ(Take(), "a.Update b.Update a.OnDisable a.OnDestroy");
  EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, TransformCannotBeDestroyed) {
  GameObject* go = GameObject::Create("A");
  LogCapture log;
  Destroy(go->transform());
  Frame();
  EXPECT_TRUE(log.Contains("cannot be destroyed", LogLevel::Error));
  EXPECT_NE(go->transform(), nullptr);
}

// A single load replaces the scenes at the end of the frame: old objects get their last hooks
// before new ones awake, while an object marked with DontDestroyOnLoad goes through the load
// without any hook.
TEST_F(LifecycleTest, SingleLoadRunsOldHooksBeforeNewAwakeAndKeepsMarkedObjects) {
  // The builder returns false for a name it does not know. Its roots are detached, so their
  // components stay asleep until the scene manager attaches them.
  engine.Scenes().SetSceneBuilder([](const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots) {
    if (name != "Next") return false;
    auto root = GameObject::CreateDetached("NextRoot");
    AddRecorder(root.get(), "new");
    roots.push_back(std::move(root));
    return true;
  });
  GameObject* old = GameObject::Create("Old");
  AddRecorder(old, "old");
  GameObject* kept = GameObject::Create("Kept");
  AddRecorder(kept, "kept");
  DontDestroyOnLoad(kept);
  Frame();
  Take();
  engine.Scenes().LoadScene("Next");
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Test") << "loads wait for the end of the frame";
  Frame();
  // The load comes after this frame's Updates, so the new recorder awakes here but its Start is
  // not yet due.
  EXPECT_EQ(Take(), "old.Update kept.Update old.OnDisable old.OnDestroy new.Awake new.OnEnable");
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Next");
  // The kept object lives on, yet the place that holds it is not counted as a scene.
  EXPECT_EQ(engine.Scenes().sceneCount(), 1);
  EXPECT_NE(FindObjectOfType<Recorder>(), nullptr);
  auto all = FindObjectsOfType<Recorder>();
  ASSERT_EQ(all.size(), 2u);
  // Objects of loaded scenes are listed ahead of kept ones.
  EXPECT_EQ(all[0]->tag, "new");
  EXPECT_EQ(all[1]->tag, "kept");
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheActiveSceneAndUnknownSceneChangesNothing) {
  engine.Scenes().SetSceneBuilder([](const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots) {
    if (name != "Extra") return false;
    roots.push_back(GameObject::CreateDetached("ExtraRoot"));
    return true;
  });
  GameObject::Create("Stay");
  engine.Scenes().LoadScene("Extra", LoadSceneMode::Additive);
  Frame();
  ASSERT_EQ(engine.Scenes().sceneCount(), 2);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->name(), "Test");
  LogCapture log;
  // The builder refuses this name, so the load fails with an error and both loaded scenes stay.
  engine.Scenes().LoadScene("Missing");
  Frame();
  EXPECT_TRUE(log.Contains("Missing", LogLevel::Error));
  EXPECT_EQ(engine.Scenes().sceneCount(), 2);
}

TEST_F(LifecycleTest, PauseAndQuitReachEnabledComponentsOfActiveObjects) {
  AddRecorder(GameObject::Create("A"), "a");
  GameObject* off = GameObject::Create("Off");
  AddRecorder(off, "off");
  off->SetActive(false);
  Take();
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  engine.Quit();
  // The second recorder awoke before its object was switched off. It is therefore owed an
  // OnDestroy, but gets no Pause or Quit, and no second OnDisable.
  EXPECT_EQ(Take(), "a.Pause a.Resume a.Quit a.OnDisable a.OnDestroy off.OnDestroy");
  EXPECT_TRUE(engine.HasQuit());
}

// Quit runs OnDisable and OnDestroy, but just letting an Engine go out of scope must leave the
// journal empty. The Take inside the block throws away what creation and the first frame wrote.
TEST_F(LifecycleTest, DestroyingTheEngineRunsNoHooks) {
  {
    Engine inner;
    inner.Scenes().CreateScene("Inner");
    AddRecorder(GameObject::Create("A"), "a");
    inner.Step(1.0f / 60);
    Take();
  }
  EXPECT_EQ(Take(), "");
}

TEST(TransformTest, ReparentingKeepsWorldOrLocalPlacement) {
  Engine engine;
  engine.Scenes().CreateScene("T");
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetLocalPosition({100, 50});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetLocalRotation(90);
  GameObject* a = GameObject::Create("A");
  a->transform()->SetLocalPosition({10, 0});
  // With true the world position stays and the local one is recomputed: (10, 0) minus (100, 50) is
  // (-90, -50), turned back by 90 degrees it is (-50, 90), and divided by the scale of 2 it is
  // (-25, 45).
  a->transform()->SetParent(parent->transform(), true);
  Vector3 world = a->transform()->position();
  EXPECT_NEAR(world.x, 10, 1e-3);
  EXPECT_NEAR(world.y, 0, 1e-3);
  Vector3 local = a->transform()->localPosition();
  EXPECT_NEAR(local.x, -25, 1e-3);  // rotated back by 90 degrees and halved
  EXPECT_NEAR(local.y, 45, 1e-3);

  GameObject* b = GameObject::Create("B");
  b->transform()->SetLocalPosition({10, 0});
  // With false the local position stays and the object moves in the world: (10, 0) doubled is (20,
  // 0), turned by 90 degrees it is (0, 20), and added to (100, 50) it is (100, 70).
  b->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(b->transform()->localPosition(), (Vector3{10, 0}));
  world = b->transform()->position();
  EXPECT_NEAR(world.x, 100, 1e-3);
  EXPECT_NEAR(world.y, 70, 1e-3);
}

TEST(TransformTest, SiblingIndexOrdersChildren) {
  Engine engine;
  engine.Scenes().CreateScene("T");
  GameObject* p = GameObject::Create("P");
  GameObject* a = GameObject::Create("A", p->transform());
  GameObject* b = GameObject::Create("B", p->transform());
  GameObject* c = GameObject::Create("C", p->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  // An index past the end is cut to the last place: the order goes from c, a, b to c, b, a.
  a->transform()->SetSiblingIndex(5);
  EXPECT_EQ(p->GetChild(2), a);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  LogCapture log;
  // Hanging p under its own child would make a cycle, so the call logs an error and p stays a
  // root.
  p->transform()->SetParent(a->transform());
  EXPECT_TRUE(log.Contains("descendant", LogLevel::Error));
  EXPECT_EQ(p->parent(), nullptr);
}

TEST(TransformTest, DeactivatingThroughReparentingUnderAnInactiveObject) {
  Engine engine;
  engine.Scenes().CreateScene("T");
  // Plain TEST cases do not run the fixture's SetUp, so the journal is emptied by hand.
  Journal().clear();
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* a = GameObject::Create("A");
  AddRecorder(a, "a");
  // Moving under an inactive parent ends the object's activity at once, so OnDisable comes from
  // SetParent and not from a frame.
  a->transform()->SetParent(off->transform());
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(JournalText(), "a.Awake a.OnEnable a.OnDisable");
}

}  // namespace

namespace {
// The mover leaves root's child list while the activation is walking through it. A walk by bare
// index would then step over the next child, so the test demands that n awakes too.
TEST_F(LifecycleTest, AwakeThatMovesItsObjectAwayDoesNotSkipSiblings) {
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  GameObject* root = GameObject::Create("Root");
  root->SetActive(false);
  GameObject* mover = GameObject::Create("Mover", root->transform());
  // The callback can be set after AddRecorder only because root is inactive and Awake has not run
  // yet.
  AddRecorder(mover, "m")->onAwake = [&](Recorder& self) { self.transform()->SetParent(elsewhere->transform()); };
  AddRecorder(GameObject::Create("Next", root->transform()), "n");
  Take();
  root->SetActive(true);
  EXPECT_EQ(Take(), "m.Awake m.OnEnable n.Awake n.OnEnable");
  EXPECT_EQ(mover->parent(), elsewhere);
}
}  // namespace

namespace {
// Lookups towards parents and towards children both start at the object itself, so a component
// there is found before any relative's.
TEST(ComponentTest, LooksUpComponentsThroughItsObject) {
  Engine engine;
  engine.Scenes().CreateScene("T");
  GameObject* parent = GameObject::Create("P");
  Recorder* up = AddRecorder(parent, "up");
  GameObject* child = GameObject::Create("C", parent->transform());
  Recorder* here = AddRecorder(child, "here");
  GameObject* leaf = GameObject::Create("L", child->transform());
  Recorder* down = AddRecorder(leaf, "down");
  EXPECT_EQ(here->GetComponent<Recorder>(), here);
  EXPECT_EQ(down->GetComponentInParent<Transform>(), leaf->transform());
  EXPECT_EQ(leaf->transform()->GetComponentInParent<Recorder>(), down);
  EXPECT_EQ(up->GetComponentInChildren<Recorder>(), up);
  EXPECT_EQ(up->GetComponentsInChildren<Recorder>().size(), 3u);
  leaf->SetActive(false);
  // Inactive objects are left out unless true is passed, so the count falls from 3 to 2 and
  // returns to 3.
  EXPECT_EQ(up->GetComponentsInChildren<Recorder>().size(), 2u);
  EXPECT_EQ(up->GetComponentsInChildren<Recorder>(true).size(), 3u);
}
}  // namespace

namespace {
// The same hazard among scene roots: the first root moves itself to the kept scene during its
// Awake, and the root after it must still be woken.
TEST_F(LifecycleTest, RootThatKeepsItselfAcrossLoadsInAwakeDoesNotSkipTheNextRoot) {
  engine.Scenes().SetSceneBuilder([](const std::string&, std::vector<std::unique_ptr<GameObject>>& roots) {
    auto keeper = GameObject::CreateDetached("Keeper");
    AddRecorder(keeper.get(), "k")->onAwake = [](Recorder& self) { DontDestroyOnLoad(self.gameObject()); };
    roots.push_back(std::move(keeper));
    auto next = GameObject::CreateDetached("Next");
    AddRecorder(next.get(), "n");
    roots.push_back(std::move(next));
    return true;
  });
  Take();
  // Loads within the call, so the journal can be read without a frame.
  engine.Scenes().LoadSceneNow("Two");
  EXPECT_EQ(Take(), "k.Awake k.OnEnable n.Awake n.OnEnable");
  EXPECT_EQ(engine.Scenes().KeptScene().rootCount(), 1u);
}
}  // namespace
