/*
 * Checks that a sprite's natural size is read from the start of an SVG or PNG file, and that
 * sprites load by name. The size readers are called directly on text and bytes held in memory, and
 * return false with a reason when no size can be found. The loading test writes real files to a
 * temporary content folder and goes through AssetRef, where a failure shows up as an empty
 * reference and a logged error.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Resources/AssetRef.h"
#include "Platform/UI/Sprite.h"
#include "Support/TempDir.h"

namespace {

using namespace Platform;

// Builds just the signature and the header fields, 29 bytes with no pixel data. The explicit
// lengths matter because the pieces contain zero bytes, at which a plain C string would end. Width
// and height are written with the highest byte first.
std::string PngHeader(uint32_t w, uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n", 8);
  b += std::string("\0\0\0\x0d", 4) + "IHDR";
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
  b += std::string("\x08\x06\0\0\0", 5);
  return b;
}

TEST(Sprite, NaturalSizeFromTheSvgRootElement) {
  struct Case {
    const char* doc;
    bool ok;
    float w, h;
  };
  // Units convert at 96 pixels per inch, so 2in is 192 and 72pt is 96. A percentage gives no size
  // and falls back to the viewBox. One missing side follows the viewBox ratio: height 10 with 30
  // by 20 gives width 15. The root tag must be complete, but its closing element is not needed.
  const Case cases[] = {
      {"<svg width=\"120\" height=\"80\"/>", true, 120, 80},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- art > words -->\n<!DOCTYPE svg>\n"
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 64 32\"><rect/></svg>",
       true, 64, 32},
      {"<svg width='100%' height='100%' viewBox='0,0,50,25'>", true, 50, 25},
      {"<svg width=\"2in\" height=\"72pt\">", true, 192, 96},
      {"<svg width=\"200px\" viewBox=\"0 0 100 50\">", true, 200, 100},
      {"<svg:svg height=\"10\" viewBox=\"0 0 30 20\">", true, 15, 10},
      {"<svg>", false, 0, 0},
      {"<svg width=\"-5\" height=\"5\">", false, 0, 0},
      {"<html width=\"10\" height=\"10\">", false, 0, 0},
      {"<svg width=\"10\" height=\"10\"", false, 0, 0},
      {"<!-- never closed <svg width=\"1\" height=\"1\">", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    float w = 0, h = 0;
    std::string why;
    EXPECT_EQ(Sprite::ReadSvgSize(c.doc, w, h, why), c.ok) << c.doc << ": " << why;
    if (c.ok) {
      EXPECT_FLOAT_EQ(w, c.w) << c.doc;
      EXPECT_FLOAT_EQ(h, c.h) << c.doc;
    } else {
      EXPECT_FALSE(why.empty()) << c.doc;
    }
  }
}

TEST(Sprite, NaturalSizeFromThePngHeader) {
  float w = 0, h = 0;
  std::string why;
  EXPECT_TRUE(Sprite::ReadPngSize(PngHeader(300, 150), w, h, why)) << why;
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 150);
  // The height occupies bytes 20 to 23, so cutting at 20 bytes leaves the width readable and the
  // height missing.
  EXPECT_FALSE(Sprite::ReadPngSize(PngHeader(300, 150).substr(0, 20), w, h, why));
  EXPECT_FALSE(Sprite::ReadPngSize(PngHeader(0, 150), w, h, why));
  // The padding makes this longer than a full header, so it is refused for its signature and not
  // for its length.
  EXPECT_FALSE(Sprite::ReadPngSize("GIF89a" + std::string(30, '\0'), w, h, why));
}

TEST(Sprite, LoadsByNameAndReportsBrokenFiles) {
  Engine engine;
  TestSupport::ContentDir content("sprites");
  content.WriteResource("Sprites/coin.svg", "<svg width=\"48\" height=\"40\"></svg>");
  content.WriteResource("Sprites/photo.png", PngHeader(640, 480));
  content.WriteResource("Sprites/broken.png", "not a png");
  Resources::Get().SetContentRoot(content.Root());

  // Names carry no extension, and either an .svg or a .png file satisfies them. The photo holds
  // nothing but a header, so loading does not depend on pixel data.
  AssetRef<Sprite> coin("Sprites/coin"), photo("Sprites/photo");
  ASSERT_TRUE(coin);
  ASSERT_TRUE(photo);
  EXPECT_EQ(coin->width, 48);
  EXPECT_EQ(photo->height, 480);
  EXPECT_EQ(coin->pixelsPerUnit, 100);
  EXPECT_EQ(coin->path, content.Resource("Sprites/coin.svg"));

  LogCapture log;
  AssetRef<Sprite> broken("Sprites/broken");
  EXPECT_FALSE(broken);
  EXPECT_TRUE(log.Contains("broken.png", LogLevel::Error)) << log.Dump();
}

}  // namespace
