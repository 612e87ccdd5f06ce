// Draws the rendering fixture offscreen and checks pixels at known places:
// reference space maps 1:1 onto a 1080x1920 picture (pixel y = 1920 - y).
#include <gtest/gtest.h>

#include "Platform/Backend/FrameRenderer.h"
#include "Platform/Backend/OffscreenRenderer.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/Text.h"
#include "RenderFixture.h"

namespace {

using namespace RenderTests;
using Platform::OffscreenRenderer;

class FrameRendererTest : public FixtureScene {
 protected:
  std::unique_ptr<OffscreenRenderer> Draw(int width, int height) {
    std::string error;
    auto offscreen = OffscreenRenderer::Create(width, height, error);
    EXPECT_TRUE(offscreen) << error;
    if (offscreen) offscreen->Draw();
    return offscreen;
  }
  // The pixel at a reference-space point of a full-size picture.
  static Rgb At(const OffscreenRenderer& o, float x, float y) {
    return PixelAt(o.surface(), static_cast<int>(x), static_cast<int>(1920 - y));
  }
};

const Rgb kPanel = Hex("#E8D8B0");

TEST_F(FrameRendererTest, DrawsImagesWorldSpritesAndCanvasesInOrder) {
  auto o = Draw(1080, 1920);
  ASSERT_TRUE(o);
  EXPECT_TRUE(Near(At(*o, 100, 800), kPanel));
  EXPECT_TRUE(Near(At(*o, 150, 1070), Hex("#3366CC")));  // the button, beside its label
  EXPECT_TRUE(Near(At(*o, 540, 1600), Hex("#1E2A38")));  // the camera's background above the panel
  // The front sprite (order 1) covers the back one, though the back one is later in the hierarchy.
  EXPECT_TRUE(Near(At(*o, 300, 1700), Hex("#E05A3C")));
  EXPECT_TRUE(Near(At(*o, 200, 1820), Hex("#4A78C2")));  // the back tile's border
  // The overlay canvas (sorting order 5) at 0.9 alpha over the background.
  EXPECT_TRUE(Near(At(*o, 840, 1880), {233, 188, 52}));
  // The PNG sprite: its top-left square is the first checker colour.
  EXPECT_TRUE(Near(At(*o, 690, 820), {230, 90, 60}, 20));
  EXPECT_GT(o->frame().stats().sprites, 1);
  EXPECT_GE(o->frame().stats().textRuns, 8);
}

TEST_F(FrameRendererTest, TextIsDrawnInsideItsLabelsRect) {
  auto o = Draw(1080, 1920);
  ASSERT_TRUE(o);
  // Cyrillic title (x 120..960, y 1395..1505) and the button's label: dark
  // and light glyph pixels respectively, only inside their rects.
  int dark = 0;
  for (int y = 1395; y < 1505; y += 2)
    for (int x = 120; x < 960; x += 2)
      if (Near(At(*o, static_cast<float>(x), static_cast<float>(y)), Hex("#202020"), 40)) ++dark;
  EXPECT_GT(dark, 500);
  int light = 0;
  for (int y = 945; y < 1075; y += 2)
    for (int x = 140; x < 540; x += 2)
      if (Near(At(*o, static_cast<float>(x), static_cast<float>(y)), {255, 255, 255}, 40)) ++light;
  EXPECT_GT(light, 100);
  // Between the title and the line below there is only the panel.
  for (int x = 120; x < 960; x += 7) EXPECT_TRUE(Near(At(*o, static_cast<float>(x), 1390), kPanel)) << x;
}

TEST_F(FrameRendererTest, RadialFillAtHalfShowsTheLeftHalfFromTheBottomClockwise) {
  auto o = Draw(1080, 1920);
  ASSERT_TRUE(o);
  // The ring is centred at (320, 740) with radius 130.
  const Rgb green = Hex("#2E9E5A");
  EXPECT_TRUE(Near(At(*o, 250, 740), green));
  EXPECT_TRUE(Near(At(*o, 300, 680), green));
  EXPECT_TRUE(Near(At(*o, 300, 800), green));
  EXPECT_TRUE(Near(At(*o, 390, 740), kPanel));
  EXPECT_TRUE(Near(At(*o, 340, 680), kPanel));
  EXPECT_TRUE(Near(At(*o, 340, 800), kPanel));
}

TEST_F(FrameRendererTest, ScrollContentIsClippedToItsViewport) {
  auto o = Draw(1080, 1920);
  ASSERT_TRUE(o);
  // Viewport y 270..590. Row 2 spans 230..390; row 3 (210..50) lies wholly below.
  const Rgb row = Hex("#7A5C3A");
  EXPECT_TRUE(Near(At(*o, 150, 300), row));
  EXPECT_TRUE(Near(At(*o, 150, 250), kPanel));
  EXPECT_TRUE(Near(At(*o, 150, 190), kPanel));
  EXPECT_TRUE(Near(At(*o, 150, 100), Hex("#1E2A38")));
}

// Shapes laid edge to edge at a fraction of a pixel (a bubble's fill beside
// its round corners, list rows under each other) meet: no gap and no overlap
// between them, whatever the fractions.
TEST_F(FrameRendererTest, FillsThatShareAnEdgeMeetAtTheSamePixel) {
  Platform::GameObject* canvas = Find("/Canvas");
  ASSERT_NE(canvas, nullptr);
  auto fill = [&](const char* name, float y, float height, const char* colour) {
    auto* go = Platform::GameObject::Create(name, canvas->transform());
    go->UseRectTransform();
    auto* rt = static_cast<Platform::RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({20, y});
    rt->SetSizeDelta({40, height});
    const Rgb c = Hex(colour);
    go->AddComponent<Platform::Image>()->SetColor(Platform::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1));
  };
  // Edges at 1500.6 and 1450.3 from the bottom: SDL would cut 49.7 to 49.
  fill("Upper", 1500.6f, 49.7f, "#FF0000");
  fill("Lower", 1450.3f, 50.3f, "#0000FF");
  engine.Step(1.0f / 60);
  auto o = Draw(1080, 1920);
  ASSERT_TRUE(o);
  int red = 0, blue = 0;
  for (int y = 1920 - 1560; y < 1920 - 1440; ++y) {
    const Rgb c = PixelAt(o->surface(), 40, y);
    red += Near(c, Hex("#FF0000"), 2) ? 1 : 0;
    blue += Near(c, Hex("#0000FF"), 2) ? 1 : 0;
    if (y > 1920 - 1550 && y < 1920 - 1451) {
      EXPECT_TRUE(Near(c, Hex("#FF0000"), 2) || Near(c, Hex("#0000FF"), 2)) << "a gap at pixel row " << y;
    }
  }
  EXPECT_EQ(red + blue, 100) << "the two span 100 units";
  EXPECT_GE(red, 49);
  EXPECT_GE(blue, 49);
}

