// Motion in the real main menu: the clouds drift across the sky, wrapping
// round, while the rest of the menu stands still; the breeze fades out
// through a volume changer when play is pressed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndToEndSupport.h"

namespace {

using EndToEnd::GameResult;
using EndToEnd::TempDir;
using EndToEnd::WriteFile;
namespace fs = std::filesystem;

const fs::path kContent = fs::path(STORYGAME_SOURCE_DIR) / "content";

class MenuMotion : public ::testing::Test {
 protected:
  GameResult Play(const std::string& script) {
    WriteFile(dir.Path() / "script.txt", script);
    return EndToEnd::RunGame(
        {"--headless", "--script", (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string(),
         "--content", kContent.string(), "--scene", "MainMenu", "--system-language", "English"},
        dir.Path());
  }
  std::string Shot(const char* name) const { return (dir.Path() / name).string(); }

  // How many points of a grid over the reference-space band [y0, y1)
  // differ between two 540x960 screenshots.
  static int Differences(SDL_Surface* a, SDL_Surface* b, float y0, float y1) {
    int n = 0;
    for (float y = y0 + 10; y < y1; y += 20)
      for (float x = 10; x < 1080; x += 20) {
        const int px = static_cast<int>(x / 2), py = static_cast<int>((1920 - y) / 2);
        Uint32 va = 0, vb = 0;
        SDL_memcpy(&va, static_cast<Uint8*>(a->pixels) + py * a->pitch + px * a->format->BytesPerPixel,
                   a->format->BytesPerPixel);
        SDL_memcpy(&vb, static_cast<Uint8*>(b->pixels) + py * b->pitch + px * b->format->BytesPerPixel,
                   b->format->BytesPerPixel);
        if (va != vb) ++n;
      }
    return n;
  }

  TempDir dir;
};

TEST_F(MenuMotion, TheCloudsDriftAndNothingElseMoves) {
  GameResult result = Play("wait 3\nscreenshot " + Shot("a.png") + "\nwait 5\nscreenshot " + Shot("b.png") + "\n");
  ASSERT_EQ(result.status, 0) << result.err;
  SDL_Surface* a = IMG_Load(Shot("a.png").c_str());
  SDL_Surface* b = IMG_Load(Shot("b.png").c_str());
  ASSERT_TRUE(a && b) << IMG_GetError();
  EXPECT_GT(Differences(a, b, 1240, 1880), 40);  // the sky band
  EXPECT_EQ(Differences(a, b, 0, 1100), 0);      // hills, button, emblem's lower half
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

TEST_F(MenuMotion, PlayFadesTheBreezeOutThroughAVolumeChanger) {
  GameResult result = Play("wait 2\ndump -\ntap-text Play\ndump -\nwait 0.5\ndump -\n");
  ASSERT_EQ(result.status, 0) << result.err;
  auto dumps = EndToEnd::Dumps(result);
  ASSERT_EQ(dumps.size(), 3u) << result.out;
  EXPECT_EQ(dumps[0]["changers"], Platform::Json::array());  // the breeze plays; nothing changes yet
  ASSERT_EQ(dumps[1]["changers"].size(), 1u) << dumps[1]["changers"].dump();
  const Platform::Json& fade = dumps[1]["changers"][0];
  EXPECT_EQ(fade["path"], "/Ambience");
  EXPECT_EQ(fade["kind"], "AudioSourceVolumeChanger");
  EXPECT_EQ(fade["running"], true);
  EXPECT_LT(fade["value"].get<double>(), 1.0);
  EXPECT_EQ(fade["final"], 0.0);
  // Half a second later the fade is over (the story scene may have taken
  // over by then: either way no changer runs).
  for (const Platform::Json& changer : dumps[2]["changers"]) EXPECT_EQ(changer["running"], false);
}

}  // namespace
