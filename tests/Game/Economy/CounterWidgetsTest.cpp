// The small widgets beside the counters: the flying icon and its builder,
// the diary's unread badge and the refill indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Economy/AmountChecker.h"
#include "Economy/CounterAnnunciator.h"
#include "Economy/FlyingIcon.h"
#include "Economy/FlyingIconBuilder.h"
#include "EconomyTestSupport.h"
#include "GameLogic/NamedObject.h"
#include "GameLogic/NamedObjectRegistry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace EconomyTest {

// Records the icons that arrive at its object.
class EconomyFlyCatcher : public Platform::Behaviour, public Economy::IFlyingIconTarget {
  PLATFORM_OBJECT(EconomyFlyCatcher, Platform::Behaviour)

 public:
  // The position is copied here because the icon is destroyed in the same frame. Afterwards the
  // stored pointers may be counted but not followed.
  void OnFlyingIconFinish(Economy::FlyingIcon* icon) override {
    arrivals.push_back(icon);
    positionAtArrival = icon->Position();
  }
  std::vector<Economy::FlyingIcon*> arrivals;
  Platform::Vector2 positionAtArrival;
};
REGISTER_TYPE(EconomyFlyCatcher) {}

namespace {

using Economy::FlyingIcon;

// The cast is unchecked, so it holds only for objects whose transform is a RectTransform, such as
// those UiObject makes here.
Platform::RectTransform* RT(Platform::GameObject* go) { return static_cast<Platform::RectTransform*>(go->transform()); }

// Sixty frames make a second in these tests, so 0.5 s is 30 frames. A flight ends when its time
// has been passed, not just reached, which is why arrivals are checked in frame 31 or 61.
class CounterWidgetsTest : public EconomyFixture {
 protected:
  // The trail template every icon here uses.
  Platform::AssetRef<Platform::Template> Trail() {
    return MemoryTemplate("Test/Trail", R"({ "name": "Trail", "components": [ { "type": "RectTransform" } ] })");
  }
};

TEST_F(CounterWidgetsTest, AnIconWithoutHandlesFliesStraightEasedByTheCubicWeightsAndTellsItsTarget) {
  Platform::GameObject* target = UiObject("Target", nullptr, {400, -200});
  auto* catcher = target->AddComponent<EconomyFlyCatcher>();
  Platform::GameObject* iconObject = UiObject("Icon", nullptr, {-200, 100});
  auto* icon = iconObject->AddComponent<FlyingIcon>();
  icon->particleSystemPrefab = Trail();
  icon->particleSystemLiveTime = 0.5f;
  icon->Initialize();
  ASSERT_TRUE(icon->currentParticleSystem);
  // A Ref turns false once its object is destroyed. It is taken now because the icon that holds
  // the trail will be gone when the trail is checked.
  Platform::Ref<Platform::GameObject> trail = icon->currentParticleSystem;
  EXPECT_EQ(trail->parent(), iconObject);

  icon->FlyTo(RT(target), 1.0f);
  EXPECT_TRUE(icon->isFlying);
  // Without handles the two inner curve points lie on the ends. At t = 1/4 the weight is 0.140625
  // + 0.015625 = 0.15625, which puts the icon at x = -200 + 93.75 = -106.25 and y = 100 - 46.875 =
  // 53.125.
  Frames(15);  // t = 1/4: the end's weight is 3t^2(1-t) + t^3 = 0.15625
  Platform::Vector2 p = icon->Position();
  EXPECT_NEAR(p.x, -200 + 600 * 0.15625f, 1e-2);
  EXPECT_NEAR(p.y, 100 - 300 * 0.15625f, 1e-2);
  Frames(15);  // half-way in time is half-way on the line
  EXPECT_NEAR(icon->Position().x, 100, 1e-2);
  EXPECT_NEAR(icon->Position().y, -50, 1e-2);

  Frames(30);  // the flight time is over, not yet past
  EXPECT_TRUE(catcher->arrivals.empty());
  Platform::Ref<Platform::GameObject> alive(iconObject);
  // Frame 61 does the whole arrival: the icon is put on the target, the receiver is told, the
  // trail is detached and the icon is destroyed. The trail must leave its parent first or it would
  // go with the icon.
  Frames(1);
  ASSERT_EQ(catcher->arrivals.size(), 1u);
  EXPECT_NEAR(catcher->positionAtArrival.x, 400, 1e-3);
  EXPECT_NEAR(catcher->positionAtArrival.y, -200, 1e-3);
  EXPECT_FALSE(alive);

  // The trail stays where the icon ended, in the scene, for its live time.
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->parent(), nullptr);
  EXPECT_NEAR(trail->transform()->position().x, 540 + 400, 1e-3);
  // The live time of 0.5 s is 30 frames, checked from both sides: still there after 29, gone after
  // 31.
  Frames(29);
  EXPECT_TRUE(trail);
  Frames(2);
  EXPECT_FALSE(trail);
}

