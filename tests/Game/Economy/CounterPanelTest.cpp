// The coin and key counters: balances clamped at zero, the label counting
// to the new balance with a tick per frame, hidden panels catching up when
// shown, and the spent-coin fly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Economy/CashDisplayPanelController.h"
#include "Economy/KeyDisplayPanelController.h"
#include "Economy/TextCounterDisplay.h"
#include "EconomyTestSupport.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Presentation/CashShortageNotice.h"

namespace EconomyTest {
namespace {

using Economy::CashDisplayPanelController;
using Economy::KeyDisplayPanelController;
using Economy::TextCounterDisplay;

class CounterPanelTest : public EconomyFixture {
 protected:
  template <class Panel>
  Panel* MakePanel(const std::string& name, float delay, Platform::GameObject* parent = nullptr) {
    Platform::GameObject* go = UiObject(name, parent);
    label_ = go->AddComponent<Platform::Text>();
    counter_ = go->AddComponent<TextCounterDisplay>();
    counter_->delay = delay;
    return go->AddComponent<Panel>();
  }
  std::string Label() const { return label_->text(); }
  // Runs frames until the label stops counting; the labels it showed.
  std::vector<std::string> CountToTheEnd(int limit = 600) {
    std::vector<std::string> shown;
    for (int i = 0; i < limit && (counter_->IsCounting() || i == 0); ++i) {
      Frames(1);
      if (shown.empty() || shown.back() != Label()) shown.push_back(Label());
    }
    return shown;
  }

  Platform::Text* label_ = nullptr;
  TextCounterDisplay* counter_ = nullptr;
};

TEST_F(CounterPanelTest, AGainCountsUpAfterOneFrameAndTheDelayTickingEveryFrame) {
  Record().cointCount = 10;
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0.5f);
  Frames(1);
  EXPECT_EQ(Label(), "10");  // shown at once when it starts

  panel->AddCash(25, true);
  EXPECT_EQ(Record().cointCount, 35);  // the record changes at once, the label later
  EXPECT_EQ(Label(), "10");
  EXPECT_TRUE(log_.Contains("CashDisplayPanelController::AddCash() value: 25", Platform::LogLevel::Info));

  // One frame for the show routine, then the 0.5 s delay.
  Frames(30);
  EXPECT_EQ(Label(), "10");
  EXPECT_EQ(sfx_->Count("clock"), 0);
  // A difference of 25 runs at 25 a second: 60 frames, one tick in each.
  Frames(30);
  EXPECT_EQ(Label(), "22");  // 10 + 12.5, floored
  Frames(29);
  EXPECT_EQ(Label(), "34");
  EXPECT_TRUE(counter_->IsCounting());
  Frames(1);
  EXPECT_EQ(Label(), "35");
  EXPECT_EQ(sfx_->Count("clock"), 60);
  for (float v : sfx_->volumes) EXPECT_EQ(v, 1.0f);
  Frames(1);
  EXPECT_FALSE(counter_->IsCounting());
  EXPECT_EQ(sfx_->Count("clock"), 60);

  // Small differences count at the least speed, 20 a second: 5 in 0.25 s.
  sfx_->played.clear();
  panel->AddCash(5, true);
  Frames(30);
  EXPECT_EQ(Label(), "35");
  Frames(15);
  EXPECT_EQ(Label(), "40");
  EXPECT_EQ(sfx_->Count("clock"), 15);
}

TEST_F(CounterPanelTest, SpendingMoreThanTheBalanceStopsAtZeroAndCountsDownAtOnce) {
  Record().cointCount = 3;
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 5.0f);
  Frames(1);
  panel->AddCash(-5, true);
  EXPECT_EQ(Record().cointCount, 0);
  EXPECT_EQ(panel->GetCashBD(), 0);
  EXPECT_TRUE(log_.Contains("CashDisplayPanelController::AddCash() value: -5", Platform::LogLevel::Info));

  // Down counts ignore the delay: 3 at 20 a second is 9 frames after the first.
  Frames(1 + 9);
  EXPECT_EQ(Label(), "0");
  EXPECT_EQ(sfx_->Count("clock"), 9);

