// The messenger on the game's own template: opening and closing, printing
// with typing pauses, the history replay, lines posted while hidden or cut
// off by closing, wrapping, the start page and the view that follows the
// newest line.
#include <gtest/gtest.h>

#include <algorithm>

#include "Chat/ChatStartPageController.h"
#include "Game/Chat/ChatFixture.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/Text.h"

namespace {

struct ChatMessengerTest : ChatTest::Fixture {
  // The part of the view that scrolls. Its height grows with the lines, and the view stands at the
  // newest line when anchoredPosition().y equals that height. The cast relies on the organizer's
  // object having a RectTransform.
  Platform::RectTransform* Content() const { return static_cast<Platform::RectTransform*>(Organizer()->transform()); }
  bool Typing() const { return Bottom()->printingText->gameObject()->activeSelf(); }
  // How many holders block the input right now. It has to be back at 0 after each opening or
  // closing, or the player stays locked out.
  int Blocks() const { return Presentation::UIManager::Instance()->globalInputBlockerCounter; }
  // A text of exactly n characters.
  static std::string Chars(size_t n) { return std::string(n, 'x'); }
};

TEST_F(ChatMessengerTest, OpeningAndClosingHoldTheInputPlayTheirSoundsAndTheCloseButtonGoesWithTheClosing) {
  // An empty name opens the start page, while a character's name opens that conversation.
  chat->Open("");
  EXPECT_EQ(sfx->Take(), std::vector<std::string>{"chat_panel_fly"});
  EXPECT_FALSE(chat->IsOpen());
  EXPECT_EQ(Blocks(), 1);
  EXPECT_EQ(Field()["state"], "opening");
  EXPECT_TRUE(Top()->IsActiveCloseButton()) << "the start page hands the player the close button";
  // Opening takes 30 frames, 0.5 s. Checking at 29 and again at 30 pins the end to the exact
  // frame.
  Frames(29);
  EXPECT_FALSE(chat->IsOpen());
  Frames(1);
  EXPECT_TRUE(chat->IsOpen());
  EXPECT_EQ(Blocks(), 0);
  EXPECT_EQ(Field()["page"], "start");

  chat->Close();
  EXPECT_FALSE(Top()->IsActiveCloseButton());
  EXPECT_EQ(Field()["state"], "closing");
  // Closing takes 60 frames. The first 29 are silent, the sound has come by frame 59, and frame 60
  // ends it. IsOpen() stays true until then, so only the state tells an open chat from a closing
  // one.
  Frames(29);
  EXPECT_TRUE(sfx->Take().empty()) << "the panel slides out first";
  Frames(30);
  EXPECT_EQ(sfx->Take(), std::vector<std::string>{"window_close"});
  EXPECT_TRUE(chat->IsOpen());
  EXPECT_EQ(Blocks(), 1);
  Frames(1);
  EXPECT_FALSE(chat->IsOpen());
  EXPECT_FALSE(chat->IsActive());
  EXPECT_EQ(Blocks(), 0);
  EXPECT_EQ(Field()["state"], "closed");

  // A story conversation hides the close button (and the way back).
  chat->Open("KERRY");
  EXPECT_FALSE(Top()->IsActiveCloseButton());
  EXPECT_FALSE(Top()->NextButton()->activeSelf());
}

TEST_F(ChatMessengerTest, EachFurtherLineWaitsItsTypingPauseToTheFrame) {
  Lines({{"L0", Chars(10)}, {"L1", Chars(20)}, {"L2", Chars(30)}, {"L3", Chars(14)}});
  chat->Open("KERRY");
  // Lets the opening finish, so that the frames counted below belong to the printing alone.
  Seconds(0.5f);
  Organizer()->AddCharacterMessage(Group("KERRY", {"L0", "L1", "L2", "L3"}), false);
  EXPECT_TRUE(chat->IsPrinting()) << "from the posting on";
  ASSERT_EQ(Shown().size(), 1u) << "line 0 at once";

  std::vector<int> arrivals;
  // Indexed by the number of lines already shown, so typing[1] counts the frames spent typing the
  // second line.
  std::vector<int> typing(4, 0);
  // The three pauses add up to 120 + 180 + 84 = 384 frames, so 400 leaves a little room and still
  // ends the loop if a line never comes.
  for (int frame = 1; frame <= 400 && arrivals.size() < 3; ++frame) {
    const size_t before = Shown().size();
    Frames(1);
    if (Typing()) ++typing[Shown().size()];
    if (Shown().size() > before) arrivals.push_back(frame);
  }
  ASSERT_EQ(arrivals.size(), 3u);
  EXPECT_EQ(arrivals[0], 120) << "1.4 s, then 0.6 s typing";
  EXPECT_EQ(arrivals[1] - arrivals[0], 180) << "1.4 s, then 1.6 s typing";
  EXPECT_EQ(arrivals[2] - arrivals[1], 84) << "14 characters: 1.4 s, never typing";
  EXPECT_EQ(typing[1], 36);
  EXPECT_EQ(typing[2], 96);
  EXPECT_EQ(typing[3], 0);
  EXPECT_FALSE(chat->IsPrinting());
  EXPECT_EQ(sfx->Take(), (std::vector<std::string>{"chat_panel_fly", "monolog", "monolog", "monolog", "monolog"}))
      << "each line live";
  // One posting makes one entry with four keys, not an entry per line.
  ASSERT_EQ(Record().chatDataList.size(), 1u);
  EXPECT_EQ(Record().chatDataList[0].messageKeyList.size(), 4u) << "the group goes into the history whole";
}

TEST_F(ChatMessengerTest, ShownAgainTheViewRebuildsFromTheHistoryAtOnceAndAtTheEnd) {
  Lines({{"K1", "Hi"}, {"K2", "There"}, {"M1", "Me"}, {"S1", "System"}});
  // Three entries belong to the chat "KERRY" under different writers. The entry of "JULIAN" reuses
  // the key K1, so the choice has to go by the chat and not by the line.
  Record().chatDataList = {Group("KERRY", {"K1", "K2"}),
                           {"KERRY", "CHLOE", {"M1"}},
                           {"KERRY", "SYSTEM_MESSAGE", {"S1"}},
                           Group("JULIAN", {"K1"})};
  // From the start page: the whole conversation at once.
  chat->Reopen("KERRY");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KERRY: Hi", "KERRY: There", "CHLOE: Me", "SYSTEM_MESSAGE: System"}))
      << "another chat's entries stay out";
  EXPECT_EQ(Record().chatDataList.size(), 4u) << "nothing appended";
  // Gives a scrolling animation, if one was wrongly begun, time to show up in the snapshot.
  Frames(2);
  const auto snapshot = Platform::Snapshot::Take();  // kept: a range-for over a temporary's member dangles
  for (const auto& changer : snapshot["changers"])
    EXPECT_FALSE(changer["running"]) << "no scrolling animation: " << changer.dump();
  EXPECT_TRUE(sfx->Take().empty()) << "no sound";

  // Shown again in place, as the story shows it: once, not twice, at its end.
  chat->Hide();
  // Hiding empties the view, so what is shown later has been built anew from the history.
  EXPECT_TRUE(Shown().empty());
  chat->Content()->ScrollView()->Show();
  chat->Show();
  // The scroll view and the chat were both shown, one after the other. Building the lines in each
  // of the two would give 8.
  EXPECT_EQ(Shown().size(), 4u);
  Frames(3);
  EXPECT_FLOAT_EQ(Content()->anchoredPosition().y, Content()->rect().height) << "at the newest line";
}

TEST_F(ChatMessengerTest, LinesPostedWhileTheViewIsHiddenAppearOnceWhenItIsShown) {
  Lines({{"K1", "One"}, {"K2", "Two"}, {"M1", "Mine"}});
  chat->Open("KERRY");
  Seconds(0.5f);
  chat->Hide();
  // The group goes straight into the history without being printed, so IsPrinting() is false at
  // once and a story step waiting for it isn't held up.
  Organizer()->AddCharacterMessage(Group("KERRY", {"K1", "K2"}), false);
  EXPECT_FALSE(chat->IsPrinting()) << "nothing is printed into a hidden view";
  // The chat ID is left empty on purpose: the organizer fills in the conversation that is open, as
  // the check of "KERRY" below shows.
  Organizer()->AddMyCharacterMessage({"", "CHLOE", {"M1"}}, false);
  EXPECT_EQ(Record().chatDataList.size(), 2u);
  EXPECT_EQ(Record().chatDataList[1].chatID, "KERRY");
  chat->Show();
  // Long enough for a leftover printing run to add its lines a second time, if there were one.
  Seconds(5);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KERRY: One", "KERRY: Two", "CHLOE: Mine"}));
}

TEST_F(ChatMessengerTest, AGroupCutOffByClosingOrARebuildEndsWholeInTheHistoryAndIsShownOnce) {
  Lines({{"K1", "One"}, {"K2", "Two"}, {"K3", "Three"}});
  // The panel goes off in the middle of the group.
  chat->Open("KERRY");
  Seconds(0.5f);
  Organizer()->AddCharacterMessage(Group("KERRY", {"K1", "K2", "K3"}), false);
  // Past the 1.4 s pause before the second line but short of the one before the third, so the
  // group is cut with one line still to come.
  Seconds(1.5f);
  ASSERT_EQ(Shown().size(), 2u);
  chat->Hide();
  EXPECT_FALSE(chat->IsPrinting()) << "the step that posted it goes on";
  chat->Show();
  // Would let an unfinished run print "Three" again after the view had already rebuilt it from the
  // history.
  Seconds(4);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"KERRY: One", "KERRY: Two", "KERRY: Three"}));

  // The view is rebuilt while the footer keeps printing.
  Organizer()->AddCharacterMessage(Group("KERRY", {"K1", "K2", "K3"}), false);
  // By now the view holds the three earlier lines and two of the new group, with the last one
  // still to be printed.
  Seconds(1.5f);
  chat->Content()->ScrollView()->Hide();
  chat->Content()->ScrollView()->Show();
  // Three earlier lines and the whole second group. The rebuild already includes the line that the
  // footer hasn't printed yet, so its later arrival must not make a seventh.
  EXPECT_EQ(Shown().size(), 6u);
  Seconds(4);
  EXPECT_EQ(Shown().size(), 6u) << "the lines printed after the rebuild are not added again";
  EXPECT_FALSE(chat->IsPrinting());
}

