/*
 * Checks which objects lie under a point, and which of them receive enter, press, drag and click
 * events. RaycastAll is asked directly and answers from the current tree, while pointer calls are
 * queued and take effect in the next engine.Step, so expectations on delivered events come after a
 * step. Record makes a target write its events to the fixture's list as "name:event", which lets a
 * test compare the exact sequence. The dispatcher is the shared instance from EventSystem::Get,
 * reached through the fixture.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UITestSupport.h"

namespace UITests {
namespace {

using namespace Platform;

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> names;
  // A hit holds a handle that can be empty, and "?" keeps its place in the list instead of
  // dereferencing null.
  for (const auto& h : hits) names.push_back(h.gameObject ? h.gameObject->name() : "?");
  return names;
}

class EventSystemTest : public UITest {
 protected:
  EventSystem& es = EventSystem::Get();
};

TEST_F(EventSystemTest, RaycastAllIsFrontMostFirstAcrossCanvasesAndSiblings) {
  const Vector2 p{500, 500};
  GameObject* a = MakeCanvas("A", 0);
  Image* back = Make<Image>("Back", a, p, {200, 200});
  Make<Image>("Child", back->gameObject(), {100, 100}, {50, 50});  // the centre of Back
  Make<Image>("Front", a, p, {100, 100});
  Make<Image>("Elsewhere", a, {900, 1500}, {100, 100});
  Make<Image>("NotTarget", a, p, {100, 100})->SetRaycastTarget(false);
  Make<Image>("Disabled", a, p, {100, 100})->SetEnabled(false);
  Make<Image>("Top", MakeCanvas("B", 5), p, {100, 100});
  Make<Image>("Later", MakeCanvas("C", 5), p, {100, 100});  // same order, later in the hierarchy
  Make<Image>("Below", MakeCanvas("D", -1), p, {100, 100});

  // Higher sorting orders come first. Within equal orders the later canvas leads, and inside a
  // canvas the later sibling beats the earlier one and a child beats its parent. NotTarget and
  // Disabled cover the point too but are left out.
  EXPECT_EQ(Names(es.RaycastAll(p)), (std::vector<std::string>{"Later", "Top", "Front", "Child", "Back", "Below"}));
  EXPECT_TRUE(es.RaycastAll({10, 10}).empty());

  // Order comes from the tree as it is now: no bookkeeping to go stale.
  a->transform()->Find("Front")->SetAsFirstSibling();
  // Front is now drawn before Back and its child, so it falls behind both, yet it stays ahead of
  // Below, whose canvas has a lower order.
  EXPECT_EQ(Names(es.RaycastAll(p)), (std::vector<std::string>{"Later", "Top", "Child", "Back", "Front", "Below"}));
}

TEST_F(EventSystemTest, CanvasGroupsLetRaycastsThroughAndDisableButtons) {
  const Vector2 p{300, 300};
  GameObject* canvas = MakeCanvas("Canvas");
  Make<Image>("Behind", canvas, p, {100, 100});
  GameObject* panel = MakeRect("Panel", canvas, p, {400, 400});
  auto* group = panel->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  Make<Image>("Cover", panel, {200, 200}, {100, 100});
  GameObject* island = MakeRect("Island", panel, {200, 200}, {100, 100});
  auto* islandGroup = island->AddComponent<CanvasGroup>();
  // Ignoring the parent groups cuts the island off from the panel's setting, so its image still
  // catches rays while Cover lets them through.
  islandGroup->SetIgnoreParentGroups(true);
  Make<Image>("IslandImage", island, {50, 50}, {100, 100});

  EXPECT_EQ(Names(es.RaycastAll(p)), (std::vector<std::string>{"IslandImage", "Behind"}));
  // The island's own group still blocks raycasts, but once the parent counts again both must
  // agree, so the panel's false wins.
  islandGroup->SetIgnoreParentGroups(false);
  EXPECT_EQ(Names(es.RaycastAll(p)), (std::vector<std::string>{"Behind"}));
  group->SetBlocksRaycasts(true);
  EXPECT_EQ(Names(es.RaycastAll(p)), (std::vector<std::string>{"IslandImage", "Cover", "Behind"}));

  // Interaction: groups above combine, up to one that ignores its parents.
  GameObject* menu = MakeRect("Menu", canvas, {800, 800}, {300, 300});
  auto* menuGroup = menu->AddComponent<CanvasGroup>();
  GameObject* inner = MakeRect("Inner", menu, {150, 150}, {300, 300});
  inner->AddComponent<CanvasGroup>();
  Image* face = Make<Image>("Play", inner, {150, 150}, {200, 100});
  auto* button = face->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  engine.Step(1.0f / 60);

  es.Tap({800, 800});
  engine.Step(1.0f / 60);
  EXPECT_EQ(clicks, 1);

  // Inner's own group stays interactable. The button is disabled because the walk upwards also
  // reaches Menu's group.
  menuGroup->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  es.Tap({800, 800});
  engine.Step(1.0f / 60);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  engine.Run(10);  // the tint fades over 0.1 s of real time
  EXPECT_EQ(face->tint(), button->colors().disabledColor);

  // The walk now stops at Inner, so Menu's setting no longer reaches the button, although Menu
  // itself is still not interactable.
  inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_TRUE(button->IsInteractable());
  es.Tap({800, 800});
  engine.Step(1.0f / 60);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, DisabledDispatcherDeliversNothing) {
  GameObject* canvas = MakeCanvas("Canvas");
  Record(Make<Image>("Target", canvas, {500, 500}, {100, 100})->gameObject());

  es.SetEnabled(false);
  es.Tap({500, 500});
  es.PointerMove({520, 500});
  engine.Step(1.0f / 60);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(events.empty()) << events.front();

  // Events queued before the switch are dropped with it.
  es.SetEnabled(true);
  es.Tap({500, 500});
  es.SetEnabled(false);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(events.empty());

  // Disabling mid-press cancels the gesture without a click.
  es.SetEnabled(true);
  es.PointerDown({500, 500});
  engine.Step(1.0f / 60);
  es.SetEnabled(false);
  es.PointerUp({500, 500});
  engine.Step(1.0f / 60);
  // The press was delivered before the switch, so the target still gets a matching up and exit.
  // The later PointerUp adds no second up, and there is no click.
  EXPECT_EQ(events, (std::vector<std::string>{"Target:enter", "Target:down", "Target:up", "Target:exit"}));
}

struct DragCase {
  float move;
  std::vector<std::string> expected;
};

TEST_F(EventSystemTest, DragThresholdSeparatesClicksFromDrags) {
  // A move of 5 stays under the drag threshold and a move of 20 passes it. Both release points lie
  // inside the target, which spans 400 to 600, so the missing click in the second case comes from
  // the drag and not from leaving the target.
  const DragCase cases[] = {
      {5, {"T:enter", "T:down", "T:up", "T:click", "T:exit"}},
      {20, {"T:enter", "T:down", "T:beginDrag", "T:drag", "T:up", "T:endDrag", "T:exit"}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  Record(Make<Image>("T", canvas, {500, 500}, {200, 200})->gameObject());
  for (const DragCase& c : cases) {
    // The list is shared by both cases, so it must be emptied for each to compare its own
    // sequence.
    events.clear();
    es.PointerDown({500, 500});
    es.PointerMove({500 + c.move, 500});
    es.PointerUp({500 + c.move, 500});
    engine.Step(1.0f / 60);
    EXPECT_EQ(events, c.expected) << "move " << c.move;
  }
}

TEST_F(EventSystemTest, ClickReachesTheHandlerAboveTheHitImageAndOnlyThere) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* card = MakeRect("Card", canvas, {500, 500}, {300, 300});
  auto* counter = card->AddComponent<UIClickCounter>();
  Image* picture = Make<Image>("Picture", card, {150, 150}, {200, 200});
  Make<Image>("Label", picture->gameObject(), {100, 100}, {50, 50});
  engine.Step(1.0f / 60);

  es.Tap({500, 500});  // hits Label, two levels below the handler
  engine.Step(1.0f / 60);
  EXPECT_EQ(counter->clicks, 1);
  // The press raycast keeps the object that was actually hit, Label, even though the click went to
  // Card, its grandparent.
  EXPECT_EQ(es.pointer().pointerPressRaycast.gameObject.get(), picture->transform()->GetChild(0)->gameObject());

  // Released off the handler: no click.
  es.PointerDown({500, 500});
  // Card spans 350 to 650 on both axes, so (100, 100) is outside it and the press and release do
  // not share a handler.
  es.PointerUp({100, 100});
  engine.Step(1.0f / 60);
  EXPECT_EQ(counter->clicks, 1);

  // A cover without handlers takes the tap from what it covers.
  Make<Image>("Cover", canvas, {500, 500}, {400, 400});
  es.Tap({500, 500});
  engine.Step(1.0f / 60);
  EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, DestroyedTargetsAreSkipped) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* target = Make<Image>("Target", canvas, {500, 500}, {100, 100})->gameObject();
  auto* counter = target->AddComponent<UIClickCounter>();
  Record(target);
  es.PointerDown({500, 500});
  engine.Step(1.0f / 60);
  Destroy(target);
  engine.Step(1.0f / 60);
  es.PointerUp({500, 500});
  engine.Step(1.0f / 60);
  (void)counter;  // gone with its object
  // The target is gone before the release, so there is no up, click or exit to record.
  EXPECT_EQ(events, (std::vector<std::string>{"Target:enter", "Target:down"}));
  // The pointer's reference to the destroyed object must read as empty rather than keep pointing
  // at it.
  EXPECT_FALSE(es.pointer().pointerEnter);
}

}  // namespace
}  // namespace UITests
