// The self-play's decisions on snapshot JSON: what it taps, what it prints,
// and when it says the story ended or got stuck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Automation/AutoplayPolicy.h"

namespace {

using Platform::AutoplayPolicy;
using Platform::Json;
using Kind = AutoplayPolicy::Step::Kind;

AutoplayPolicy::Settings Captions() {
  AutoplayPolicy::Settings settings;
  settings.playText = [] { return std::string("Play"); };
  settings.comingSoonText = [] { return std::string("The story goes on soon.\\nNew chapters are on their way!"); };
  return settings;
}

// Feeds snapshots one frame (1/60 s) apart, each `state` merged over a
// story-scene base, and keeps what was printed.
struct Feeder {
  explicit Feeder(AutoplayPolicy::Settings settings = Captions()) : policy(std::move(settings)) {}

  AutoplayPolicy::Step Feed(const Json& state, double seconds = 1.0 / 60) {
    time += seconds;
    Json snap = {{"frame", ++frame},
                 {"time", time},
                 {"activeScene", "Game"},
                 {"inputBlocked", 0},
                 {"story", {{"chapter", "One"}, {"path", Json::array()}}}};
    snap.update(state);
    return policy.Next(snap, lines);
  }
  // Feeds the same state until a step other than Wait comes back.
  AutoplayPolicy::Step Until(const Json& state, int frames = 600) {
    for (int i = 0; i < frames; ++i)
      if (auto step = Feed(state); step.kind != Kind::Wait) return step;
    return AutoplayPolicy::Step::Wait();
  }

