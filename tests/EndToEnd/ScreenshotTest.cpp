// `screenshot FILE` in headless runs (drawn offscreen) and in a windowed run
// on SDL's dummy video driver: a valid PNG of the frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace {

using EndToEnd::GameResult;
using EndToEnd::RunGame;
using EndToEnd::TempDir;
using EndToEnd::WriteFile;
namespace fs = std::filesystem;

// A small content folder of the tests' own, so the colours and positions checked below do not
// depend on the game's real content.
const fs::path kRender = fs::path(STORYGAME_TESTS_DIR) / "EndToEnd" / "Fixtures" / "Render";

class Screenshot : public ::testing::Test {
 protected:
  // Passing extra replaces the default, so a test that gives its own arguments runs without
  // --headless unless it adds it.
  GameResult Play(const std::string& script, std::vector<std::string> extra = {"--headless"}) {
    WriteFile(dir.Path() / "script.txt", script);
    std::vector<std::string> arguments{"--script",  (dir.Path() / "script.txt").string(),
                                       "--profile", (dir.Path() / "profile").string(),
                                       "--content", kRender.string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunGame(arguments, dir.Path());
  }
  std::string Shot(const char* name) const { return (dir.Path() / name).string(); }

  // The picture's colour at a reference-space point of a 540x960 window.
  static SDL_Color At(SDL_Surface* s, float x, float y) {
    // Reference space is twice the picture's size with y pointing up, while picture rows count
    // down from the top: (100, 800) becomes column 50, row 560.
    int px = static_cast<int>(x / 2), py = static_cast<int>((1920 - y) / 2);
    Uint32 value = 0;
    // Rows are stepped by pitch, since a row may be padded beyond its pixels. Only BytesPerPixel
    // bytes are copied, so value starts at zero to leave the remaining ones defined.
    SDL_memcpy(&value, static_cast<Uint8*>(s->pixels) + py * s->pitch + px * s->format->BytesPerPixel,
               s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGB(value, s->format, &c.r, &c.g, &c.b);
    return c;
  }
  static bool Near(SDL_Color c, int r, int g, int b) {
    // A tolerance of 12 for each channel: 0xE8 is 232 and accepts 220 to 244.
    return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
  }

  TempDir dir;
};

TEST_F(Screenshot, HeadlessRunWritesAPngOfTheFrameAtTheWindowSize) {
  // Both pictures come from one run, with the tap between them, so they differ by what the tap
  // did.
  GameResult result = Play("frames 2\nscreenshot " + Shot("before.png") + "\ntap /Canvas/Panel/Button\nscreenshot " +
                           Shot("after.png") + "\nexpect-text Pressed\n");
  ASSERT_EQ(result.status, 0) << result.err;
  SDL_Surface* before = IMG_Load(Shot("before.png").c_str());
  ASSERT_NE(before, nullptr) << IMG_GetError();
  EXPECT_EQ(before->w, 540);
  EXPECT_EQ(before->h, 960);
  EXPECT_TRUE(Near(At(before, 100, 800), 0xE8, 0xD8, 0xB0));   // the panel
  EXPECT_TRUE(Near(At(before, 150, 1066), 0x33, 0x66, 0xCC));  // the button, beside its label
  SDL_FreeSurface(before);
  // The second picture shows what the tap changed: the "Pressed" label below the button.
  SDL_Surface* after = IMG_Load(Shot("after.png").c_str());
  ASSERT_NE(after, nullptr) << IMG_GetError();
  int dark = 0;
  // Steps of 2 in reference space are one picture pixel, so this visits columns 80 to 259 and rows
  // 496 to 520 once each. Counting near-black pixels finds the label without depending on the
  // exact shape of its letters.
  for (float x = 160; x < 520; x += 2)
    for (float y = 880; y < 930; y += 2) dark += Near(At(after, x, y), 0x20, 0x20, 0x20) ? 1 : 0;
  EXPECT_GT(dark, 10);
  SDL_FreeSurface(after);
  // No temporary file may be left beside a finished picture.
  EXPECT_FALSE(fs::exists(Shot("before.png.partial")));
}

TEST_F(Screenshot, WindowedRunOnTheDummyDriverDrawsTheSame) {
  GameResult result = Play("frames 2\nscreenshot " + Shot("window.png") + "\n", {"--size", "960x540"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Shows that the run used the SDL window and did not fall back to offscreen drawing.
  EXPECT_NE(result.err.find("(sdl)"), std::string::npos) << result.err;
  SDL_Surface* shot = IMG_Load(Shot("window.png").c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 960);
  EXPECT_EQ(shot->h, 540);
  Uint32 left = 0;
  // Reads column 10 of the middle row directly, as At only fits a 540x960 picture. A portrait
  // frame 540 high is about 304 wide, which leaves some 328 black columns on each side of a 960
  // wide window.
  SDL_memcpy(&left, static_cast<Uint8*>(shot->pixels) + 270 * shot->pitch + 10 * shot->format->BytesPerPixel,
             shot->format->BytesPerPixel);
  SDL_Color bar{};
  SDL_GetRGB(left, shot->format, &bar.r, &bar.g, &bar.b);
  EXPECT_TRUE(Near(bar, 0, 0, 0));
  SDL_FreeSurface(shot);
}

TEST_F(Screenshot, UnwritableFileFailsTheCommandAndAMissingNameIsAScriptError) {
  // The folder does not exist, so the command is well formed but fails while running, with status
  // 1; the script error below ends with 2.
  GameResult failed = Play("screenshot " + Shot("no/such/folder/x.png") + "\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("screenshot: cannot write"), std::string::npos) << failed.err;
  GameResult bad = Play("screenshot\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("screenshot needs a file name"), std::string::npos) << bad.err;
}

}  // namespace