  panel->AddCash(-1, true);
  EXPECT_EQ(Record().cointCount, 0);
}

TEST_F(CounterPanelTest, AHiddenKeyPanelChangesTheRecordAndShowsTheBalanceWhenEnabled) {
  Record().keyCount = 2;
  Platform::GameObject* overlay = UiObject("Top");
  auto* panel = MakePanel<KeyDisplayPanelController>("Keys", 0.5f, overlay);
  Frames(1);
  EXPECT_EQ(Label(), "2");
  overlay->SetActive(false);

  panel->AddCash(-1, true);
  EXPECT_EQ(Record().keyCount, 1);
  EXPECT_EQ(Record().cointCount, 10);  // the key panel leaves coins alone
  EXPECT_EQ(panel->_value, -1);
  Frames(10);
  EXPECT_EQ(Label(), "2");

  overlay->SetActive(true);
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(panel->_value, 0);
  Frames(60);
  EXPECT_EQ(Label(), "1");
  EXPECT_EQ(sfx_->Count("clock"), 0);  // nothing left to count
}

TEST_F(CounterPanelTest, FloatAmountsAreFlooredAndTheOneArgumentFormCountsAtOnce) {
  struct Case {
    float amount;
    int change;
  };
  for (const Case& c : {Case{2.9f, 2}, Case{0.99f, 0}, Case{-0.5f, -1}, Case{-2.5f, -3}}) {
    SCOPED_TRACE(c.amount);
    Record().cointCount = 10;
    auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0);
    Frames(1);
    panel->AddCash(c.amount);
    EXPECT_EQ(Record().cointCount, 10 + c.change);
    // Told at once, not a frame later as with the blocking form.
    EXPECT_EQ(counter_->requeredLevel, 10.0f + c.change);
    CountToTheEnd();
    EXPECT_EQ(Label(), std::to_string(10 + c.change));
    Platform::DestroyImmediate(panel->gameObject());
  }

  Record().cointCount = 10;
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0);
  Frames(1);
  panel->AddCash(2.0f, true);
  EXPECT_EQ(counter_->requeredLevel, 10.0f);
}

TEST_F(CounterPanelTest, ANewAmountDuringACountCountsOnFromTheValueReached) {
  Record().cointCount = 0;
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0.2f);
  Frames(1);
  panel->AddCash(100, true);
  Frames(1 + 12 + 30);  // half-way through the count
  const int reached = std::stoi(Label());
  EXPECT_GT(reached, 30);
  EXPECT_LT(reached, 70);

  panel->AddCash(-20, true);
  std::vector<std::string> shown = CountToTheEnd();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "80");
  // Every label on the way lies between the value reached and the end.
  for (const std::string& s : shown) {
    EXPECT_GE(std::stoi(s), reached) << s;
    EXPECT_LE(std::stoi(s), 80) << s;
  }
}

TEST_F(CounterPanelTest, TheLabelShowsThePlainNumberAndTheBalanceNeverPassesTheRecordLimit) {
  Record().cointCount = 1234567;
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0);
  Frames(1);
  EXPECT_EQ(Label(), "1234567");

  Record().cointCount = 2147483600;
  panel->AddCash(1000, false);
  EXPECT_EQ(Record().cointCount, 2147483647);
}

