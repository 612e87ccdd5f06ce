/*
 * Checks how canvases fit the screen, which texts and graphics count as visible, and the
 * back-to-front order in which canvases draw. The tests build small object trees through the
 * UITest fixture, change one property at a time and read the result back as world corners, visible
 * texts or render batches. Expected positions are in a 1080 by 1920 reference space with its
 * origin at the bottom left and y pointing up. After a change of Screen size, the layout test
 * calls ApplyScreenLayout before it reads rectangles again.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/CanvasRenderList.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIQueries.h"
#include "Platform/UI/UITestSupport.h"

namespace UITests {
namespace {

using namespace Platform;

using Corners = std::array<Vector2, 4>;

// Corners run from bottom left through top left and top right to bottom right, so a swapped order
// fails even when the rectangle is the same.
void ExpectCorners(const Corners& actual, const Corners& expected) {
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f) << "corner " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f) << "corner " << i;
  }
}

class CanvasTest : public UITest {};

TEST_F(CanvasTest, RootCanvasSpansReferenceSpaceAndChildrenLayOutInIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  ExpectCorners(RT(canvas)->GetWorldCorners(), {{{0, 0}, {0, 1920}, {1080, 1920}, {1080, 0}}});

  GameObject* inset = GameObject::Create("Inset", canvas->transform());
  inset->UseRectTransform();
  RT(inset)->SetAnchorMin({0, 0});
  RT(inset)->SetAnchorMax({1, 1});
  RT(inset)->SetSizeDelta({-100, -200});
  // With the anchors stretched over the parent, the size delta is added to the parent's size: 1080
  // - 100 = 980 wide and 1920 - 200 = 1720 high. Centred, that leaves margins of 50 and 100.
  ExpectCorners(RT(inset)->GetWorldCorners(), {{{50, 100}, {50, 1820}, {1030, 1820}, {1030, 100}}});

  GameObject* box = GameObject::Create("Box", inset->transform());
  box->UseRectTransform();
  RT(box)->SetPivot({0, 1});
  RT(box)->SetSizeDelta({200, 100});
  RT(box)->SetAnchoredPosition({10, -20});
  // The anchor is the centre of Inset, (540, 960), and the offset moves the pivot to (550, 940).
  // The pivot is the top-left corner, so the box extends 200 to the right and 100 down.
  ExpectCorners(RT(box)->GetWorldCorners(), {{{550, 840}, {550, 940}, {750, 940}, {750, 840}}});

  // A taller screen: matched by width, the canvas grows in reference units;
  // matched by height, it narrows.
  Screen::SetSize(1080, 2400);
  canvas->GetComponent<Canvas>()->ApplyScreenLayout();
  EXPECT_EQ(RT(canvas)->rect().size(), (Vector2{1080, 2400}));
  ExpectCorners(RT(inset)->GetWorldCorners(), {{{50, 100}, {50, 2300}, {1030, 2300}, {1030, 100}}});
  // Matching by height gives a factor of 2400 / 1920 = 1.25, so the reference width becomes 1080 /
  // 1.25 = 864 while the height stays at 1920.
  canvas->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
  canvas->GetComponent<Canvas>()->ApplyScreenLayout();
  EXPECT_NEAR(RT(canvas)->rect().width, 864, 1e-3f);
  EXPECT_NEAR(RT(canvas)->rect().height, 1920, 1e-3f);
}

TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
  struct Case {
    Vector2 screen;
    float match;
    float factor;
  };
  // For 1080x2400 the two ratios are 1 and 1.25. Halfway in log space is sqrt(1 * 1.25) =
  // 1.118034, where a linear blend would give 1.125. A zero width has no usable logarithm and
  // yields a factor of 1.
  const Case cases[] = {
      {{1080, 1920}, 0.3f, 1},  {{540, 960}, 0, 0.5f},           {{1080, 2400}, 0, 1},
      {{1080, 2400}, 1, 1.25f}, {{1080, 2400}, 0.5f, 1.118034f}, {{2160, 1920}, 0.5f, 1.4142136f},
      {{0, 1920}, 0.5f, 1},
  };
  auto* scaler = MakeCanvas("Canvas")->AddComponent<CanvasScaler>();
  for (const Case& c : cases) {
    scaler->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler->scaleFactor(c.screen), c.factor, 1e-5f) << c.screen.x << "x" << c.screen.y << " " << c.match;
  }

  // Window pixels (y down) to reference space (y up) on a half-size screen.
  Screen::SetSize(540, 960);
  // Both ratios are 0.5 here, so pixels double on the way to reference units and y is flipped:
  // pixel row 0 is the top edge, at 1920.
  EXPECT_EQ(Canvas::ScreenToReference({0, 0}), (Vector2{0, 1920}));
  EXPECT_EQ(Canvas::ScreenToReference({270, 480}), (Vector2{540, 960}));
  EXPECT_EQ(Canvas::ReferenceToScreen({1080, 0}), (Vector2{540, 960}));
}

TEST_F(CanvasTest, VisibleTextsSkipWhatThePlayerCannotSee) {
  GameObject* canvas = MakeCanvas("Canvas");
  // The position is the label's centre, measured from the parent's bottom-left corner. Under a
  // nested parent, {150, 30} is therefore the middle of a 300 by 60 rectangle.
  auto label = [&](const char* name, GameObject* parent, Vector2 at, const char* text) {
    Text* t = Make<Text>(name, parent, at, {300, 60});
    t->SetText(text);
    return t;
  };
  label("Shown", canvas, {540, 960}, "<b>Play</b> now");
  label("Empty", canvas, {540, 860}, "");
  label("Clear", canvas, {540, 760}, "clear")->SetAlpha(0);
  label("Off", canvas, {3000, 960}, "off screen");
  label("Inactive", canvas, {540, 660}, "inactive")->gameObject()->SetActive(false);
  GameObject* faded = MakeRect("Faded", canvas, {540, 560}, {300, 60});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0);
  label("InFaded", faded, {150, 30}, "faded");
  GameObject* viewport = MakeRect("Viewport", canvas, {540, 300}, {300, 100});
  viewport->AddComponent<RectMask2D>();
  label("InView", viewport, {150, 50}, "in view");
  // The viewport covers y from 250 to 350, and this label's centre lands at 250 + 400 = 650. It is
  // on the screen but outside the mask, so the clip alone hides it.
  label("Scrolled", viewport, {150, 400}, "scrolled away");
  // Order 9 would put this canvas in front of the others, so its absence from the results comes
  // from the disabled Canvas component.
  GameObject* hidden = MakeCanvas("Hidden", 9);
  label("OnHidden", hidden, {540, 960}, "hidden canvas");
  hidden->GetComponent<Canvas>()->SetEnabled(false);
  GameObject* popup = MakeCanvas("Popup", 3);
  Text* popupLabel = label("PopupLabel", popup, {540, 960}, "Play again");
  GameObject* back = MakeCanvas("Back", -2);
  label("BackLabel", back, {540, 960}, "behind");

  auto texts = UIQueries::VisibleTexts();
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& t : texts) got.emplace_back(t.path, t.text);
  // The list runs from back to front by sorting order (-2, then the main canvas, then 3), and the
  // text is reported without its tags.
  EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"/Back/BackLabel", "behind"},
                                                                   {"/Canvas/Shown", "Play now"},
                                                                   {"/Canvas/Viewport/InView", "in view"},
                                                                   {"/Popup/PopupLabel", "Play again"}}));
  // Both "Play now" and "Play again" match, and the popup wins because its canvas sorts higher.
  EXPECT_EQ(UIQueries::FindFrontmostTextContaining("Play"), popupLabel);
  EXPECT_EQ(UIQueries::FindFrontmostTextContaining("faded"), nullptr);
  EXPECT_EQ(UIQueries::CenterOf(*popupLabel->gameObject()), (Vector2{540, 960}));

  // The render list carries the effective colour and the clip.
  faded->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
  faded->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->SetColor({1, 0, 0, 0.5f});
  for (const auto& batch : CanvasRenderList::Collect(true))
    for (const auto& item : batch.items) {
      if (item.graphic->gameObject()->name() == "InFaded") {
        // The group's alpha multiplies the graphic's own: 0.5 * 0.5 = 0.25. The other channels
        // pass through unchanged.
        EXPECT_EQ(item.color, (Color{1, 0, 0, 0.25f}));
      }
      if (item.graphic->gameObject()->name() == "InView") {
        // The assertion stops the test before an empty optional is dereferenced. The clip is the
        // viewport's rectangle: centre (540, 300) less half of 300 by 100 gives (390, 250).
        ASSERT_TRUE(item.clip.has_value());
        EXPECT_EQ(*item.clip, (Rect{390, 250, 300, 100}));
      }
    }
}

// Drawing starts from the canvases the run has enabled, not from a walk of
// every object: canvases that wake late, move, go or sit under another one
// still draw as the hierarchy says.
TEST_F(CanvasTest, TheRenderListFollowsCanvasesAsTheyComeMoveAndGo) {
  // Gives one string per batch, the canvas name followed by its graphics in draw order, so both
  // the grouping and the order are compared.
  auto names = [] {
    std::vector<std::string> out;
    for (const auto& batch : CanvasRenderList::Collect(false)) {
      std::string line = batch.canvas->gameObject()->name() + ":";
      for (const auto& item : batch.items) line += " " + item.graphic->gameObject()->name();
      out.push_back(line);
    }
    return out;
  };
  GameObject* first = MakeCanvas("First");
  Make<Image>("A", first, {100, 100}, {10, 10});
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  GameObject* late = GameObject::Create("Late", holder->transform());
  late->UseRectTransform();
  late->AddComponent<Canvas>();
  Make<Image>("B", late, {100, 100}, {10, 10});
  GameObject* steps = GameObject::Create("Steps");  // no canvas in it: never walked
  for (int i = 0; i < 3; ++i) GameObject::Create("Step", steps->transform());
  EXPECT_EQ(names(), (std::vector<std::string>{"First: A"}));

  holder->SetActive(true);  // wakes a canvas that was never enabled
  // The sorting orders are equal, so hierarchy order decides, and moving the holder to the front
  // of its siblings makes Late draw first.
  holder->transform()->SetAsFirstSibling();
  EXPECT_EQ(names(), (std::vector<std::string>{"Late: B", "First: A"}));

  late->transform()->SetParent(first->transform(), false);  // now part of First
  EXPECT_EQ(names(), (std::vector<std::string>{"First: A B"}));
  // Without the override a nested canvas adds its graphics to the batch of the canvas above. With
  // it, Late gets its own batch again, and order -1 places that before First.
  late->GetComponent<Canvas>()->SetOverrideSorting(true);
  late->GetComponent<Canvas>()->SetSortingOrder(-1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Late: B", "First: A"}));

  // Late is still a child of First and is destroyed with it, so no batch remains.
  DestroyImmediate(first);
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace UITests