TEST_F(CounterWidgetsTest, HandlesBendThePathAndATargetWithoutAReceiverIsNotTold) {
  Platform::GameObject* target = UiObject("Target", nullptr, {300, 0});
  auto* icon = UiObject("Icon")->AddComponent<FlyingIcon>();
  icon->delta0Handle = {0, 400};
  icon->delta1Handle = {0, 400};
  icon->FlyTo(RT(target), 0.5f);
  // Each inner point weighs 3/8 at the middle, so two handles of 400 give 400 * 3/4 = 300. Across,
  // the end's share is 3/8 + 1/8, half of 300.
  Frames(15);  // t = 1/2: the handles lift the middle by 3/4 of their height
  EXPECT_NEAR(icon->Position().x, 150, 1e-2);
  EXPECT_NEAR(icon->Position().y, 300, 1e-2);
  Platform::Ref<Platform::GameObject> alive(icon->gameObject());
  Frames(16);
  EXPECT_FALSE(alive);
  // The target has no receiver and the icon has no trail template; neither may log an error.
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
}

TEST_F(CounterWidgetsTest, TheBuilderStartsOverTheNamedSourceOrFromTheTemplatesOwnPlace) {
  auto* registry = Platform::GameObject::Create("Registry")->AddComponent<GameLogic::NamedObjectRegistry>();
  (void)registry;
  Platform::GameObject* source = UiObject("ChestButton", nullptr, {-100, -300});
  source->AddComponent<GameLogic::NamedObject>();
  Platform::GameObject* target = UiObject("KeyPanel", nullptr, {200, 700});
  // The holder sits in a panel moved by (50, 50), so a start worked out in the panel's space would
  // show. The fallback case expects the template's plain (10, 20), not (60, 70).
  Platform::GameObject* holder = UiObject("Holder", UiObject("Panel", nullptr, {50, 50}));

  auto* builder = holder->AddComponent<Economy::FlyingIconBuilder>();
  // The template is inactive, so the builder has to switch the copy on before it can fly.
  builder->flyingIconTemplate = MemoryTemplate("Test/Icon", R"({
    "name": "KeyIcon", "active": false,
    "components": [ { "type": "RectTransform", "anchoredPosition": [10, 20] }, { "type": "FlyingIcon" } ]
  })");
  builder->flyTarget = RT(target);
  builder->flyTime = 0.5f;

  struct Case {
    const char* sourceName;
    Platform::Vector2 start;
  };
  for (const Case& c : {Case{"ChestButton", {-100, -300}}, Case{"NoSuchObject", {10, 20}}}) {
    SCOPED_TRACE(c.sourceName);
    builder->flySourceName = c.sourceName;
    FlyingIcon* icon = builder->CreateFlyingIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->gameObject()->parent(), canvas_);  // flies in the canvas
    EXPECT_TRUE(icon->isFlying);
    EXPECT_NEAR(icon->x0, c.start.x, 1e-3);
    EXPECT_NEAR(icon->y0, c.start.y, 1e-3);
    EXPECT_NEAR(icon->x1, 200, 1e-3);
    EXPECT_NEAR(icon->y1, 700, 1e-3);
    Platform::Ref<Platform::GameObject> alive(icon->gameObject());
    // The flight takes 30 frames and ends in the next one, so each case's icon is gone before the
    // next is built.
    Frames(31);
    EXPECT_FALSE(alive);
  }
}

TEST_F(CounterWidgetsTest, TheUnreadBadgeFollowsTheDiaryWithinASecond) {
  Record().diaryRecords = {"D1", "D2", "D3", "D4", "D5"};
  Record().viewedDiaryRecords = 3;
  Platform::GameObject* button = UiObject("DiaryButton");
  // The button is off while the annunciator is wired up, so its two fields are set before it first
  // becomes active.
  button->SetActive(false);
  Platform::GameObject* badge = UiObject("Badge", button);
  auto* number = UiObject("Number", badge)->AddComponent<Platform::Text>();
  auto* annunciator = button->AddComponent<Economy::CounterAnnunciator>();
  annunciator->counter = badge;
  annunciator->textCounter = number;
  badge->SetActive(false);

  button->SetActive(true);
  Frames(1);
  EXPECT_TRUE(badge->activeSelf());
  // The number is the records less those viewed: 5 - 3 = 2 here, and 6 - 5 = 1 at the end.
  EXPECT_EQ(number->text(), "2");

  Record().viewedDiaryRecords = 5;  // the diary was opened
  Frames(60);
  EXPECT_FALSE(badge->activeSelf());

  Record().diaryRecords.push_back("D6");
  annunciator->SetEnabled(false);
  Frames(120);
  EXPECT_FALSE(badge->activeSelf());  // not watching while disabled
  // Enabling brings the badge up to date at once; no frame runs before the checks.
  annunciator->SetEnabled(true);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(number->text(), "1");
}

TEST_F(CounterWidgetsTest, ArrivingEmptiesTheImageAndRefillsItAfterTheDelay) {
  Platform::GameObject* piece = UiObject("Piece");
  auto* image = piece->AddComponent<Platform::Image>();
  auto* checker = piece->AddComponent<Economy::AmountChecker>();
  checker->delay = 0.5f;
  checker->time = 1.0f;

  // The handler is reached by its name as a string, so renaming it would not fail to compile but
  // would fail here.
  piece->SendMessage("OnArrivedToTarget");
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_FALSE(image->raycastTarget());
  Frames(29);  // the delay ends in frame 30, which fills the first step
  EXPECT_EQ(image->fillAmount(), 0.0f);
  // Frame 30 made the first of 60 filling steps, so after frame 59 there are 30 of them: 30/60 =
  // 0.5. The image is full in frame 89, and the last wait runs one frame beyond that.
  Frames(30);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-3);
  EXPECT_FALSE(image->raycastTarget());
  Frames(31);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_TRUE(image->raycastTarget());
}

}  // namespace
}  // namespace EconomyTest