TEST_F(FrameRendererTest, LandscapeWindowGetsBlackBarsBesideThePortraitPicture) {
  auto o = Draw(960, 540);
  ASSERT_TRUE(o);
  const Platform::ScreenFit& fit = o->fit();
  EXPECT_EQ(fit.height, 540);
  EXPECT_NEAR(fit.width, 304, 1);
  for (int y : {5, 270, 535}) {
    EXPECT_TRUE(Near(PixelAt(o->surface(), 5, y), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(o->surface(), fit.x - 2, y), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(o->surface(), fit.x + fit.width + 1, y), {0, 0, 0}, 0));
    EXPECT_TRUE(Near(PixelAt(o->surface(), 955, y), {0, 0, 0}, 0));
  }
  // Inside, the same picture at its smaller scale.
  Platform::Vector2 panel = fit.ReferenceToDrawable({100, 800});
  EXPECT_TRUE(Near(PixelAt(o->surface(), static_cast<int>(panel.x), static_cast<int>(panel.y)), kPanel));
  Platform::Vector2 sky = fit.ReferenceToDrawable({540, 1600});
  EXPECT_TRUE(Near(PixelAt(o->surface(), static_cast<int>(sky.x), static_cast<int>(sky.y)), Hex("#1E2A38")));
}

TEST_F(FrameRendererTest, ColourTintAndGroupAlphaReachThePicture) {
  auto* panel = Find("/Canvas/Panel")->GetComponent<Platform::Image>();
  panel->SetColor(Platform::Color(0, 0, 1, 0.5f));  // half-transparent blue over the camera background
  engine.Step(1.0f / 60);
  auto o = Draw(1080, 1920);
  ASSERT_TRUE(o);
  Rgb bg = Hex("#1E2A38");
  EXPECT_TRUE(Near(At(*o, 100, 800), {bg.r / 2, bg.g / 2, (bg.b + 255) / 2}, 3));
}

