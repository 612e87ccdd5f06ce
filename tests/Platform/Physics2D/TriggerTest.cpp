/*
 * Checks when overlapping 2D colliders send trigger messages, and the overlap geometry beneath
 * them. The fixture places a collider and a recording probe on each object; a test moves or
 * switches colliders, runs a frame and drains the probes to compare the exact messages. New
 * overlaps are looked for during a frame, whereas disabling a collider sends its exit at once, so
 * some checks deliberately run no frame first. The shape tests at the end use no probes and ask
 * the colliders and the world directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Physics2D/BoxCollider2D.h"
#include "Platform/Physics2D/CircleCollider2D.h"
#include "Platform/Physics2D/Physics2DWorld.h"

using namespace Platform;

namespace {

// Writes every trigger message it gets as "enter Other" / "exit Other".
class TriggerProbe : public Behaviour {
  PLATFORM_OBJECT(TriggerProbe, Behaviour)

 public:
  // The message is recorded before the callback runs. A callback that disables the other collider
  // triggers an exit while it is still running, and this order keeps "enter" ahead of "exit" in
  // the list.
  void OnTriggerEnter2D(Collider2D* other) {
    calls.push_back(std::string("enter ") + (other ? other->gameObject()->name() : "null"));
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit2D(Collider2D* other) {
    calls.push_back(std::string("exit ") + (other ? other->gameObject()->name() : "null"));
  }
  // Returns the messages joined by ", " and forgets them, so a later call reports just what came
  // since. Some tests call it merely to discard messages.
  std::string Take() {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : ", ") + c;
    calls.clear();
    return out;
  }
  std::vector<std::string> calls;
  std::function<void(Collider2D*)> onEnter;
};

}  // namespace

REGISTER_TYPE(TriggerProbe) {
  type.Method("OnTriggerEnter2D", &TriggerProbe::OnTriggerEnter2D)
      .Method("OnTriggerExit2D", &TriggerProbe::OnTriggerExit2D);
}

namespace {

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.Scenes().CreateScene("Test"); }
  template <class C>
  C* Make(const char* name, Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* collider = go->AddComponent<C>();
    probes.push_back(go->AddComponent<TriggerProbe>());
    return collider;
  }
  TriggerProbe* Probe(Collider2D* c) { return c->gameObject()->GetComponent<TriggerProbe>(); }
  void Frame() { engine.Step(1.0f / 60); }
  Engine engine;
  std::vector<TriggerProbe*> probes;
};

TEST_F(TriggerTest, EnterOnceStaySilentExitWhenApart) {
  auto* a = Make<CircleCollider2D>("A", {0, 0});
  // Far enough away that the first frame must stay silent: the box begins at x = 4.5 and the
  // circle ends at 0.5.
  auto* b = Make<BoxCollider2D>("B", {5, 0});
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "");

  b->transform()->SetPosition(Vector2{0.9f, 0});  // box edge at 0.4, circle reaches 0.5
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "enter B");
  EXPECT_EQ(Probe(b)->Take(), "enter A");
  // The pair is one contact, although both sides got a message.
  EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 1u);
  engine.Run(5);
  // Still overlapping, with the box edge now at 0.1, so moving within a contact must not send a
  // second enter.
  b->transform()->SetPosition(Vector2{0.6f, 0});
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "");
  EXPECT_EQ(Probe(b)->Take(), "");

  // The box edge is now at 0.6, beyond the circle's 0.5, which ends the contact.
  b->transform()->SetPosition(Vector2{1.1f, 0});
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "exit B");
  EXPECT_EQ(Probe(b)->Take(), "exit A");
  EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 0u);
}

TEST_F(TriggerTest, TheSurvivorHearsTheExitWhenTheOtherSideGoes) {
  auto* a = Make<CircleCollider2D>("A", {0, 0});
  // The centres are 0.5 apart and the radii add up to 1, so the circles overlap from the first
  // frame.
  auto* b = Make<CircleCollider2D>("B", {0.5f, 0});
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "enter B");
  Probe(b)->Take();

  // Deactivation: the exit comes at once and names the collider that left.
  b->gameObject()->SetActive(false);
  // No frame has run since the deactivation, which proves that the exit is sent from within
  // SetActive.
  EXPECT_EQ(Probe(a)->Take(), "exit B");
  EXPECT_EQ(Probe(b)->Take(), "");
  engine.Run(3);
  EXPECT_EQ(Probe(a)->Take(), "");
  b->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "enter B");
  EXPECT_EQ(Probe(b)->Take(), "enter A");

  // Disabling the collider alone.
  b->SetEnabled(false);
  EXPECT_EQ(Probe(a)->Take(), "exit B");
  b->SetEnabled(true);
  // Enabling needs a frame before the overlap is found again, unlike disabling.
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "enter B");
  Probe(b)->Take();

  // Destroying: the exit arrives at the end of the frame, with B still there.
  Destroy(b->gameObject());
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "exit B");
  // A further frame shows that the exit is not repeated. B's probe is not read any more, since its
  // object has been destroyed.
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "");
  EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 0u);
}

TEST_F(TriggerTest, WhichPairsCount) {
  auto* a = Make<CircleCollider2D>("A", {0, 0});
  auto* b = Make<CircleCollider2D>("B", {0.5f, 0});
  // With both circles solid, the box added below is the only trigger and the source of the first
  // messages.
  a->isTrigger = false;
  b->isTrigger = false;
  // A second collider on A's own object never pairs with A.
  auto* own = a->gameObject()->AddComponent<BoxCollider2D>();
  own->isTrigger = true;
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "enter B");  // from `own`, a trigger, against the solid B
  EXPECT_EQ(Probe(b)->Take(), "enter A");
  own->SetEnabled(false);
  EXPECT_EQ(Probe(a)->Take(), "");  // own's exit went to B only
  EXPECT_EQ(Probe(b)->Take(), "exit A");
  Frame();  // two solid colliders: no trigger messages
  EXPECT_EQ(Probe(a)->Take(), "");
  // One trigger in the pair is enough, and the change counts for an overlap that already existed.
  b->isTrigger = true;
  Frame();
  EXPECT_EQ(Probe(a)->Take(), "enter B");
}

TEST_F(TriggerTest, AReceiverThatDisablesTheOtherSideEndsTheContactCleanly) {
  auto* a = Make<CircleCollider2D>("A", {0, 0});
  auto* b = Make<CircleCollider2D>("B", {0.5f, 0});
  // Whichever side hears first disables the other.
  for (auto* probe : probes) probe->onEnter = [](Collider2D* other) { other->SetEnabled(false); };
  // If A hears first, it records "enter B" and disables B, whose exit reaches A at once. B's own
  // enter must then be dropped, or B would hear of a contact that has ended.
  Frame();
  std::string first = Probe(a)->Take(), second = Probe(b)->Take();
  // One side got the enter, then the exit of the collider it disabled; the
  // disabled side heard nothing.
  EXPECT_TRUE((first == "enter B, exit B" && second.empty()) || (second == "enter A, exit A" && first.empty()))
      << first << " | " << second;
  EXPECT_EQ(Physics2DWorld::Get().ContactCount(), 0u);
}

TEST(Physics2DShapesTest, CircleAndBoxOverlapInWorldSpace) {
  Engine engine;
  engine.Scenes().CreateScene("Test");
  GameObject* parent = GameObject::Create("Parent");
  GameObject* boxGo = GameObject::Create("Box", parent->transform());
  auto* box = boxGo->AddComponent<BoxCollider2D>();
  box->size = {2, 2};
  GameObject* circleGo = GameObject::Create("Circle");
  auto* circle = circleGo->AddComponent<CircleCollider2D>();
  circle->radius = 0.5f;

  // One placement of box and circle. Each row sets rotation, scale and position anew, so no row
  // depends on the one before.
  struct Case {
    const char* what;
    float boxRotation;
    Vector3 parentScale;
    Vector2 circleAt;
    bool overlaps;
  };
  // The box reaches 1 from its centre and the circle's radius is 0.5. Exact contact counts: 1.5 -
  // 0.5 = 1. At (1.4, 1.4) the corner (1, 1) is 0.566 away, too far. Turned by 45 degrees, the
  // corner lies at x = 1.414 and a circle at 1.7 reaches 1.2. With the parent's x scale of 3 the
  // box reaches 3, and a circle at 3.4 reaches 2.9.
  const Case cases[] = {
      {"touching an edge", 0, {1, 1, 1}, {1.5f, 0}, true},
      {"near the corner, outside it", 0, {1, 1, 1}, {1.4f, 1.4f}, false},
      {"centre inside the box", 0, {1, 1, 1}, {0.2f, 0.3f}, true},
      {"the box turned 45 degrees reaches the corner", 45, {1, 1, 1}, {1.7f, 0}, true},
      {"the turned box leaves the corner region free", 45, {1, 1, 1}, {1.1f, 1.1f}, false},
      {"the parent's scale widens the box", 0, {3, 1, 1}, {3.4f, 0}, true},
      {"... but not its height", 0, {3, 1, 1}, {0, 1.6f}, false},
  };
  for (const Case& c : cases) {
    boxGo->transform()->SetLocalRotation(c.boxRotation);
    parent->transform()->SetLocalScale(c.parentScale);
    circleGo->transform()->SetPosition(c.circleAt);
    EXPECT_EQ(circle->IsTouching(*box), c.overlaps) << c.what;
    // Asked from both sides, because the answer must not depend on which shape does the asking.
    EXPECT_EQ(box->IsTouching(*circle), c.overlaps) << c.what;
  }

  // Boxes against boxes, the offset and the circle's scale.
  parent->transform()->SetLocalScale({1, 1, 1});
  boxGo->transform()->SetLocalRotation(45);
  GameObject* otherGo = GameObject::Create("Other");
  auto* other = otherGo->AddComponent<BoxCollider2D>();
  // The other box reaches 0.5 from its centre, so its left edge is at 1.3 here and at 1.5 after
  // the next move.
  otherGo->transform()->SetPosition(Vector2{1.8f, 0});
  EXPECT_TRUE(other->IsTouching(*box));  // the diamond reaches x = 1.414
  otherGo->transform()->SetPosition(Vector2{2.0f, 0});
  EXPECT_FALSE(other->IsTouching(*box));
  // Inside the diamond's bounding square but off its slanted edge x + y = 1.414.
  otherGo->transform()->SetPosition(Vector2{2.0f, 2.0f});
  // The centre moves to (1.4, 1.4) and the nearest corner to (0.9, 0.9), whose sum 1.8 exceeds
  // 1.414. The next offset puts that corner at (0.7, 0.7), and 1.4 is just inside.
  other->offset = {-0.6f, -0.6f};
  EXPECT_FALSE(other->IsTouching(*box));
  other->offset = {-0.8f, -0.8f};
  EXPECT_TRUE(other->IsTouching(*box));
  circleGo->transform()->SetPosition(Vector2{0, 3});
  EXPECT_FALSE(circle->IsTouching(*box));
  // The circle's lowest point was 2.5, above the diamond's tip at 1.414. Scaled by 3.5 it becomes
  // 3 - 1.75 = 1.25, which overlaps.
  circleGo->transform()->SetLocalScale({1, 3.5f, 1});
  EXPECT_TRUE(circle->IsTouching(*box));
}

TEST(Physics2DShapesTest, OverlapPointFindsTheEnabledCollidersThere) {
  Engine engine;
  engine.Scenes().CreateScene("Test");
  auto* big = GameObject::Create("Big")->AddComponent<CircleCollider2D>();
  big->radius = 2;
  auto* small = GameObject::Create("Small")->AddComponent<BoxCollider2D>();
  small->transform()->SetPosition(Vector2{1, 0});
  auto* off = GameObject::Create("Off")->AddComponent<CircleCollider2D>();
  off->SetEnabled(false);
  Physics2DWorld& world = Physics2DWorld::Get();
  // The vectors are compared in order, so big has to come before small.
  EXPECT_EQ(world.OverlapPoint({1.2f, 0.1f}), (std::vector<Collider2D*>{big, small}));
  EXPECT_EQ(world.OverlapPoint({-1.5f, 0}), (std::vector<Collider2D*>{big}));
  EXPECT_TRUE(world.OverlapPoint({5, 5}).empty());
  small->transform()->SetPosition(Vector2{4, 4});  // queries see the transforms as they are now
  // The point is exactly the moved box's corner, so the border counts as inside. No frame has run
  // since the move.
  EXPECT_EQ(world.OverlapPoint({4.5f, 4.5f}), (std::vector<Collider2D*>{small}));
}

}  // namespace