TEST_F(ChatMessengerTest, LinesBreakBetweenWordsAtTheWidestLineAllowed) {
  auto* message = chat->Content()->Organizer()->chatMessagePrefab.get();
  ASSERT_NE(message, nullptr);
  // The limit is read from the prefab, so the test holds when the template's width changes.
  const float max = message->maxSaze;
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"fits", "Short line"},
      {"long", "Sometimes there is a light over there though nobody lives there nobody at all and never did"},
      {"first word too wide", std::string(80, 'W') + " and then some more words after it"},
  };
  chat->Open("KERRY");
  Seconds(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines({{"X", c.text}});
    Chat::ChatMessage* shown = Organizer()->AddChatMessage("X", false);
    ASSERT_NE(shown, nullptr);
    Platform::Text* label = shown->Text();
    const std::string text = label->text();
    std::string joined = text;
    // Turning the breaks back into spaces must give the original text, which shows that wrapping
    // neither drops, adds nor splits anything.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, c.text) << "only spaces become breaks";
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
      const size_t end = text.find('\n', start);
      // On the last line end is npos, and the huge count that results makes substr take all the
      // rest.
      lines.push_back(text.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::vector<float> widths;
    // Each line is measured in the shown label itself, so font and size are those of the message.
    // This overwrites its text, which is put back afterwards because the bubble check needs the
    // full width.
    for (const std::string& line : lines) {
      label->SetText(line);
      widths.push_back(label->preferredWidth());
    }
    label->SetText(text);
    const bool loneFirst = c.text[0] == 'W';
    EXPECT_EQ(lines.size() > 1, c.text != "Short line");
    if (loneFirst) {
      EXPECT_EQ(lines[0], std::string(80, 'W')) << "the wide word stays alone on the first line";
      EXPECT_GT(widths[0], max);
    }
    for (size_t i = loneFirst ? 1 : 0; i < widths.size(); ++i) EXPECT_LE(widths[i], max) << lines[i];
    // The bubble holds the label.
    EXPECT_GE(shown->bubble->rect().width, label->preferredWidth());
  }
}

