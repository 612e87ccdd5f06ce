/*
 * Drives a button, a slider, a scroll view and an input field through the event system, the way a
 * user's finger and keyboard would. Each test builds its widgets on the fixture's canvas and runs
 * a frame before the first input, then sends events and compares the widget's state with
 * worked-out numbers. Where callbacks are checked, both routes are covered: entries that name a
 * method on a UIClickCounter, and listeners added in code.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Log.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITestSupport.h"

namespace UITests {
namespace {

using namespace Platform;

class WidgetsTest : public UITest {
 protected:
  void Frame() { engine.Step(1.0f / 60); }
  // Sends the whole gesture between two frames: a press, a move to the midpoint, a move to the end
  // and the release. From y 900 to y 1200 the moves land at 1050 and 1200.
  void Drag(Vector2 from, Vector2 to) {
    es.PointerDown(from);
    es.PointerMove(Vector2::Lerp(from, to, 0.5f));
    es.PointerMove(to);
    es.PointerUp(to);
    Frame();
  }
  // The base constructor has already created the scene when this initialiser runs, so objects can
  // be made here.
  GameObject* canvas = MakeCanvas("Canvas");
  EventSystem& es = EventSystem::Get();
};

TEST_F(WidgetsTest, ButtonClickRunsItsCallbackListThenCodeListeners) {
  auto* counter = MakeRect("Counter", canvas, {100, 100}, {10, 10})->AddComponent<UIClickCounter>();
  Image* face = Make<Image>("Play", canvas, {540, 960}, {300, 120});
  auto* button = face->gameObject()->AddComponent<Button>();
  button->onClick.entries.push_back({Ref<Object>(counter), "Count", {}});
  // No such method is registered. The entry must log an error and still let the one after it run.
  button->onClick.entries.push_back({Ref<Object>(counter), "NoSuchMethod", {}});
  button->onClick.entries.push_back({Ref<Object>(counter), "Count", {}});
  std::vector<int> seen;
  // Stores the count as it is when the listener runs, so a single 2 shows that it ran once and
  // after both Count entries.
  button->onClick.AddListener([&] { seen.push_back(counter->clicks); });
  Frame();
  EXPECT_EQ(button->targetGraphic.get(), face);  // defaults to the graphic beside it

  // Has to exist before the tap, or the error would be logged with nothing capturing it.
  LogCapture log;
  es.Tap({540, 960});
  Frame();
  EXPECT_EQ(counter->clicks, 2);
  EXPECT_EQ(seen, std::vector<int>{2});
  EXPECT_TRUE(log.Contains("NoSuchMethod", LogLevel::Error)) << log.Dump();

  // Not interactable: the click is taken but nothing runs.
  button->SetInteractable(false);
  es.Tap({540, 960});
  Frame();
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(WidgetsTest, SliderFollowsThePointerAlongItsArea) {
  // The area: 400 wide, from x 340 to 740.
  Image* track = Make<Image>("Slider", canvas, {540, 500}, {400, 40});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  // Centred at (200, 20) in a 400x40 parent, so it covers the track exactly.
  GameObject* fillArea = MakeRect("FillArea", track->gameObject(), {200, 20}, {400, 40});
  // Has no size of its own; its extent comes from the anchors, which the slider moves. At 2.5 of
  // 10 the right anchor is at 0.25.
  GameObject* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 0});
  RT(fill)->SetPivot({0, 0});
  slider->fillRect = RT(fill);
  // Over 400 units of width each step of value is 40 wide: x 440 gives (440 - 340) / 40 = 2.5 and
  // x 640 gives 7.5.
  slider->SetMaxValue(10);
  auto* counter = MakeRect("Counter", canvas, {100, 100}, {10, 10})->AddComponent<UIClickCounter>();
  slider->onValueChanged.entries.push_back({Ref<Object>(counter), "TakeValue", {}});
  std::vector<float> values;
  slider->valueChanged.Add([&](float v) { values.push_back(v); });
  Frame();

  es.PointerDown({440, 500});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_FLOAT_EQ(RT(fill)->anchorMax().x, 0.25f);
  // The y also shifts by 10, which must not affect the value.
  es.PointerMove({640, 510});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  es.PointerMove({2000, 500});  // past the end: clamped
  es.PointerUp({2000, 500});
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 10);
  // The release at the clamped end repeats the value 10 and must not be reported a second time.
  EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10}));
  EXPECT_FLOAT_EQ(counter->lastValue, 10);

  slider->SetWholeNumbers(true);
  Drag({340, 500}, {475, 500});  // 3.375 of 10
  EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(WidgetsTest, ScrollRectClampsContentToTheViewport) {
  // Viewport 400x400 centred at (540, 960): y from 760 to 1160.
  Image* view = Make<Image>("Scroll", canvas, {540, 960}, {400, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  // 1000 tall in a 400 tall view leaves 600 to scroll, so an offset of 300 is a normalized
  // position of 1 - 300 / 600 = 0.5.
  GameObject* content = MakeRect("Content", view->gameObject(), {0, 0}, {400, 1000});
  RectTransform* c = RT(content);
  // Replaces the corner anchors set by MakeRect(). With anchor and pivot both at the top centre,
  // anchoredPosition.y is the distance scrolled, 0 at the top.
  c->SetAnchorMin({0.5f, 1});
  c->SetAnchorMax({0.5f, 1});
  c->SetPivot({0.5f, 1});
  c->SetAnchoredPosition({0, 0});  // top of the content at the top of the view
  scroll->content = c;
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // The press must land inside the view; the end at y 1200 is already above its top edge, and the
  // drag still counts.
  Drag({540, 900}, {540, 1200});  // the content follows the finger up by 300
  EXPECT_NEAR(c->anchoredPosition().y, 300, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);

  Drag({540, 800}, {540, 1150});  // 650 up would pass the bottom: stops at 600
  EXPECT_NEAR(c->anchoredPosition().y, 600, 0.01f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  // Moving down 1000 from offset 600 would give -400, which is clamped to 0.
  Drag({540, 1100}, {540, 100});  // far down: back to the top
  EXPECT_NEAR(c->anchoredPosition().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(c->anchoredPosition().x, 0);  // not horizontal

  // The offset is (1 - 0.25) * 600 = 450.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(c->anchoredPosition().y, 450, 0.01f);

  // Content smaller than the view stays at its pivot's side, and content
  // that shrinks is brought back in the next frame.
  c->SetSizeDelta({400, 200});
  // No input is sent: the frame alone has to take the leftover offset of 450 back to 0.
  Frame();
  EXPECT_NEAR(c->anchoredPosition().y, 0, 0.01f);
  Drag({540, 900}, {540, 1100});
  EXPECT_NEAR(c->anchoredPosition().y, 0, 0.01f);
}

TEST_F(WidgetsTest, InputFieldTakesTextWhileSelected) {
  Image* box = Make<Image>("Name", canvas, {540, 960}, {600, 100});
  auto* field = box->gameObject()->AddComponent<InputField>();
  Text* shown = Make<Text>("Text", box->gameObject(), {300, 50}, {600, 100});
  Text* hint = Make<Text>("Placeholder", box->gameObject(), {300, 50}, {600, 100});
  hint->SetText("Your name");
  field->textComponent = shown;
  field->placeholder = hint;
  field->SetCharacterLimit(5);
  auto* counter = MakeRect("Counter", canvas, {100, 100}, {10, 10})->AddComponent<UIClickCounter>();
  field->onEndEdit.entries.push_back({Ref<Object>(counter), "TakeText", {}});
  std::string ended;
  field->endEdit.Add([&](const std::string& t) { ended = t; });
  Frame();

  es.SendText("ignored");  // nothing selected yet
  EXPECT_EQ(field->text(), "");
  es.Tap({540, 960});
  Frame();
  // Stops the test here on failure, since the typing below means nothing without focus.
  ASSERT_TRUE(field->isFocused());
  // The limit counts characters, not bytes: the five Cyrillic letters kept take ten bytes in
  // UTF-8. Backspace below likewise removes a whole two-byte letter.
  es.SendText("При\x01вет!");  // control characters dropped, cut at 5 characters
  EXPECT_EQ(field->text(), "Приве");
  EXPECT_EQ(shown->text(), "Приве");
  EXPECT_FALSE(hint->enabled());
  es.SendBackspace();
  EXPECT_EQ(field->text(), "Прив");

  // A tap elsewhere ends the edit.
  es.Tap({100, 1800});
  Frame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Прив");
  EXPECT_EQ(counter->lastText, "Прив");
  es.SendText("x");
  EXPECT_EQ(field->text(), "Прив");
}

}  // namespace
}  // namespace UITests
