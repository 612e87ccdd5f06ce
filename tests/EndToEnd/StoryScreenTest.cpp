// What a player sees of CHLOE's story, checked on screenshots and snapshots
// of headless runs that start from a stored record: the chapter header over
// the fade, a change of place, the night scenes and a refused paid option.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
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
  // scene in `language` (English unless a test says otherwise). Returns the
  // snapshots the script dumped.
  std::vector<Json> Play(const Json& path, int coins, const std::string& script, Json flags = Json::array(),
                         const std::string& background = "private_house") {
    fs::remove_all(dir.Path() / "profile");
    Json record =
        Json::parse(EndToEnd::ReadFile(fs::path(STORYGAME_TESTS_DIR) / "fixtures/story/expected-record.json"));
    record["actionDataList"] = path;
    record["triggerDataList"] = flags;
    record["cointCount"] = coins;
    record["currentBackground"] = background;
    record["language"] = language;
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
    if (!loaded) return Surface(nullptr, &SDL_FreeSurface);
    Surface converted(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0), &SDL_FreeSurface);
    SDL_FreeSurface(loaded);  // the conversion is a copy
    return converted;
  }

  // The colour at a point of the 1080x1920 reference canvas (y from the
  // bottom) in a 540x960 picture.
  static Rgb At(SDL_Surface* s, float x, float y) {
    const int px = std::clamp(static_cast<int>(x / 2), 0, s->w - 1);
    const int py = std::clamp(static_cast<int>((1920 - y) / 2), 0, s->h - 1);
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

  // Bottom edges of white bubbles (a row of 60 white pixels or more with the
  // view's paper under its middle) with white under some other part: a round
  // corner drawn a pixel below the straight edge beside it.
  static int BubbleBumps(SDL_Surface* s) {
    const Rgb paper = At(s, 540, 1600);  // the empty view above the lines
    auto pixel = [&](int x, int y) { return At(s, 2.0f * x, 1920 - 2.0f * y); };
    auto white = [&](int x, int y) { return Near(pixel(x, y), {0xFF, 0xFF, 0xFF}, 4); };
    int bumps = 0;
    for (int y = 0; y + 1 < s->h; ++y)
      for (int x = 0; x < s->w;) {
        if (!white(x, y)) {
          ++x;
          continue;
        }
        int end = x;
        while (end < s->w && white(end, y)) ++end;
        if (end - x >= 60 && Near(pixel((x + end) / 2, y + 1), paper, 2)) {
          bool bump = false;
          for (int i = x; i < end; ++i) bump = bump || white(i, y + 1);
          bumps += bump ? 1 : 0;
        }
        x = end;
      }
    return bumps;
  }

  std::string language = "en";
  EndToEnd::TempDir dir;
  GameResult result;
};

constexpr Rgb kPaper{0xF4, 0xEF, 0xE6};
constexpr Rgb kNightInk{0x1B, 0x1C, 0x2B};

// The introduction's last step (Chloe's last line); a tap there starts
// chapter 1 with its header, with no scene fade left from the start.
Json LastLineOfTheIntroduction() { return Json::array({0, EndToEnd::StoryStep(0, "chloe_C0L058D")}); }

