// What a player sees of CHLOE's story, checked on screenshots and snapshots
// of headless runs that start from a stored record: the chapter header over
// the fade, a change of place, the night scenes and a refused paid option.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "Platform/Reflection/Json.h"

namespace {

namespace fs = std::filesystem;
using EndToEnd::GameResult;
using Platform::Json;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Rgb {
  int r, g, b;
};

class StoryScreen : public ::testing::Test {
 protected:
  // Stores a record at `path` with `coins`, then plays `script` in the story
  // scene in English. Returns the snapshots the script dumped.
  std::vector<Json> Play(const Json& path, int coins, const std::string& script, Json flags = Json::array()) {
    fs::remove_all(dir.Path() / "profile");
    Json record = Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
    record["actionDataList"] = path;
    record["triggerDataList"] = flags;
    record["cointCount"] = coins;
    record["language"] = "en";
    EndToEnd::WriteFile(dir.Path() / "record.json", record.dump());
    EndToEnd::WriteFile(dir.Path() / "script.txt", script);
#ifdef STORYTOOL_BINARY
    GameResult imported = EndToEnd::RunTool(
        {"save", "import", (dir.Path() / "record.json").string(), "--profile", (dir.Path() / "profile").string()},
        dir.Path());
    EXPECT_EQ(imported.status, 0) << imported.err;
#endif
    result = EndToEnd::RunGame({"--headless", "--scene", "Life", "--seed", "1", "--script",
                                (dir.Path() / "script.txt").string(), "--profile", (dir.Path() / "profile").string()},
                               dir.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    return EndToEnd::Dumps(result);
  }

  std::string Shot(const std::string& name) const { return (dir.Path() / name).string(); }

  static Surface Load(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    return Surface(loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0) : nullptr, &SDL_FreeSurface);
  }

  // The colour at a point of the 1080x1920 reference canvas (y from the
  // bottom) in a 540x960 picture.
  static Rgb At(SDL_Surface* s, float x, float y) {
    const int px = static_cast<int>(x / 2), py = static_cast<int>((1920 - y) / 2);
    Uint32 value = 0;
    SDL_memcpy(&value, static_cast<Uint8*>(s->pixels) + py * s->pitch + px * 4, 4);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
  }
  static bool Near(Rgb c, Rgb want, int tolerance = 16) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
  }
  // How many sample points (every 4 reference pixels) of a box match.
  static int Count(SDL_Surface* s, float x0, float y0, float x1, float y1, const std::function<bool(Rgb)>& match) {
    int found = 0;
    for (float x = x0; x < x1; x += 4)
      for (float y = y0; y < y1; y += 4) found += match(At(s, x, y)) ? 1 : 0;
    return found;
  }

  EndToEnd::TempDir dir;
  GameResult result;
};

constexpr Rgb kPaper{0xF4, 0xEF, 0xE6};
constexpr Rgb kNightInk{0x1B, 0x1C, 0x2B};

// The introduction's last step (Chloe's last line); a tap there starts
// chapter 1 with its header, with no scene fade left from the start.
const char* const kLastLineOfTheIntroduction = "[0, 48]";

TEST_F(StoryScreen, TheChapterTitleShowsAboveTheStoryFade) {
  const std::string script = "wait 3\nkey space\nwait 0.62\ndump -\nscreenshot " + Shot("header.png") + "\n";
  std::vector<Json> dumps = Play(Json::parse(kLastLineOfTheIntroduction), 10, script);
  ASSERT_EQ(dumps.size(), 1u) << result.err;
  ASSERT_EQ(dumps[0]["header"], "Chapter 1\nThe New Girl");
  Surface shot = Load(Shot("header.png"));
  ASSERT_TRUE(shot);
  // The screen around the title is the opaque fade; the title's letters are paper.
  EXPECT_TRUE(Near(At(shot.get(), 60, 200), kNightInk));
  EXPECT_GT(Count(shot.get(), 60, 1160, 1020, 1360, [](Rgb c) { return Near(c, kPaper, 40); }), 30)
      << "the title is drawn";
}

}  // namespace
