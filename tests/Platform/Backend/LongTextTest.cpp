// Very long texts in one label: only what shows in the window gets
// textures, and a line too long to be drawn is cut with an error, so the
// memory a label takes does not grow with its text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Backend/OffscreenRenderer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Text.h"

namespace {

using namespace Platform;

class LongTextTest : public ::testing::Test {
 protected:
  LongTextTest() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Screen::Reset();
    engine.Scenes().CreateScene("Test");
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->UseRectTransform();
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::Create("Label", canvas->transform());
    go->UseRectTransform();
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetAnchoredPosition({540, 960});
    rt->SetSizeDelta({900, 600});
    label = go->AddComponent<Text>();
    label->SetFontSize(40);
  }
  ~LongTextTest() override { Screen::Reset(); }

  // Bytes of text textures after drawing two frames at 540x960.
  size_t DrawnTextureBytes() {
    std::string error;
    auto offscreen = OffscreenRenderer::Create(540, 960, error);
    EXPECT_TRUE(offscreen) << error;
    if (!offscreen) return 0;
    engine.Step(1.0f / 60);
    offscreen->Draw();
    offscreen->Draw();
    return offscreen->frame().texts().bytes();
  }

  Engine engine;
  Text* label = nullptr;
};

// The whole picture, four bytes a pixel: the most text that can show at once.
constexpr size_t kPictureBytes = 540 * 960 * 4;

TEST_F(LongTextTest, AWrappedLabelOfPagesOfTextMakesTexturesOnlyForTheLinesInTheWindow) {
  std::string text;
  while (text.size() < 100000) text += "Слова идут за словами, строка за строкой. ";
  label->SetText(text);
  LogCapture log;
  const size_t bytes = DrawnTextureBytes();
  EXPECT_GT(label->LayoutLines().size(), 1000u);
  // The lines hold the text once between them, not once each.
  size_t held = 0;
  for (const TextLine& line : label->LayoutLines())
    for (const TextRun& run : line.runs) held += run.text.size();
  EXPECT_LE(held, text.size());
  EXPECT_GT(bytes, 0u);
  EXPECT_LT(bytes, 2 * kPictureBytes);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

TEST_F(LongTextTest, ALineTooLongToDrawIsCutWithAnError) {
  for (const bool wrap : {false, true}) {
    SCOPED_TRACE(wrap ? "wrapped, one word" : "one line");
    label->SetHorizontalOverflow(wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    // 1 MB in one line: words for the unwrapped label, one word for the wrapped one.
    label->SetText(wrap ? std::string(1 << 20, 'x') : [] {
      std::string words;
      while (words.size() < (1u << 20)) words += "word ";
      return words;
    }());
    LogCapture log;
    const size_t bytes = DrawnTextureBytes();
    const auto& lines = label->LayoutLines();
    ASSERT_FALSE(lines.empty());
    for (const TextLine& line : lines) EXPECT_LE(line.width, TextLayout::kMaxLineWidth);
    if (!wrap) {
      EXPECT_TRUE(lines[0].cut);
      EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Dump();
      EXPECT_TRUE(log.Contains("Label: a line of its", LogLevel::Error)) << log.Dump();
    }
    EXPECT_LT(bytes, 2 * kPictureBytes);
  }
}

}  // namespace