TEST_F(StoryScreen, TheChapterTitleShowsAboveTheStoryFade) {
  const std::string script = "wait 3\nkey space\nwait 0.62\ndump -\nscreenshot " + Shot("header.png") + "\n";
  std::vector<Json> dumps = Play(LastLineOfTheIntroduction(), 10, script);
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

namespace {

// Chapter 0: Dad's line, then the narration that ends the drive; the next
// step takes the story to the new house.
Json BeforeTheFirstChangeOfPlace() { return Json::array({0, EndToEnd::StoryStep(0, "narrativeC0L020N")}); }

TEST_F(StoryScreen, AChangeOfPlaceTakesTheLineAwayUnderTheFade) {
  const std::string script = "wait 3\ndump -\nkey space\nwait 0.7\ndump -\nscreenshot " + Shot("dark.png") +
                             "\nwait 0.4\ndump -\nscreenshot " + Shot("clearing.png") + "\n";
  std::vector<Json> dumps = Play(BeforeTheFirstChangeOfPlace(), 10, script, Json::array(), "street");
  ASSERT_EQ(dumps.size(), 3u) << result.err;
  EXPECT_EQ(dumps[0]["dialog"]["window"], "narrative");
  EXPECT_EQ(dumps[0]["background"], "street");
  // Halfway the screen is dark: the place changes behind the fade.
  Surface dark = Load(Shot("dark.png"));
  ASSERT_TRUE(dark);
  EXPECT_EQ(Count(dark.get(), 0, 0, 1080, 1920, [](Rgb c) { return !Near(c, kNightInk, 24); }), 0)
      << "the fade covers the whole story, its dialog windows too";
  // As the new place shows, the old line is gone with its window.
  EXPECT_EQ(dumps[2]["background"], "private_house");
  EXPECT_EQ(dumps[2]["dialog"]["window"], "none");
  EXPECT_EQ(dumps[2]["dialog"]["text"], nullptr);
}

TEST_F(StoryScreen, AChapterOpensWithOneFadeInWhichTheHeaderSetsThePlace) {
  std::string script = "wait 3\nkey space\n";
  for (int i = 0; i < 30; ++i) script += "wait 0.1\ndump -\n";
  std::vector<Json> dumps = Play(LastLineOfTheIntroduction(), 10, script);
  ASSERT_EQ(dumps.size(), 30u) << result.err;
  bool headerSeen = false;
  bool lineSeen = false;
  for (const Json& dump : dumps) {
    // The place is set on the dark screen before the title, so no second
    // fade follows the header to change it.
    if (!dump["header"].is_null()) headerSeen = true;
    if (headerSeen) {
      EXPECT_EQ(dump["background"], "schoolyard1") << "at " << dump["time"];
    }
    if (dump["dialog"]["window"] != "none") {
      lineSeen = true;
      EXPECT_EQ(dump["dialog"]["speaker"], nullptr) << "chapter 1 opens with narration";
      break;
    }
  }
  EXPECT_TRUE(headerSeen);
  EXPECT_TRUE(lineSeen) << "the last line of the introduction went with the header, and chapter 1's first one came";
}

// The screenplay's music markers change the music as the scene changes.
TEST_F(StoryScreen, AChaptersMusicPlaysFromItsStart) {
  std::vector<Json> dumps = Play(Json::parse("[1]"), 10, "wait 1.5\ndump -\n");
  ASSERT_EQ(dumps.size(), 1u) << result.err;
  EXPECT_EQ(dumps[0]["music"]["track"], "funny");
}

}  // namespace

namespace {

TEST_F(StoryScreen, DialogWindowsHideWhatIsBehindThemAndStayClearOfTheBottomBar) {
  // Narration over the street: the dark road and the pale kerb run behind
  // the window's lower half.
  const std::string script = "wait 3\nscreenshot " + Shot("narration.png") + "\n";
  Play(Json::array({0, EndToEnd::StoryStep(0, "narrativeC0L002N")}), 10, script, Json::array(), "street");
  Surface narration = Load(Shot("narration.png"));
  ASSERT_TRUE(narration);
  // Between the text and the window's lower edge everything is the
  // window's own colour: nothing of the picture behind shows through.
  const Rgb fill = At(narration.get(), 540, 234);
  EXPECT_EQ(Count(narration.get(), 120, 222, 960, 246, [&](Rgb c) { return !Near(c, fill, 3); }), 0)
      << "the window is opaque";

  // Kerry's line in the character window; the bottom bar opened over it
  // covers nothing of the window.
  const std::string bar =
      "wait 3\nscreenshot " + Shot("closed.png") + "\ntap /UI/Buttom\nwait 1\nscreenshot " + Shot("open.png") + "\n";
  Play(Json::array({0, EndToEnd::StoryStep(0, "kerry_C0L023D")}), 10, bar);
  Surface closed = Load(Shot("closed.png"));
  Surface open = Load(Shot("open.png"));
  ASSERT_TRUE(closed && open);
  constexpr Rgb kBar{0x3D, 0x40, 0x5B};
  constexpr Rgb kBarEdge{0xF2, 0xCC, 0x8F};
  for (float x : {220.0f, 860.0f}) {  // between the bar's five buttons
    // The open bar's top: the first row up from the bottom that is not the bar.
    float barTop = 0;
    while (barTop < 400 &&
           (Near(At(open.get(), x, barTop + 2), kBar, 10) || Near(At(open.get(), x, barTop + 2), kBarEdge, 10)))
      barTop += 2;
    EXPECT_GT(barTop, 100) << "the bar is open at x " << x;
    // The window's lower edge, with the bar closed: below its fill there is
    // at most a rim of 10 pixels.
    const Rgb fill = At(closed.get(), x, 230);
    float edge = 2;
    while (edge < 400 && !Near(At(closed.get(), x, edge), fill, 10)) edge += 2;
    EXPECT_LT(barTop, edge - 10) << "the open bar covers the window's lower edge at x " << x;
  }
}

}  // namespace

namespace {

// The mean brightness (0..255) of a box of the reference canvas.
double Brightness(SDL_Surface* s, float x0, float y0, float x1, float y1) {
  double sum = 0;
  int n = 0;
  for (float x = x0; x < x1; x += 8)
    for (float y = y0; y < y1; y += 8) {
      const int px = std::clamp(static_cast<int>(x / 2), 0, s->w - 1);
      const int py = std::clamp(static_cast<int>((1920 - y) / 2), 0, s->h - 1);
      Uint32 value = 0;
      SDL_memcpy(&value, static_cast<Uint8*>(s->pixels) + py * s->pitch + px * 4, 4);
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(value, s->format, &r, &g, &b);
      sum += 0.299 * r + 0.587 * g + 0.114 * b;
      ++n;
    }
  return n ? sum / n : 0;
}

// The story's evening and night scenes are shown in their evening and night
// pictures, chosen by the screenplay's place lines.
TEST_F(StoryScreen, EveningAndNightScenesShowTheirOwnPictures) {
  struct Scene {
    size_t chapter;
    const char* firstLine;  // the line the new place opens with
    const char* background;
  };
  const Scene scenes[] = {
      {0, "narrativeC0L038N", "chloe_room_evening"},   // "By evening the room still smells of paint"
      {0, "narrativeC0L053N", "chloe_room_night"},     // "Past midnight, Chloe goes to the window"
      {1, "narrativeC1L043N", "forest1_evening"},      // the camping trip: "the crackle of a fire"
      {1, "narrativeC1L075N", "schoolyard1_evening"},  // "Dusk is falling over the schoolyard"
      {1, "narrativeC1L087N", "chloe_room_night"},     // "That night Chloe can't sleep"
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.firstLine);
    // From the change of place itself (its closer and background steps come
    // right before the line).
    const int line = EndToEnd::StoryStep(scene.chapter, scene.firstLine);
    ASSERT_GT(line, 2);
    std::vector<Json> dumps =
        Play(Json::array({scene.chapter, line - 2}), 10, "wait 3\ndump -\nscreenshot " + Shot("scene.png") + "\n");
    ASSERT_EQ(dumps.size(), 1u) << result.err;
    EXPECT_EQ(dumps[0]["background"], scene.background);
    if (std::string(scene.background).ends_with("_night")) {
      Surface shot = Load(Shot("scene.png"));
      ASSERT_TRUE(shot);
      EXPECT_LT(Brightness(shot.get(), 0, 760, 1080, 1700), 100) << "the picture above the window is dark";
    }
  }
}

// Each evening or night picture is a darker version of a day picture of the
// same place, so the variants read as the time of day they stand for.
TEST(StoryArt, EveningAndNightPicturesAreDarkerThanTheirDay) {
  const fs::path backgrounds = fs::path(STORYGAME_SOURCE_DIR) / "content/Resources/Sprites/Backgrounds";
  int variants = 0;
  for (const auto& entry : fs::directory_iterator(backgrounds)) {
    const std::string name = entry.path().stem().string();
    for (const std::string suffix : {"_evening", "_night"}) {
      if (!name.ends_with(suffix)) continue;
      ++variants;
      const fs::path day = backgrounds / (name.substr(0, name.size() - suffix.size()) + ".svg");
      ASSERT_TRUE(fs::exists(day)) << name << " has no day picture " << day;
      auto brightness = [](const fs::path& file) {
        SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
        SDL_Surface* loaded = rw ? IMG_LoadSizedSVG_RW(rw, 540, 960) : nullptr;
        if (rw) SDL_RWclose(rw);
        EXPECT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
        if (!loaded) return 0.0;
        Surface rgb(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0), &SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        // What the story shows above its dialog windows.
        return Brightness(rgb.get(), 0, 760, 1080, 1900);
      };
      const double dayLight = brightness(day);
      const double variantLight = brightness(entry.path());
      EXPECT_LT(variantLight, dayLight * (suffix == "_night" ? 0.6 : 0.9)) << name << " against " << day.filename();
    }
  }
  EXPECT_GE(variants, 5);
}

}  // namespace