TEST_F(ChatMessengerTest, TheStartPageShowsOneRowPerPartnerWithHistoryAndARowOpensItsConversation) {
  Lines({{"K1", "Kerry's first"}, {"K2", "Kerry's newest"}, {"U1", "Unknown's"}, {"M1", "Mine"}});
  Record().chatDataList = {
      Group("KERRY", {"K1"}), Group("UNKNOWN", {"U1"}), Group("KERRY", {"K2", "K1"}), {"UNKNOWN", "CHLOE", {"M1"}}};
  chat->Open("");
  Seconds(0.5f);
  // KERRY comes first although UNKNOWN has the newest entry. KERRY's newest entry holds K2 and
  // then K1, so the text shows that the row takes the entry's first key, not its last.
  Platform::Json rows = Field()["rows"];
  ASSERT_EQ(rows.size(), 2u) << rows.dump();
  EXPECT_EQ(rows[0]["characterId"], "KERRY");
  EXPECT_EQ(rows[0]["text"], "Kerry's newest") << "the newest entry's first line";
  EXPECT_EQ(rows[1]["characterId"], "UNKNOWN");
  EXPECT_EQ(rows[1]["text"], "Mine") << "the player's answer is the newest of that chat";
  EXPECT_FALSE(Bottom()->NoMessagesText()->gameObject()->activeSelf());

  // A tap on the footer does nothing while the partner is not offline.
  Tap(Bottom()->gameObject());
  // Longer than the 1 s a closing takes, so a closing begun by the tap would be over by now.
  Seconds(1.5f);
  EXPECT_TRUE(chat->IsActive());

  // The rows are objects named after their character under StartPage.
  Tap(chat->Content()->gameObject()->Find("StartPage/KERRY"));
  Seconds(0.5f);
  EXPECT_EQ(Field()["page"], "conversation");
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"KERRY: Kerry's first", "KERRY: Kerry's newest", "KERRY: Kerry's first"}));
  EXPECT_TRUE(Field()["offline"]) << "a conversation opened from the start page shows the partner offline";
  EXPECT_TRUE(Top()->NextButton()->activeSelf());
  EXPECT_EQ(Blocks(), 0) << "no input block";

  // Back to the start page, then closed by the footer of a conversation.
  Tap(Top()->NextButton());
  Seconds(0.5f);
  EXPECT_EQ(Field()["page"], "start");
  Tap(chat->Content()->gameObject()->Find("StartPage/UNKNOWN"));
  Seconds(0.5f);
  // The same tap that did nothing on the start page closes the chat here, because the partner is
  // shown offline.
  Tap(Bottom()->gameObject());
  EXPECT_EQ(Field()["state"], "closing");
  Seconds(1);
  EXPECT_FALSE(chat->IsActive());
}

