/*
 * Checks lookup of scene objects and positions by name, and the story steps that work through such
 * names or through named events. Each test starts with a fresh engine whose scene already holds a
 * registry and a position manager, builds its own nodes in code, then executes steps by hand and
 * advances frames where time matters. Steps look their object up when they execute, so a test
 * registers the named object before Execute unless its absence is the point.
 */
#include <gtest/gtest.h>

#include "GameLogic/ActionControlAnimator.h"
#include "GameLogic/ActionEventNamedBroadcaster.h"
#include "GameLogic/ActionSequence.h"
#include "GameLogic/ActionWaitForAnimationComplete.h"
#include "GameLogic/ActionWaitForButtonClick.h"
#include "GameLogic/EventNamedPerformer.h"
#include "GameLogic/GameEvent.h"
#include "GameLogic/NamedObject.h"
#include "GameLogic/NamedObjectRegistry.h"
#include "GameLogic/Position.h"
#include "GameLogic/PositionManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"
#include "Platform/Messages/NamedEvents.h"
#include "Platform/UI/Button.h"
#include "StoryTestSupport.h"

using namespace GameLogic;
using namespace StoryTest;

namespace {

class NamedObjectsTest : public ::testing::Test {
 protected:
  // Must stay the first member: members are initialised in declaration order, and the Node calls
  // below need the engine and scene that StoryRun creates.
  StoryRun run;
  NamedObjectRegistry* registry = Node("Registry")->AddComponent<NamedObjectRegistry>();
  PositionManager* positions = Node("Positions")->AddComponent<PositionManager>();

