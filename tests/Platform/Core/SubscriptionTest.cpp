/*
 * Checks that a Subscription ties a handler to the lifetime of its handle, for Event and for the
 * engine's frame phases. The handler must stop when the handle is reset, replaced or destroyed,
 * and the handle must turn inactive when its source goes first. Two tests change the subscriptions
 * from inside a running Invoke.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Subscription.h"

using namespace Platform;

TEST(Subscription, HoldsItsHandlerUntilResetReplacedOrDestroyed) {
  Event<int> changed;
  std::vector<std::string> seen;
  Subscription a = changed.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
  {
    Subscription b = changed.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    changed.Invoke(1);
  }  // b goes with its scope
  changed.Invoke(2);
  // The new handler is subscribed before the assignment releases the old one, so 3 is seen by c
  // alone.
  a = changed.Subscribe([&](int v) { seen.push_back("c" + std::to_string(v)); });  // drops a's handler
  changed.Invoke(3);
  Subscription moved = std::move(a);
  EXPECT_FALSE(a.Active());  // NOLINT(bugprone-use-after-move): a moved-from handle's state is what is tested
  EXPECT_TRUE(moved.Active());
  changed.Invoke(4);
  moved.Reset();
  // A second Reset on an empty handle does nothing.
  moved.Reset();
  changed.Invoke(5);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "a2", "c3", "c4"}));
  EXPECT_TRUE(changed.Empty());
}

TEST(Subscription, AHandlerMayEndItsOwnSubscriptionWhileTheEventRuns) {
  Event<> tapped;
  int first = 0, second = 0;
  // Declared before it is assigned so that the handler can capture it by reference.
  Subscription once;
  once = tapped.Subscribe([&] {
    once.Reset();
    // Runs after the handler has ended its own subscription, so the callable must stay alive until
    // it returns.
    ++first;
  });
  Subscription always = tapped.Subscribe([&] { ++second; });
  tapped.Invoke();
  tapped.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_FALSE(once.Active());
}

TEST(Subscription, OutlivingItsSourceIsHarmless) {
  Subscription held;
  {
    Event<> gone;
    held = gone.Subscribe([] {});
    EXPECT_TRUE(held.Active());
  }
  EXPECT_FALSE(held.Active());
  held.Reset();  // touches nothing: the event has gone

  auto engine = std::make_unique<Engine>();
  int frames = 0;
  Subscription phase = engine->SubscribePhase(FramePhase::Tweens, [&] { ++frames; });
  engine->Run(2);
  phase.Reset();
  engine->Run(2);
  // Only the two frames before Reset count.
  EXPECT_EQ(frames, 2);
  phase = engine->SubscribePhase(FramePhase::Tweens, [&] { ++frames; });
  engine.reset();
  EXPECT_FALSE(phase.Active());
}

TEST(Subscription, AHandlerThatDestroysTheEventEndsTheCall) {
  auto owner = std::make_unique<Event<>>();
  int later = 0;
  // Invoke must notice that its event is gone and neither touch it again nor call the second
  // handler.
  Subscription first = owner->Subscribe([&] { owner.reset(); });
  Subscription second = owner->Subscribe([&] { ++later; });
  owner->Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(second.Active());
}
