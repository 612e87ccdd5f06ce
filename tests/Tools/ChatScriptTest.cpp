// Conversations in the screenplay: the fill-in builds their chat steps under
// the generated `Chat`, and every broken convention is reported by its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chat/ActionAnswerMessage.h"
#include "Chat/ActionCharacterMessage.h"
#include "Chat/ActionChatOpener.h"
#include "Game/GameLogic/GeneratorTestSupport.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionSystemMessage.h"
#include "Tools/ChatScript.h"
#include "Tools/StoryAuthoring.h"

namespace {

using GeneratorTest::GeneratorRun;
using GeneratorTest::Names;
using GeneratorTest::ScreenplayContent;
using Tools::ChatScript;

TEST(ChatScript, TellsChatLinesFromEveryOtherKey) {
  using Kind = ChatScript::LineKind;
  // A chat key is C, a chapter number, M and a line number; what follows picks the kind. Near
  // misses must come out as None: C0M004A_ lacks the answer number, CM001 the chapter, C0M the
  // line number, and TC0M004A_1 has a T in front. The small letter in C12M040a leaves it a partner
  // line.
  const std::pair<const char*, Kind> cases[] = {
      {"C0M001", Kind::Partner},   {"C12M040a", Kind::Partner}, {"C0M002ME", Kind::Mine},  {"C0M003S", Kind::System},
      {"C0M004A_2", Kind::Answer}, {"C0L001N", Kind::None},     {"C0M001D", Kind::None},   {"C0M004A_", Kind::None},
      {"CM001", Kind::None},       {"C0M", Kind::None},         {"TC0M004A_1", Kind::None}};
  for (const auto& [key, kind] : cases) EXPECT_EQ(ChatScript::KindOf(key), kind) << key;
}

TEST(ChatScript, TheFillInBuildsAConversationUnderTheGeneratedChat) {
  // C1M005 stands between the two answers, so it is the reply to answer 1 alone; answer 2 is
  // followed straight by the end marker and gets no line of its own. C1M006ME comes after that
  // marker and is back in the main conversation.
  ScreenplayContent content(
      "C1_HEADER = Глава 1\n"
      "C1L001N = Вечер.\n"
      "#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY\n"
      "C1M001S = Сегодня\n"
      "C1M002 = Привет!\n"
      "C1M003 = Не спишь?\n"
      "C1M004A_1 = Не сплю\n"
      "C1M005 = Отлично.\n"
      "C1M004A_2 = Сплю\n"
      "#КОНЕЦ ОТВЕТА\n"
      "C1M006ME = Пока.\n"
      "#НЕ В СЕТИ\n"
      "#КОНЕЦ ПЕРЕПИСКИ\n"
      "C1L002N = Ночь.\n");
  GeneratorRun run(content);
  Platform::GameObject* chapter = run.Chapter("C1_HEADER", "");
  Platform::LogCapture log;
  const auto items = Text::GameStrings::GetSegmentKeys("C1_HEADER", "");
  EXPECT_EQ(Tools::StoryAuthoring::Apply(*chapter, "C1_HEADER", items,
                                         [](std::string_view key) { return Text::GameStrings::GetString(key); }),
            0)
      << log.Dump();
  EXPECT_EQ(Names(chapter), "Header narrativeC1L001N Chat narrativeC1L002N") << "chat lines make no story steps";
  Platform::GameObject* chat = chapter->Find("Chat");
  // C1M003 has no step here because it joins the group started by C1M002, and C1M005 is absent
  // because it hangs under its answer. Both answers share one step, named by the key without its
  // _1 or _2.
  EXPECT_EQ(Names(chat), "Opener System_C1M001S Message_C1M002 Answer_C1M004A Message_C1M006ME Offline Closer");
  EXPECT_EQ(chat->Find("Opener")->GetComponent<Chat::ActionChatOpener>()->characterID, "KERRY");
  // Opening and closing use the same component; the revers flag tells the closer apart.
  EXPECT_TRUE(chat->Find("Closer")->GetComponent<Chat::ActionChatOpener>()->revers);
  EXPECT_EQ(chat->Find("System_C1M001S")->GetComponent<Presentation::ActionSystemMessage>()->messageKey, "C1M001S");
  auto* group = chat->Find("Message_C1M002")->GetComponent<Chat::ActionCharacterMessage>();
  EXPECT_EQ(group->characterID, "KERRY");
  EXPECT_EQ(group->messageKeyList, (std::vector<std::string>{"C1M002", "C1M003"}));
  EXPECT_EQ(chat->Find("Message_C1M006ME")->GetComponent<Chat::ActionCharacterMessage>()->characterID, "CHLOE");
  auto* answers = chat->Find("Answer_C1M004A")->GetComponent<Chat::ActionAnswerMessage>();
  // The trigger is T plus the answers' shared key: C1M004A_1 and C1M004A_2 both give TC1M004A.
  EXPECT_EQ(answers->triggerName, "TC1M004A");
  // Stops the test here if the count is off, since the lines below index both entries.
  ASSERT_EQ(answers->changeData.size(), 2u);
  EXPECT_EQ(answers->changeData[0].textID, "C1M004A_1");
  EXPECT_EQ(Names(answers->changeData[0].action->gameObject()), "Message_C1M005");
  EXPECT_EQ(Names(answers->changeData[1].action->gameObject()), "") << "an answer with no line of its own";
}

TEST(ChatScript, EachBrokenConventionIsReportedByItsLine) {
  // The items go to the parser as they stand. A reported problem must carry exactly this item,
  // while what need only be a piece of its message.
  struct Case {
    std::vector<std::string> items;
    std::string item;
    std::string what;
  } cases[] = {
      {{"C1M001"}, "C1M001", "a chat line outside a conversation"},
      {{"#КОНЕЦ ПЕРЕПИСКИ"}, "#КОНЕЦ ПЕРЕПИСКИ", "a chat line outside a conversation"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ", "C1M001", "#КОНЕЦ ПЕРЕПИСКИ"}, "#ВХОДЯЩЕЕ СООБЩЕНИЕ", "names no partner"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "#КОНЕЦ ПЕРЕПИСКИ"}, "#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "has no line"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M001"}, "#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "is not ended"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M001", "C1L002N", "#КОНЕЦ ПЕРЕПИСКИ"}, "C1L002N", "a story line inside"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M001", "#БЭК: КАФЕ", "#КОНЕЦ ПЕРЕПИСКИ"},
       "#БЭК: КАФЕ",
       "a marker line inside"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "EMPTY", "#КОНЕЦ ПЕРЕПИСКИ"}, "EMPTY", "a story line inside"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M009", "#КОНЕЦ ПЕРЕПИСКИ"}, "C1M009", "an empty line"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M002A_1", "C1M009A_2", "#КОНЕЦ ОТВЕТА", "#КОНЕЦ ПЕРЕПИСКИ"},
       "C1M009A_2",
       "answers start with _1"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M008A_1", "#КОНЕЦ ОТВЕТА", "#КОНЕЦ ПЕРЕПИСКИ"},
       "C1M008A_1",
       "an answer without a line"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M002A_1", "C1M002A_3", "#КОНЕЦ ОТВЕТА", "#КОНЕЦ ПЕРЕПИСКИ"},
       "C1M002A_3",
       "answer 3 where answer 2 comes next"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M002A_1", "C1M002A_2", "C1M002A_3", "C1M002A_4", "#КОНЕЦ ОТВЕТА",
        "#КОНЕЦ ПЕРЕПИСКИ"},
       "C1M002A_4",
       "more than 3 answers"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M001", "#КОНЕЦ ОТВЕТА", "#КОНЕЦ ПЕРЕПИСКИ"},
       "#КОНЕЦ ОТВЕТА",
       "no answers to end"},
      {{"#ВХОДЯЩЕЕ СООБЩЕНИЕ: KERRY", "C1M002A_1", "#КОНЕЦ ПЕРЕПИСКИ"}, "#КОНЕЦ ПЕРЕПИСКИ", "are not ended"},
  };
  // Two keys answer with a single space, so a blank text has to count as no text: C1M009 as a
  // plain line and C1M008A_1 as an answer. Every other key has text, which keeps the remaining
  // cases down to their structure.
  auto lookup = [](std::string_view key) {
    return key == "C1M009" || key == "C1M008A_1" ? std::string(" ") : std::string("text");
  };
  for (const Case& c : cases) {
    std::vector<ChatScript::Problem> problems;
    ChatScript::Parse(c.items, lookup, problems);
    bool found = false;
    std::string all;
    for (const auto& p : problems) {
      all += p.item + ": " + p.what + "\n";
      // One problem matching both item and text is enough. Further problems do not fail the case
      // but are printed if it fails.
      found = found || (p.item == c.item && p.what.find(c.what) != std::string::npos);
    }
    EXPECT_TRUE(found) << c.item << " / " << c.what << "\n" << all;
  }
}

}  // namespace