  // The node's own name is the key it is registered under. The node is active, so the object is
  // registered before AddComponent returns.
  NamedObject* Named(const std::string& name) { return Node(name)->AddComponent<NamedObject>(); }
};

TEST_F(NamedObjectsTest, ADuplicateNameIsRefusedAndTheFirstObjectKeepsIt) {
  NamedObject* first = Named("Prop");
  // Opened before the second object is added, because the refusal is logged while that component
  // is being added.
  Platform::LogCapture log;
  NamedObject* second = Named("Prop");

  EXPECT_TRUE(log.Contains("NamedObjectRegistry already contains NamedObject Prop", Platform::LogLevel::Error));
  EXPECT_EQ(registry->Get("Prop"), first);
  // Adding the refused object by hand fails the same way: a null result means the name is taken.
  EXPECT_EQ(registry->Add(second), nullptr);

  // Destroying the refused one leaves the owner of the name registered.
  Platform::DestroyImmediate(second->gameObject());
  EXPECT_EQ(registry->Get("Prop"), first);
  Platform::DestroyImmediate(first->gameObject());
  EXPECT_EQ(registry->Get("Prop"), nullptr);
}

TEST_F(NamedObjectsTest, ObjectsAreFoundFromTheirFirstActivationToTheirDestruction) {
  auto* hidden = Node("Hidden");
  // Deactivated before the component is added; on an active node it would register straight away
  // and the first check would fail.
  hidden->SetActive(false);
  NamedObject* later = hidden->AddComponent<NamedObject>();
  EXPECT_EQ(registry->Get("Hidden"), nullptr);  // never active: not created yet
  hidden->SetActive(true);
  EXPECT_EQ(registry->Get("Hidden"), later);
  hidden->SetActive(false);
  EXPECT_EQ(registry->Get("Hidden"), later);  // deactivating keeps it

  // The typed lookup returns a component of the named object. It gives null both when the object
  // lacks that component and when the name is unknown.
  EXPECT_EQ(registry->Get<Platform::Transform>("Hidden"), hidden->transform());
  EXPECT_EQ(registry->Get<Platform::Button>("Hidden"), nullptr);
  EXPECT_EQ(registry->Get<Platform::Transform>("Nobody"), nullptr);
  // The object is still listed while inactive, and the fixture's own nodes are not, as they carry
  // no NamedObject.
  EXPECT_EQ(registry->GetAll(), (std::vector<NamedObject*>{later}));
}

TEST_F(NamedObjectsTest, ARegistryLaterInTheSameLoadTakesInTheObjectsBeforeIt) {
  // A second engine beside the fixture's. As a local it is destroyed first, before the fixture's
  // own.
  StoryRun fresh;
  // Built detached and attached at once, as a scene file is: the named object
  // wakes before the registry that follows it.
  auto root = Platform::GameObject::CreateDetached("Root");
  auto prop = Platform::GameObject::CreateDetached("Prop");
  prop->AddComponent<NamedObject>();
  auto reg = Platform::GameObject::CreateDetached("Registry");
  auto* later = reg->AddComponent<NamedObjectRegistry>();
  Platform::GameObject::Attach(std::move(prop), root->transform());
  Platform::GameObject::Attach(std::move(reg), root->transform());
  Platform::GameObject::AttachToScene(std::move(root), *fresh.Engine().Scenes().GetActiveScene());

  EXPECT_EQ(NamedObjectRegistry::Instance(), later);
  // Prop woke when there was no registry in its scene to report to, so the registry has to collect
  // existing objects when it wakes itself.
  ASSERT_NE(later->Get("Prop"), nullptr);
}

TEST_F(NamedObjectsTest, PositionsAreRegisteredWhileEnabled) {
  auto* anchor = Node("Anchor");
  anchor->transform()->SetPosition({3, 4, 0});
  // Inactive first, so that the lookup before activation can be seen to fail.
  anchor->SetActive(false);
  Position* pos = anchor->AddComponent<Position>();
  EXPECT_EQ(positions->GetPosition("Anchor"), nullptr);
  anchor->SetActive(true);
  ASSERT_EQ(positions->GetPosition("Anchor"), pos);
  EXPECT_EQ(pos->GetPosition().x, 3);
  EXPECT_EQ(pos->GetPosition().y, 4);

  Platform::LogCapture log;
  // A second node with the same name; its position is refused and the first stays registered.
  Node("Anchor")->AddComponent<Position>();
  EXPECT_TRUE(log.Contains("PositionManager already contains position Anchor", Platform::LogLevel::Error));
  pos->SetEnabled(false);
  // Null also shows that the refused position does not take over the name once its owner is
  // disabled.
  EXPECT_EQ(positions->GetPosition("Anchor"), nullptr);
}

TEST_F(NamedObjectsTest, PerformersRunTheirCallbacksForTheirEventWhileEnabled) {
  auto* target = Step<StoryProbe>("Target", nullptr);
  auto* performer = Node("Performer")->AddComponent<EventNamedPerformer>();
  auto* silent = Node("Silent")->AddComponent<EventNamedPerformer>();  // no event name
  // Disabled while its event name and callback are filled in, so that enabling it starts listening
  // with the final name.
  performer->SetEnabled(false);
  performer->eventName = "DOOR_OPENS";
  performer->onPerform.entries.push_back({target, "Execute", {}});
  // The nameless performer and the nameless broadcaster below must not find each other: a call
  // through this entry would raise the target's count above 1.
  silent->onPerform.entries.push_back({target, "Execute", {}});
  performer->SetEnabled(true);

  auto* seq = Step<ActionSequence>("Seq", nullptr);
  Step<ActionEventNamedBroadcaster>("Silence", seq->gameObject());
  Step<ActionEventNamedBroadcaster>("Say", seq->gameObject())->eventName = "DOOR_OPENS";
  Step<ActionEventNamedBroadcaster>("Other", seq->gameObject())->eventName = GameEvent::QUEST_STARTED;
  seq->Execute();
  EXPECT_FALSE(seq->IsExecuting());  // broadcasting never waits
  // Three steps broadcast, but only Say matches the performer's event, so the target runs once.
  EXPECT_EQ(target->executions, 1);

  performer->SetEnabled(false);
  Platform::NamedEvents::Get().Broadcast("DOOR_OPENS");
  EXPECT_EQ(target->executions, 1);
  // A count of zero shows that disabling removes the listener rather than merely ignoring the
  // event.
  EXPECT_EQ(Platform::NamedEvents::Get().ListenerCount("DOOR_OPENS"), 0u);
}

TEST_F(NamedObjectsTest, ControlAnimatorFindsItsAnimatorOnceTheObjectIsRegistered) {
  auto* step = Step<ActionControlAnimator>("Animate", nullptr);
  step->namedObjectID = "Door";
  step->trigger = "Open";
  step->Execute();  // nothing registered yet: no effect
  // The failed lookup must not be remembered, since the same step is executed again below and has
  // to succeed.
  EXPECT_FALSE(step->animator);

  auto* door = Node("Door");
  auto* animator = door->AddComponent<Platform::Animator>();
  animator->SetController(Platform::AnimatorController::Parse(
      R"({"parameters": ["Open"], "states": [{"name": "Shut"}, {"name": "Open"}],
          "transitions": [{"from": "Shut", "trigger": "Open", "to": "Open"}]})",
      "Door"));
  door->AddComponent<NamedObject>();
  step->Execute();
  EXPECT_EQ(step->animator.get(), animator);
  // Execute only sets the trigger; the move from Shut to Open happens when the engine next runs a
  // frame.
  EXPECT_TRUE(animator->IsTriggerSet("Open"));
  run.Frames(1);
  EXPECT_TRUE(animator->IsInState("Open"));
  EXPECT_FALSE(step->IsExecuting());
}