TEST_F(ChatMessengerTest, WithoutHistoryTheStartPageSaysSoAndShowsNoRow) {
  chat->Open("");
  Seconds(0.5f);
  EXPECT_TRUE(Field()["rows"].empty());
  // activeInHierarchy also requires the parents to be active, so a text switched on under a hidden
  // parent would fail.
  EXPECT_TRUE(Bottom()->NoMessagesText()->gameObject()->activeInHierarchy());
}

TEST_F(ChatMessengerTest, ALineAddedWhileTheViewIsScrolledAwayDoesNotMoveIt) {
  Lines({{"K", "A line of text that takes some room in the view"}});
  chat->Open("KERRY");
  Seconds(0.5f);
  for (int i = 0; i < 3; ++i) Organizer()->AddChatMessage("K", true);
  Seconds(2);
  // With the view at the end, the content's height is also its position.
  const float end = Content()->rect().height;
  ASSERT_FLOAT_EQ(Content()->anchoredPosition().y, end) << "following";
  Content()->SetAnchoredPosition({0, end - 200});
  Organizer()->AddChatMessage("K", true);
  Seconds(2);
  // The new line has made the content taller, yet the position is the one set above, 200 short of
  // the old end.
  EXPECT_FLOAT_EQ(Content()->anchoredPosition().y, end - 200);
  // Back at the end, it follows again; also a line that comes while it is
  // still scrolling to the one before.
  Content()->SetAnchoredPosition({0, Content()->rect().height});
  Organizer()->AddChatMessage("K", true);
  // Two frames leave the scroll to the first line unfinished. The view isn't at the end when the
  // second line comes, and this must not be taken for the player having scrolled away.
  Frames(2);
  Organizer()->AddChatMessage("K", true);
  Seconds(3);
  // The height is read again here, as it now includes the added lines.
  EXPECT_FLOAT_EQ(Content()->anchoredPosition().y, Content()->rect().height);
}

}  // namespace