namespace {

// Kerry's first conversation with its answers offered, in both languages:
// the header with her picture, white bubbles with dark text on the paper
// view, the answer buttons in the footer; bubbles whose round corners do not
// stick out of their edges.
TEST_F(StoryScreen, TheMessengerShowsBubblesPicturesAndAnswerButtons) {
  for (const char* shown : {"en", "ru"}) {
    SCOPED_TRACE(shown);
    language = shown;
    const std::string file = Shot(std::string("chat-") + shown + ".png");
    const std::string script = "wait 11.5\ndump -\nscreenshot " + file + "\n";
    std::vector<Json> dumps = Play(Json::array({0, EndToEnd::StoryStep(0, "Chat")}), 10, script);
    ASSERT_EQ(dumps.size(), 1u) << result.err;
    const Json& chat = dumps[0]["chat"];
    ASSERT_EQ(chat["messages"].size(), 3u) << chat.dump();
    ASSERT_EQ(chat["answers"].size(), 2u);
    EXPECT_EQ(chat["answers"][0]["text"],
              language == "ru" ? "Не сплю. Что-то случилось?" : "I'm awake. Is something wrong?");
    Surface shot = Load(file);
    ASSERT_TRUE(shot);
    constexpr Rgb kInk{0x3D, 0x40, 0x5B}, kWhite{0xFF, 0xFF, 0xFF}, kSand{0xF2, 0xCC, 0x8F}, kSage{0x81, 0xB2, 0x9A};
    EXPECT_TRUE(Near(At(shot.get(), 540, 1880), kInk)) << "the header";
    EXPECT_GT(Count(shot.get(), 130, 1730, 250, 1840, [&](Rgb c) { return Near(c, kSand); }), 20) << "her picture";
    EXPECT_GT(Count(shot.get(), 130, 470, 1000, 1700, [&](Rgb c) { return Near(c, kWhite, 4); }), 400) << "bubbles";
    EXPECT_GT(Count(shot.get(), 130, 470, 1000, 1700, [](Rgb c) { return c.r + c.g + c.b < 200; }), 100)
        << "dark text in them";
    EXPECT_GT(Count(shot.get(), 60, 0, 1020, 460, [&](Rgb c) { return Near(c, kSage, 24); }), 500) << "answer buttons";
    // Below each bubble's straight bottom edge the paper shows across its
    // whole width: a corner one pixel lower would be a bump.
    EXPECT_EQ(BubbleBumps(shot.get()), 0);
  }
}

}  // namespace
