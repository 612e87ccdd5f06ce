/*
 * Checks calling methods by name on a small tree of objects, through messages, event lists and
 * named events. Listener components on the tree append their id, method and argument to one shared
 * vector. A test sends something and then reads the vector as a single string, which compares both
 * the receivers and their order and empties it for the next step. The tests of named events use
 * plain counters instead, and a log capture shows the errors raised when a call finds no receiver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Messages/EventList.h"
#include "Platform/Messages/NamedEvents.h"

using namespace Platform;

namespace {

// Outlasts a single test, which is why SetUp clears it before building the tree.
std::vector<std::string> received;

class Listener : public Behaviour {
  PLATFORM_OBJECT(Listener, Behaviour)

 public:
  std::string id = "?";
  void Hello() { received.push_back(id + ".Hello"); }
  void Count(int n) { received.push_back(id + ".Count(" + std::to_string(n) + ")"); }
  void Target(GameObject* go) { received.push_back(id + ".Target(" + (go ? go->name() : "null") + ")"); }
};

REGISTER_TYPE(Listener) {
  type.Field("id", &Listener::id)
      .Method("Hello", &Listener::Hello)
      .Method("Count", &Listener::Count)
      .Method("Target", &Listener::Target);
}

Listener* Add(GameObject* go, const std::string& id) {
  auto* l = go->AddComponent<Listener>();
  l->id = id;
  return l;
}

// Root holds Mid, and Mid holds Leaf and Off. Mid carries two listeners to show the order within
// one object, and Off is inactive to show what gets skipped.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    engine.Scenes().CreateScene("Test");
    root = GameObject::Create("Root");
    Add(root, "root");
    mid = GameObject::Create("Mid", root->transform());
    Add(mid, "mid1");
    Add(mid, "mid2");
    leaf = GameObject::Create("Leaf", mid->transform());
    Add(leaf, "leaf");
    off = GameObject::Create("Off", mid->transform());
    Add(off, "off");
    off->SetActive(false);
  }
  std::string Received() {
    std::string out;
    for (auto& s : received) out += (out.empty() ? "" : " ") + s;
    received.clear();
    return out;
  }
  Engine engine;
  GameObject *root, *mid, *leaf, *off;
};

TEST_F(MessagesTest, SendReachesEveryComponentInOrderWithTheArgument) {
  mid->GetComponents<Listener>()[1]->SetEnabled(false);
  mid->SendMessage("Count", 3);
  EXPECT_EQ(Received(), "mid1.Count(3) mid2.Count(3)") << "disabled components receive messages too";
}

TEST_F(MessagesTest, UpwardsAndBroadcastSkipInactiveObjects) {
  // Climbs from the leaf through its ancestors, while the broadcast below visits a parent before
  // its children.
  leaf->SendMessageUpwards("Hello");
  EXPECT_EQ(Received(), "leaf.Hello mid1.Hello mid2.Hello root.Hello");
  root->BroadcastMessage("Hello");
  EXPECT_EQ(Received(), "root.Hello mid1.Hello mid2.Hello leaf.Hello");
  LogCapture log;
  off->SendMessage("Hello");
  EXPECT_EQ(Received(), "");
  EXPECT_TRUE(log.Contains("no receiver", LogLevel::Error)) << "an inactive object is no receiver";
}

TEST_F(MessagesTest, ReceiverOptionsAndUnknownNames) {
  GameObject* bare = GameObject::Create("Bare");
  {
    LogCapture log;
    bare->SendMessage("Hello");
    EXPECT_TRUE(log.Contains("SendMessage Hello has no receiver on /Bare", LogLevel::Error));
  }
  {
    LogCapture log;
    bare->SendMessage("Hello", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(log.Lines().size(), 0u);
  }
  {
    LogCapture log;
    // DontRequireReceiver silences a missing receiver, as in the block above, but not a name that
    // no type has.
    root->BroadcastMessage("Helo", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(log.Contains("no type has a method", LogLevel::Error)) << "a misspelt name is always reported";
  }
}

TEST_F(MessagesTest, EventListCallsTargetsThenCodeListeners) {
  EventList list;
  list.entries.push_back({Ref<Object>(leaf->GetComponent<Listener>()), "Count", 7});
  list.entries.push_back({Ref<Object>(mid->GetComponent<Listener>()), "Target", Ref<Object>(leaf)});
  // An entry can also name a method of the object itself; its effect shows in activeSelf below,
  // not in the vector.
  list.entries.push_back({Ref<Object>(root), "SetActive", false});
  list.AddListener([] { received.push_back("code"); });
  list.Invoke();
  EXPECT_EQ(Received(), "leaf.Count(7) mid1.Target(Leaf) code");
  EXPECT_FALSE(root->activeSelf());

  LogCapture log;
  Destroy(leaf);
  // The step lets the destruction take effect, so the first entry's target is gone when the list
  // is invoked again.
  engine.Step(1.0f / 60);
  list.Invoke();
  EXPECT_TRUE(log.Contains("missing or has been destroyed", LogLevel::Error));
}

TEST_F(MessagesTest, NamedEventsBroadcastToLiveListeners) {
  auto& events = NamedEvents::Get();
  int a = 0, b = 0;
  EventToken ta = events.AddListener("door", [&] { ++a; });
  Listener* owner = leaf->GetComponent<Listener>();
  events.AddListener(
      "door", [&] { ++b; }, owner);
  events.Broadcast("door");
  // One listener goes by its token, the other through its owner's destruction, so the later
  // broadcast leaves both counters at 1.
  events.RemoveListener("door", ta);
  Destroy(leaf);
  engine.Step(1.0f / 60);
  events.Broadcast("door");
  events.Broadcast("nobody listens");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1) << "a destroyed owner's listener is dropped";
  EXPECT_EQ(events.ListenerCount("door"), 0u);
}

TEST_F(MessagesTest, ListenerMayRemoveItselfDuringBroadcast) {
  auto& events = NamedEvents::Get();
  int calls = 0;
  // Declared ahead of the lambda and captured by reference, because the listener has to read the
  // value AddListener returns, not the 0 it starts with.
  EventToken token = 0;
  token = events.AddListener("once", [&] {
    ++calls;
    events.RemoveListener("once", token);
  });
  events.Broadcast("once");
  events.Broadcast("once");
  EXPECT_EQ(calls, 1);
}

TEST_F(MessagesTest, SubscriptionsToNamedEventsAndCallbackListsEndWithTheirHolder) {
  int door = 0, clicks = 0;
  // Outlives the block, so it can be invoked again after both subscriptions have ended.
  EventList list;
  {
    Subscription listening = NamedEvents::Get().Subscribe("door", [&] { ++door; });
    Subscription clicking = list.Subscribe([&] { ++clicks; });
    NamedEvents::Get().Broadcast("door");
    list.Invoke();
  }
  NamedEvents::Get().Broadcast("door");
  list.Invoke();
  EXPECT_EQ(door, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(NamedEvents::Get().ListenerCount("door"), 0u);
  EXPECT_EQ(list.ListenerCount(), 0u);
}

}  // namespace