TEST_F(NamedObjectsTest, WaitForButtonClickGoesOnAtThePollAfterTheClick) {
  auto* go = Node("Go");
  auto* button = go->AddComponent<Platform::Button>();
  go->AddComponent<NamedObject>();
  int otherCallbacks = 0;
  // An unrelated listener. The final count of 1 would be 2 if the step left its own behind, and 0
  // if it cleared them all.
  button->onClick.AddListener([&] { ++otherCallbacks; });
  auto* wait = Step<ActionWaitForButtonClick>("Wait", nullptr);
  wait->namedObjectID = "Go";

  wait->Execute();
  run.Frames(3);
  EXPECT_TRUE(wait->IsExecuting());
  // Press calls the listeners before it returns, so otherCallbacks is already 1 while the step
  // still reports that it is executing.
  button->Press();
  EXPECT_TRUE(wait->IsExecuting());  // not inside the click
  EXPECT_EQ(otherCallbacks, 1);
  run.Frames(1);
  EXPECT_FALSE(wait->IsExecuting());
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);  // its own listener is gone
}

TEST_F(NamedObjectsTest, WaitForButtonClickWithoutAButtonReportsAndGoesOn) {
  // Covers the two ways to fail: a registered object that has no Button, and a name nobody
  // registered.
  Named("NoButton");
  for (const char* id : {"NoButton", "Unregistered"}) {
    SCOPED_TRACE(id);
    Platform::LogCapture log;
    auto* wait = Step<ActionWaitForButtonClick>("Wait", nullptr);
    wait->namedObjectID = id;
    wait->Execute();
    EXPECT_FALSE(wait->IsExecuting());
    // The error has to contain the id, so that the faulty step can be traced from the log.
    EXPECT_TRUE(log.Contains(id, Platform::LogLevel::Error));
  }
}

TEST_F(NamedObjectsTest, WaitForAnimationCompleteWaitsOneFrame) {
  auto* wait = Step<ActionWaitForAnimationComplete>("Wait", nullptr);
  // No animator is set up here; the step holds for one frame regardless.
  wait->Execute();
  EXPECT_TRUE(wait->IsExecuting());
  run.Frames(1);
  EXPECT_FALSE(wait->IsExecuting());
}

}  // namespace