  AutoplayPolicy policy;
  std::vector<std::string> lines;
  double time = 0;
  int64_t frame = 0;
};

TEST(AutoplayPolicy, PicksOptionZeroOrTheCheapestAffordable) {
  struct Case {
    const char* name;
    const char* choices;
    const char* balances;
    size_t picked;
  };
  const Case cases[] = {
      {"free first", R"([{"text":"a","cost":0},{"text":"b","cost":5}])", R"({"coins":0})", 0},
      {"affordable first", R"([{"text":"a","cost":10},{"text":"b"}])", R"({"coins":10})", 0},
      {"too dear first", R"([{"text":"a","cost":30},{"text":"b","cost":20},{"text":"c","cost":5}])", R"({"coins":25})",
       2},
      {"first of equal costs", R"([{"text":"a","cost":30},{"text":"b","cost":5},{"text":"c","cost":5}])",
       R"({"coins":6})", 1},
      {"none affordable: cheapest", R"([{"text":"a","cost":30},{"text":"b","cost":20}])", R"({"coins":1})", 1},
      {"no balance known", R"([{"text":"a","cost":30},{"text":"b"}])", "null", 0},
      {"missing costs are free", R"([{"text":"a"},{"text":"b"}])", R"({"coins":0})", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoplayPolicy::PickChoice(Json::parse(c.choices), Json::parse(c.balances)), c.picked) << c.name;
}

TEST(AutoplayPolicy, AdvancesALineOnceItIsStableAndInputIsFree) {
  Feeder f;
  const Json line = {{"dialog", {{"window", "character"}, {"speaker", "Anna"}, {"emotion", "Happy"}, {"text", "Hi"}}}};
  Json blocked = line;
  blocked["inputBlocked"] = 1;
  // Still animating: nothing happens however long it lasts (short of stuck).
  for (int i = 0; i < 30; ++i) ASSERT_EQ(f.Feed(blocked).kind, Kind::Wait);
  EXPECT_TRUE(f.lines.empty() || f.lines == std::vector<std::string>{"chapter: One"});

  auto step = f.Until(line);
  EXPECT_EQ(step.kind, Kind::Key);
  EXPECT_EQ(step.argument, "space");
  EXPECT_EQ(f.lines, (std::vector<std::string>{"chapter: One", "[Anna/Happy] Hi"}));

  // The same screen right after the press: no second press, no second line,
  // until the retry time has passed.
  EXPECT_EQ(f.Feed(line).kind, Kind::Wait);
  EXPECT_EQ(f.Until(line).kind, Kind::Key);
  EXPECT_EQ(f.lines.size(), 2u);
}

// A line that stays on screen while a fade or a header holds the input, and
// is free again afterwards, was read once: the transcript is a record of
// what the player read. The dialog field's "shown" number tells lines apart,
// so the same words shown by a new line step are printed again.
TEST(AutoplayPolicy, PrintsEachShownLineOnceThoughInputIsHeldAndFreedAroundIt) {
  Feeder f;
  auto line = [](int shown, int blocked) {
    return Json{{"dialog", {{"window", "narrative"}, {"text", "Dusk."}, {"shown", shown}}}, {"inputBlocked", blocked}};
  };
  EXPECT_EQ(f.Until(line(7, 0)).kind, Kind::Key);
  for (int i = 0; i < 30; ++i) f.Feed(line(7, 1));  // a change of place fades
  for (int i = 0; i < 5; ++i) f.Feed(line(7, 0));   // a free frame or two between steps
  EXPECT_EQ(f.lines, (std::vector<std::string>{"chapter: One", "Dusk."}));

  // A new line step with the same words.
  for (int i = 0; i < 10; ++i) f.Feed(line(8, 1));
  f.Until(line(8, 0));
  EXPECT_EQ(f.lines, (std::vector<std::string>{"chapter: One", "Dusk.", "Dusk."}));
}

TEST(AutoplayPolicy, ATextStillTypingIsNotTapped) {
  Feeder f;
  std::string text;
  for (const char c : std::string("Typing")) {
    text += c;
    EXPECT_EQ(f.Feed({{"dialog", {{"window", "narrative"}, {"text", text}}}}).kind, Kind::Wait) << text;
  }
  EXPECT_EQ(f.Feed({{"dialog", {{"window", "narrative"}, {"text", text}}}}).kind, Kind::Key);
  EXPECT_EQ(f.lines.back(), "Typing");  // narration: no speaker
}

TEST(AutoplayPolicy, TapsThePickedOptionAndPrintsTheChoice) {
  Feeder f;
  const Json state = {
      {"balances", {{"coins", 3}, {"keys", 0}}},
      {"dialog", {{"window", "main"}, {"speaker", "Me"}, {"text", "Well?"}}},
      {"choices", {{{"index", 0}, {"text", "Buy it"}, {"cost", 10}}, {{"index", 1}, {"text", "Leave"}, {"cost", 0}}}}};
  auto step = f.Until(state);
  EXPECT_EQ(step.kind, Kind::TapText);
  EXPECT_EQ(step.argument, "Leave");
  EXPECT_EQ(f.lines.back(), "choice: Buy it (10 coins) | Leave -> Leave");

  Json withPath = state;
  withPath["choices"][1]["path"] = "/Canvas/Options/Option1";
  Feeder g;
  step = g.Until(withPath);
  EXPECT_EQ(step.kind, Kind::TapPath);
  EXPECT_EQ(step.argument, "/Canvas/Options/Option1");
}

TEST(AutoplayPolicy, InformationWindows) {
  {
    Feeder f;
    auto step = f.Until({{"inform", {{"text", "You got a key"}, {"button", "OK"}}}, {"windows", {"InformWindow"}}});
    EXPECT_EQ(step.kind, Kind::TapText);
    EXPECT_EQ(step.argument, "OK");
    EXPECT_EQ(f.lines.back(), "inform: You got a key");
  }
  {
    // The label shows a break where the table has "\n".
    Feeder f;
    auto step =
        f.Feed({{"inform", {{"text", "The story goes on soon.\nNew chapters are on their way!"}, {"button", "OK"}}}});
    EXPECT_EQ(step.kind, Kind::Finish);
    EXPECT_EQ(step.status, 0);
    EXPECT_EQ(step.reason, "coming soon");
  }
}

TEST(AutoplayPolicy, MainMenuTapsPlayOnceThenAReturnEnds) {
  Feeder f;
  const Json menu = {
      {"activeScene", "MainMenu"},
      {"story", nullptr},
      {"texts", {{{"path", "/Menu/Title"}, {"text", "A story"}}, {{"path", "/Menu/Play/Label"}, {"text", "Play"}}}}};
  auto step = f.Until(menu);
  EXPECT_EQ(step.kind, Kind::TapPath);
  EXPECT_EQ(step.argument, "/Menu/Play/Label");
  // The fade before the switch is still the menu: not a return.
  for (int i = 0; i < 30; ++i) ASSERT_EQ(f.Feed(menu).kind, Kind::Wait);
  f.Feed({{"activeScene", "Game"}});
  step = f.Feed(menu);
  EXPECT_EQ(step.kind, Kind::Finish);
  EXPECT_EQ(step.status, 0);
  EXPECT_EQ(step.reason, "back at the main menu");

  // Without the caption, an object named Play will do.
  AutoplayPolicy::Settings noCaption;
  Feeder g(noCaption);
  EXPECT_EQ(g.Until({{"activeScene", "MainMenu"},
                     {"story", nullptr},
                     {"texts", {{{"path", "/Menu/Play/Label"}, {"text", "Jouer"}}}}})
                .argument,
            "/Menu/Play/Label");
}

TEST(AutoplayPolicy, EndsWhenTheStoryStopsAndIsStuckWhenAScreenNeverMoves) {
  {
    Feeder f;
    auto step = f.Until({{"background", "street"}}, 60 * 30);
    EXPECT_EQ(step.kind, Kind::Finish);
    EXPECT_EQ(step.status, 0);
    EXPECT_EQ(step.reason, "no step left to run");
    EXPECT_NEAR(f.time, 10, 0.05);
    EXPECT_EQ(f.lines, (std::vector<std::string>{"chapter: One", "background: street"}));
  }
  {
    // A line that never unblocks: not the end, stuck after 60 s.
    Feeder f;
    auto step = f.Until({{"inputBlocked", 1}, {"dialog", {{"window", "narrative"}, {"text", "..."}}}}, 60 * 70);
    EXPECT_EQ(step.kind, Kind::Finish);
    EXPECT_EQ(step.status, AutoplayPolicy::kExitStuck);
    EXPECT_NEAR(f.time, 60, 0.05);
    EXPECT_NE(step.reason.find("input blocked (1)"), std::string::npos) << step.reason;
  }
  {
    // Taps that change nothing are retried, and then it is stuck.
    Feeder f;
    int taps = 0;
    AutoplayPolicy::Step step;
    const Json state = {{"choices", {{{"index", 0}, {"text", "Go"}}}}};
    while ((step = f.Feed(state)).kind != Kind::Finish) taps += step.kind == Kind::TapText;
    EXPECT_EQ(step.status, AutoplayPolicy::kExitStuck);
    EXPECT_GT(taps, 5);
    EXPECT_EQ(f.lines.size(), 2u);  // the chapter and the choice, once
  }
}

TEST(AutoplayPolicy, PrintsChangesOfPictureSoundAndMessages) {
  Feeder f;
  f.Feed({{"background", "street"}, {"music", {{"track", "theme"}}}});
  f.Feed({{"background", "street"}, {"music", {{"track", "theme"}}}, {"header", "Monday"}});
  f.Feed({{"background", "library"}, {"music", {{"track", nullptr}}}, {"blackBar", "Later that day"}});
  f.Feed({{"background", "library"}, {"story", {{"chapter", "Two"}, {"path", {1}}}}});
  EXPECT_EQ(f.lines, (std::vector<std::string>{"chapter: One", "background: street", "music: theme", "header: Monday",
                                               "background: library", "bar: Later that day", "chapter: Two"}));
}

}  // namespace

namespace {

// An advertisement lies over the line: nothing under it is advanced while
// it counts down, and its close button is tapped once it appears.
TEST(AutoplayPolicy, WaitsThroughAnAdvertisementAndClosesItWhenItCan) {
  Feeder f;
  const Json line = {{"dialog", {{"window", "narrative"}, {"text", "Hint"}}}};
  Json counting = line;
  counting["ads"] = {{"showing", true}, {"secondsLeft", 9}, {"close", nullptr}};
  for (int i = 0; i < 300; ++i) ASSERT_EQ(f.Feed(counting).kind, Kind::Wait);
  Json closable = line;
  closable["ads"] = {{"showing", true}, {"secondsLeft", 0}, {"close", "/HouseAd/Close"}};
  auto step = f.Feed(closable);
  EXPECT_EQ(step.kind, Kind::TapPath);
  EXPECT_EQ(step.argument, "/HouseAd/Close");
  EXPECT_EQ(f.lines.back(), "ad: closed");
  Json gone = line;
  gone["ads"] = {{"showing", false}, {"secondsLeft", 0}, {"close", nullptr}};
  EXPECT_EQ(f.Until(gone).kind, Kind::Key) << "the story goes on under it";
}

}  // namespace