TEST_F(FrameRendererTest, TextureOffsetShiftsTheSpriteAndWrapsItAround) {
  // The checker (x 670..870, y 640..840) has four squares of 50 units a
  // side; red at the top left, then light, alternating.
  auto* checker = Find("/Canvas/Panel/Checker")->GetComponent<Platform::Image>();
  const Rgb red{230, 90, 60}, light{250, 240, 220};
  struct Case {
    Platform::Vector2 offset;
    float x, y;
    Rgb expected;
  };
  const Case cases[] = {
      {{0, 0}, 740, 820, light},      // the second square
      {{0.75f, 0}, 690, 820, light},  // the last column wrapped round to the left
      {{0.75f, 0}, 740, 820, red},    // the first column, moved right by one square
      {{-0.25f, 0}, 740, 820, red},   // negative offsets wrap the same way
      {{0.125f, 0}, 680, 820, red},   // half a square: the first one still shows at the edge
      {{0.125f, 0}, 700, 820, light}, {{0, 0.25f}, 690, 820, light},  // the bottom row wrapped up to the top
      {{2.0f, 3.0f}, 690, 820, red},                                  // whole turns change nothing
  };
  for (const Case& c : cases) {
    checker->SetMainTextureOffset(c.offset);
    auto o = Draw(1080, 1920);
    ASSERT_TRUE(o);
    EXPECT_TRUE(Near(At(*o, c.x, c.y), c.expected, 20)) << c.offset.x << ", " << c.offset.y << " at " << c.x;
  }
}

TEST_F(FrameRendererTest, CachesPicturesAndTextAcrossFrames) {
  std::string error;
  auto o = OffscreenRenderer::Create(540, 960, error);
  ASSERT_TRUE(o) << error;
  o->Draw();
  const int64_t decodes = o->frame().textures().decodes(), renders = o->frame().texts().renders();
  EXPECT_GT(decodes, 0);
  for (int i = 0; i < 5; ++i) {
    engine.Step(1.0f / 60);
    o->Draw();
  }
  EXPECT_EQ(o->frame().textures().decodes(), decodes);
  EXPECT_EQ(o->frame().texts().renders(), renders);
  // A changed label renders that label's run again, and nothing else.
  Find("/Canvas/Panel/Title")->GetComponent<Platform::Text>()->SetText("Пока, мир");
  o->Draw();
  EXPECT_EQ(o->frame().texts().renders(), renders + 1);
}

TEST_F(FrameRendererTest, ScaleTweenRasterisesAnSvgOnALadderThenSharpAgain) {
  std::string error;
  auto o = OffscreenRenderer::Create(1080, 1920, error);
  ASSERT_TRUE(o) << error;
  o->Draw();
  auto* badge = Find("/Canvas/Panel/Badge")->transform();
  auto& textures = o->frame().textures();
  const int64_t before = textures.decodes();
  for (int frame = 1; frame <= 30; ++frame) {
    float s = 1 + 0.3f * static_cast<float>(frame) / 30;
    badge->SetLocalScale({s, s, 1});
    o->Draw();
  }
  // 30 sizes from 1x to 1.3x: the ladder's steps (2^(1/8) apart), not 30.
  EXPECT_LE(textures.decodes() - before, 5);
  const int64_t moving = textures.decodes();
  for (int frame = 0; frame < 5; ++frame) o->Draw();
  EXPECT_EQ(textures.decodes(), moving + 1);  // once settled, one sharp raster at the size drawn
}

TEST(TextureCacheSizes, SvgRasterWidthsFollowTheLadderAndTheCap) {
  using Platform::TextureCache;
  EXPECT_EQ(TextureCache::SvgExactWidth(100, 50, 300, 100), 300);
  EXPECT_EQ(TextureCache::SvgExactWidth(100, 50, 100, 100), 200);  // the taller need wins: aspect is kept
  EXPECT_EQ(TextureCache::SvgRasterWidth(100, 100, 100, 100), 100);
  EXPECT_EQ(TextureCache::SvgRasterWidth(100, 100, 101, 101), 109);  // the next step: 100 x 2^(1/8)
  EXPECT_EQ(TextureCache::SvgRasterWidth(100, 200, 100000, 1), TextureCache::kMaxSide / 2);
  EXPECT_EQ(TextureCache::SvgRasterWidth(0, 100, 50, 50), 1);
}

}  // namespace
