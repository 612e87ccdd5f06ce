/*
 * Runs story steps frame by frame against a built story screen and checks when they change the
 * background, fade, show header texts or block input. Tests that count frames call Execute(),
 * advance one frame at a time while IsExecuting() holds, and compare the frames at which something
 * happened with worked-out numbers. Fade, black bar and system message steps must be finished as
 * soon as Execute() returns, while their effect runs on in shared screen objects or the chat.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Presentation/StoryScreenFixture.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionBgFadeShow.h"
#include "Presentation/ActionBgFlashbackShow.h"
#include "Presentation/ActionBlackBarMessage.h"
#include "Presentation/ActionChangeBackground.h"
#include "Presentation/ActionFadeShow.h"
#include "Presentation/ActionHeaderShow.h"
#include "Presentation/ActionMessageAnimation.h"
#include "Presentation/ActionSceneFadeShow.h"
#include "Presentation/ActionShowMessageOnBlack.h"
#include "Presentation/ActionSystemMessage.h"
#include "Text/GameStrings.h"

using Platform::GameObject;
using Platform::LogLevel;

namespace {

void SetStrings() {
  Text::GameStrings::SetString("H1", "Chapter one");
  Text::GameStrings::SetString("H2", "The lake");
  Text::GameStrings::SetString("BAR", "Two days later");
}

struct StepsTest : StoryUi::StoryScreenFixture {
  StepsTest() { SetStrings(); }
  template <class T>
  T* Step(const char* name = "Step") {
    return GameObject::Create(name)->AddComponent<T>();
  }
  // Runs frames while the step is busy (at most `limit`) and returns how many
  // it took; `each` sees the state after every frame, numbered from 1.
  int RunToEnd(GameLogic::Action* step, const std::function<void(int)>& each = {}, int limit = 600) {
    int frame = 0;
    // A step that never finishes gives back `limit` instead of hanging the run. With the default
    // of 600 that is ten seconds at 60 frames a second, and a caller's comparison with its
    // expected count then fails.
    while (step->IsExecuting() && frame < limit) {
      Frames(1);
      ++frame;
      if (each) each(frame);
    }
    return frame;
  }
  Persistence::SaveData& Record() { return Persistence::SaveManager::SaveData(); }
};

// Frames of 1/60 s, counted from the first frame after Execute().
struct ChangeCase {
  const char* name;
  float startFadeTime;
  float finishFadeTime;
  bool sceneFade;
  int changeFrame;
  // With fades, the end is changeFrame plus the frames of the second fade: 43 + 42 = 85 for the
  // defaults, 1 + 42 = 43 when the first fade is skipped.
  int endFrame;
  float startFadeTimeAfter;
};

}  // namespace

TEST(BackgroundStepsTest, ABackgroundChangesBehindTheStoryFadeOrAtOnceWhileTheSceneFadesIn) {
  const ChangeCase cases[] = {
      // Dark over 0.7 s (42 frames), change, clear over 0.7 s.
      {"defaults", 0.7f, 0.7f, false, 43, 85, 0.7f},
      // The scene fade hides the change: no first fade, from then on.
      {"scene fading in", 0.7f, 0.7f, true, 1, 43, 0},
      // Without fades the change and the end fall in the step's second frame.
      {"no fades", 0, 0, false, 1, 1, 0},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoryUi::StoryScreen screen;
    if (c.sceneFade) screen.OpenFromSceneSwitch();
    auto* step = GameObject::Create("Change")->AddComponent<Presentation::ActionChangeBackground>();
    step->SetBackgroundID("library");
    step->startFadeTime = c.startFadeTime;
    step->finishFadeTime = c.finishFadeTime;
    step->Execute();
    EXPECT_TRUE(step->IsExecuting());
    EXPECT_FALSE(screen.InputBlocked());  // only from the second frame

    int changed = 0;
    // No alpha is negative, so if the change is never seen, the check for a dark screen fails as
    // well.
    float alphaAtChange = -1;
    bool blockedThroughout = true;
    bool fadeUsed = false;
    int frames = 0;
    while (step->IsExecuting() && frames < 300) {
      screen.Frames(1);
      ++frames;
      fadeUsed = fadeUsed || screen.StoryFadeUp();
      // The alpha is read in the very frame in which the new background first shows; later frames
      // belong to the second fade, which is already clearing the screen.
      if (!changed && screen.Shown() == "library") {
        changed = frames;
        alphaAtChange = screen.StoryFadeUp() ? screen.StoryFadeAlpha() : 0;
      }
      // The frame that ends the step is left out, because the block may already be released in it.
      if (step->IsExecuting() && !screen.InputBlocked()) blockedThroughout = false;
    }
    EXPECT_EQ(changed, c.changeFrame);
    EXPECT_EQ(frames, c.endFrame);
    EXPECT_TRUE(blockedThroughout);
    EXPECT_FALSE(screen.InputBlocked());
    EXPECT_FALSE(screen.StoryFadeUp());
    EXPECT_FLOAT_EQ(step->startFadeTime, c.startFadeTimeAfter);
    // The second fade decides the branch. When the scene fades in, the first one is skipped, but
    // the story fade must still stand at 1 at the change, because the clearing starts from there.
    if (c.finishFadeTime > 0) {
      EXPECT_FLOAT_EQ(alphaAtChange, 1) << "the change must happen on a dark screen";
    } else {
      EXPECT_FALSE(fadeUsed);
    }
  }
}

TEST_F(StepsTest, AStepStoppedHalfwayGivesItsInputBlockBack) {
  Platform::LogCapture log;
  auto* step = Step<Presentation::ActionChangeBackground>();
  step->backgroundID = "library";
  step->Execute();
  Frames(5);
  ASSERT_TRUE(InputBlocked());
  // Switching the object off ends the step without its normal finish, so the block has to be given
  // back on this path as well. Were it kept, the screen would go on refusing input.
  step->gameObject()->SetActive(false);
  EXPECT_FALSE(InputBlocked());
  EXPECT_FALSE(step->IsExecuting());
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

namespace {

struct HeaderShown {
  std::string text;
  int first;
  int last;
};
struct HeaderCase {
  const char* name;
  std::vector<std::string> keys;
  std::string backgroundID;
  bool sceneFade;
  std::vector<HeaderShown> shown;
  int opaqueFrame;  // the story fade is fully up (and the background changes)
  // The dark frame, plus 48 frames per key, plus 12 to clear. Two keys give 13 + 96 + 12 = 121 and
  // none gives 13 + 12 = 25. A key without a string takes its full time like the others.
  int endFrame;
};

}  // namespace

TEST(BackgroundStepsTest, AHeaderShowsEachTextOnTheDarkScreenForItsTimes) {
  // Defaults: every time 0.2 s (12 frames). Dark at frame 13; per text 12
  // frames before it appears, 36 frames on screen until hidden, 48 in all;
  // then 12 frames to clear.
  const HeaderCase cases[] = {
      {"one text", {"H1"}, "", false, {{"Chapter one", 25, 60}}, 13, 73},
      {"two texts, a missing key, a new background",
       {"H1", "H9"},
       "hut_by_lake",
       false,
       {{"Chapter one", 25, 60}, {"NO STRING \"H9\"", 73, 108}},
       13,
       121},
      {"scene fading in: opaque at once", {"H2"}, "", true, {{"The lake", 13, 48}}, 1, 61},
      {"no texts", {}, "library", false, {}, 13, 25},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    StoryUi::StoryScreen screen;
    SetStrings();
    if (c.sceneFade) screen.OpenFromSceneSwitch();
    auto* step = GameObject::Create("Header")->AddComponent<Presentation::ActionHeaderShow>();
    step->textKey = c.keys;
    step->backgroundID = c.backgroundID;
    step->Execute();

    std::vector<HeaderShown> seen;
    int opaque = 0;
    int changed = 0;
    bool blockedThroughout = true;
    int frames = 0;
    const std::string before = screen.Shown();
    while (step->IsExecuting() && frames < 600) {
      screen.Frames(1);
      ++frames;
      Platform::Json header = Platform::Snapshot::Take()["header"];
      if (header.is_string()) {
        // A new entry starts with the first text, after a frame without a header, or when the text
        // changes; otherwise the last entry grows by a frame. With two keys the header is gone
        // after frame 60, so at frame 73 the stored 60 differs from 72 and a second entry is
        // opened.
        if (seen.empty() || seen.back().last != frames - 1 || seen.back().text != header.get<std::string>())
          seen.push_back({header.get<std::string>(), frames, frames});
        else
          seen.back().last = frames;
      }
      if (!opaque && screen.StoryFadeUp() && screen.StoryFadeAlpha() == 1) opaque = frames;
      if (!changed && screen.Shown() != before) changed = frames;
      if (step->IsExecuting() && !screen.InputBlocked()) blockedThroughout = false;
    }
    ASSERT_EQ(seen.size(), c.shown.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].text, c.shown[i].text);
      EXPECT_EQ(seen[i].first, c.shown[i].first) << seen[i].text;
      EXPECT_EQ(seen[i].last, c.shown[i].last) << seen[i].text;
    }
    EXPECT_EQ(opaque, c.opaqueFrame);
    EXPECT_EQ(frames, c.endFrame);
    // The change is checked just for cases that name a background, and must come in the frame in
    // which the fade first reaches full alpha.
    if (!c.backgroundID.empty()) {
      EXPECT_EQ(screen.Shown(), c.backgroundID);
      EXPECT_EQ(changed, c.opaqueFrame);
    }
    EXPECT_TRUE(blockedThroughout);
    EXPECT_FALSE(screen.InputBlocked());
    EXPECT_FALSE(screen.StoryFadeUp());
    EXPECT_TRUE(Platform::Snapshot::Take()["header"].is_null());
  }
}

TEST_F(StepsTest, FadeStepsGoOnAtOnceAndTheBackgroundLayersAreRecorded) {
  // The table below copies the sceneFade pointer as it stands, so the scene fade has to be added
  // first.
  AddSceneFade();
  struct FadeCase {
    const char* name;
    // Makes a new step of the concrete type but hands it out as the common ActionFadeShow, so the
    // loop can set the same fields for the four kinds.
    std::function<Presentation::ActionFadeShow*()> make;
    Presentation::FadeController* layer;
    // Null for a layer that is not expected to touch the save record; for those the whole record
    // must stay as it was.
    float* recorded;
  };
  const FadeCase cases[] = {
      {"story fade", [this] { return Step<Presentation::ActionFadeShow>(); }, storyFade, nullptr},
      {"background fade", [this] { return Step<Presentation::ActionBgFadeShow>(); }, backgrounds->Fade(),
       &Record().backgroundFadeAlpha},
      {"flashback", [this] { return Step<Presentation::ActionBgFlashbackShow>(); }, backgrounds->Flashback(),
       &Record().flashgroundFadeAlpha},
      {"scene fade", [this] { return Step<Presentation::ActionSceneFadeShow>(); }, sceneFade, nullptr},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, not a reference, or the check after Execute() would compare the record with itself.
    const Persistence::SaveData recordBefore = Record();
    Presentation::ActionFadeShow* step = c.make();
    step->startAlpha = 0.2f;
    step->finishAlpha = 0.8f;
    step->time = 0.5f;
    step->Execute();
    EXPECT_FALSE(step->IsExecuting());
    EXPECT_TRUE(c.layer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(c.layer->image()->alpha(), 0.2f);
    if (c.recorded) {
      // The end value is recorded at once, while the image still stands at 0.2, so a save during
      // the fade keeps where it is going and not where it is.
      EXPECT_FLOAT_EQ(*c.recorded, 0.8f);
    } else {
      EXPECT_EQ(Record(), recordBefore);
    }
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(c.layer->image()->alpha(), 0.8f);

    // Cleared without time: off at once, and recorded as 0.
    Presentation::ActionFadeShow* clear = c.make();
    clear->finishAlpha = 0;
    clear->time = 0;
    clear->Execute();
    EXPECT_FALSE(c.layer->gameObject()->activeSelf());
    if (c.recorded) {
      EXPECT_FLOAT_EQ(*c.recorded, 0);
    }
  }
}

TEST_F(StepsTest, TheBlackBarSlidesInWithItsMessageAndOutAgain) {
  auto* show = Step<Presentation::ActionBlackBarMessage>();
  show->messageKey = "BAR";
  Frames(1);
  EXPECT_TRUE(Snap("blackBar").is_null());
  show->Execute();
  EXPECT_FALSE(show->IsExecuting());
  Seconds(0.3f);
  EXPECT_TRUE(blackBar->IsVisible());
  EXPECT_EQ(Snap("blackBar"), "Two days later");

  // A second step closes what the first one opened: the state lives in the shared bar, not in the
  // step.
  auto* hide = Step<Presentation::ActionBlackBarMessage>();
  hide->reverse = true;
  hide->Execute();
  EXPECT_FALSE(hide->IsExecuting());
  EXPECT_EQ(Snap("blackBar"), "Two days later");  // still sliding out
  Seconds(0.35f);
  EXPECT_FALSE(blackBar->IsVisible());
  EXPECT_TRUE(Snap("blackBar").is_null());
}

TEST_F(StepsTest, TheNewMessageAnimationWaitsForATapThatCountsOnlyAfterHalfASecond) {
  Frames(1);
  auto* step = Step<Presentation::ActionMessageAnimation>();
  step->Execute();
  EXPECT_TRUE(step->IsExecuting());
  EXPECT_TRUE(bar->IsVisibleMessageAnimation());

  Seconds(0.25f);
  TapAt({540, 960});  // the catcher is not up yet
  EXPECT_TRUE(step->IsExecuting());
  Seconds(0.25f);
  EXPECT_TRUE(catcher->gameObject()->activeSelf());
  TapAt({540, 960});
  EXPECT_FALSE(step->IsExecuting());
  EXPECT_FALSE(catcher->gameObject()->activeSelf());
  EXPECT_TRUE(catcher->ClickObject().Empty());
  EXPECT_TRUE(bar->IsVisibleMessageAnimation());  // stays until closed

  auto* close = Step<Presentation::ActionMessageAnimation>();
  close->reverse = true;
  close->Execute();
  EXPECT_FALSE(close->IsExecuting());
  Seconds(0.3f);
  EXPECT_FALSE(bar->IsVisibleMessageAnimation());
}

TEST_F(StepsTest, AMessageAnimationStepLeftHalfwayLeavesNoCatcherBehind) {
  auto* step = Step<Presentation::ActionMessageAnimation>();
  step->Execute();
  Seconds(0.2f);
  step->gameObject()->SetActive(false);
  // 0.2 + 0.5 s passes the half second at which the catcher would have come up.
  Seconds(0.5f);
  EXPECT_FALSE(catcher->gameObject()->activeSelf());  // the pending show was cancelled

  step->gameObject()->SetActive(true);
  step->Execute();
  Seconds(0.6f);
  ASSERT_TRUE(catcher->gameObject()->activeSelf());
  step->gameObject()->SetActive(false);
  EXPECT_FALSE(catcher->gameObject()->activeSelf());
  EXPECT_TRUE(catcher->ClickObject().Empty());
}

TEST_F(StepsTest, ASystemLineGoesToTheChatAsASystemEntryOfTheShownConversation) {
  std::vector<std::pair<Persistence::ChatData, bool>> posted;
  // The poster is shared by the whole class, so the one in place is kept and put back at the end.
  // The lambda writes into the local `posted` and must not stay installed after this test.
  auto previous = Presentation::ActionSystemMessage::SetPoster([&posted](Persistence::ChatData entry, bool isSave) {
    posted.emplace_back(std::move(entry), isSave);
    return true;
  });
  auto* step = Step<Presentation::ActionSystemMessage>();
  step->messageKey = "CHAT_SYSTEM_1";
  step->Execute();
  EXPECT_FALSE(step->IsExecuting());
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first.chatID, "");  // the chat fills in the conversation shown
  EXPECT_EQ(posted[0].first.characterID, "SYSTEM_MESSAGE");
  EXPECT_EQ(posted[0].first.messageKeyList, std::vector<std::string>{"CHAT_SYSTEM_1"});
  EXPECT_FALSE(posted[0].second);

  // No chat: said so, and the story goes on.
  Presentation::ActionSystemMessage::SetPoster({});
  Platform::LogCapture log;
  step->Execute();
  EXPECT_FALSE(step->IsExecuting());
  EXPECT_TRUE(log.Contains("CHAT_SYSTEM_1", LogLevel::Error)) << log.Dump();
  Presentation::ActionSystemMessage::SetPoster(std::move(previous));
}

TEST_F(StepsTest, TheMessageOnBlackShowsNothingAndTakesOneFrame) {
  auto* step = Step<Presentation::ActionShowMessageOnBlack>();
  step->message = "H2";
  EXPECT_EQ(step->Message(), "The lake");
  step->Execute();
  // A step already finished by Execute() would give 0 here.
  EXPECT_EQ(RunToEnd(step), 1);
  EXPECT_FALSE(StoryFadeUp());
  EXPECT_TRUE(Snap("header").is_null());
}