TEST_F(CounterPanelTest, TheFlyJumpsACopyToTheTargetFadesItAndRemovesIt) {
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0, UiObject("Top", nullptr, {0, 800}));
  panel->flyPrefab = MemoryTemplate("Test/CoinFly", R"({
    "name": "CoinFly",
    "components": [ { "type": "RectTransform" } ],
    "children": [ { "name": "Icon", "components": [ { "type": "RectTransform" },
                                                     { "type": "Image", "color": [1, 1, 1, 0.2] } ] } ]
  })");
  Platform::GameObject* target = UiObject("Button", nullptr, {-300, -500});
  Frames(1);

  panel->ShowFly(target->transform());
  EXPECT_EQ(sfx_->Count("coin"), 1);
  Platform::GameObject* copy = canvas_->Find("CoinFly");
  ASSERT_NE(copy, nullptr);  // in the canvas, above the panels
  auto* image = copy->GetComponentInChildren<Platform::Image>();
  EXPECT_EQ(image->alpha(), 1.0f);
  Platform::Vector3 start = copy->transform()->position();
  EXPECT_NEAR(start.x, 540, 1e-3);
  EXPECT_NEAR(start.y, 960 + 800, 1e-3);  // where the panel is

  Frames(48);  // 0.8 s: the fade starts
  EXPECT_NEAR(image->alpha(), 1.0f, 1e-3);
  Frames(12);  // 1 s: landed and faded out
  Platform::Vector3 landed = copy->transform()->position();
  EXPECT_NEAR(landed.x, 240, 1e-3);
  EXPECT_NEAR(landed.y, 460, 1e-3);
  EXPECT_NEAR(image->alpha(), 0.0f, 1e-3);

  Frames(44);
  EXPECT_NE(canvas_->Find("CoinFly"), nullptr);
  Frames(1);  // 1.75 s
  EXPECT_EQ(canvas_->Find("CoinFly"), nullptr);
}

TEST_F(CounterPanelTest, FlyProblemsAreReportedAndNothingFlies) {
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0);
  panel->ShowFly(UiObject("Button")->transform());
  EXPECT_TRUE(log_.Contains("field \"flyPrefab\" names no template", Platform::LogLevel::Error)) << log_.Dump();
  EXPECT_EQ(canvas_->childCount(), 2u);
}

TEST_F(CounterPanelTest, TheSnapshotShowsTheRecordBalances) {
  Record().cointCount = 42;
  Record().keyCount = 3;
  Platform::Json snapshot = Platform::Snapshot::Take();
  EXPECT_EQ(snapshot["balances"], (Platform::Json{{"coins", 42}, {"keys", 3}}));
}

}  // namespace
}  // namespace EconomyTest

namespace EconomyTest {
namespace {

// A refused paid option: the coin counter shakes back to its place and a
// message says what is needed and what there is, then goes.
TEST_F(CounterPanelTest, ARefusalShakesTheCounterAndSaysHowManyCoinsAreNeeded) {
  Record().cointCount = 4;
  auto* panel = MakePanel<CashDisplayPanelController>("Coins", 0);
  panel->gameObject()->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-32, -12});
  Platform::GameObject* noticeObject = UiObject("Notice", panel->gameObject());
  noticeObject->SetActive(false);  // as the scene has it
  auto* group = noticeObject->AddComponent<Platform::CanvasGroup>();
  auto* text = UiObject("Text", noticeObject)->AddComponent<Platform::Text>();
  auto* refusal = panel->gameObject()->AddComponent<Presentation::CashShortageNotice>();
  refusal->notice = group;
  refusal->noticeText = text;
  refusal->messageKey = "NEED {need} HAVE {have}";  // no such key: the text says so, with the numbers
  refusal->showTime = 1;
  Frames(1);
  ASSERT_FALSE(noticeObject->activeSelf());

  EXPECT_FALSE(refusal->Refuse(4)) << "exactly enough is no shortage";
  EXPECT_FALSE(refusal->Refuse(0));
  EXPECT_FALSE(noticeObject->activeSelf());

  ASSERT_TRUE(refusal->Refuse(10));
  EXPECT_TRUE(noticeObject->activeSelf());
  EXPECT_NE(text->text().find("NEED 10 HAVE 4"), std::string::npos) << text->text();
  auto* rect = panel->gameObject()->GetComponent<Platform::RectTransform>();
  float furthest = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    furthest = std::max(furthest, std::abs(rect->anchoredPosition().x + 32));
  }
  EXPECT_GT(furthest, 8.0f) << "the counter shook";
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, -32) << "and came back to its place";
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -12);
  EXPECT_EQ(Record().cointCount, 4) << "nothing is charged";

  Frames(90);
  EXPECT_FALSE(noticeObject->activeSelf()) << "the message goes after its time";
}

}  // namespace
}  // namespace EconomyTest
