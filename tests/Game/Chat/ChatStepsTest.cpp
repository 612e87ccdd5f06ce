// The chat steps in a sequence, as the generator builds a conversation:
// opener, partner group, answers with their branches, the closing step; and
// what each does after a restart.
#include <gtest/gtest.h>

#include "Chat/ActionAnswerMessage.h"
#include "Chat/ActionCharacterMessage.h"
#include "Chat/ActionChatActivator.h"
#include "Chat/ActionChatButtonCloseShower.h"
#include "Chat/ActionChatOpener.h"
#include "Chat/ActionChatSubscriberOfflineActivator.h"
#include "Game/Chat/ChatFixture.h"
#include "GameLogic/ActionSequence.h"

namespace {

using Chat::ActionAnswerMessage;
using Chat::ActionCharacterMessage;
using Chat::ActionChatOpener;

// Drives chat steps against a real messenger and checks the stored record, the lines shown and the
// sequence's index after each stretch of frames. The constructor supplies the texts the keys stand
// for; a test then either lets Conversation build the full sequence or makes single steps with
// Step and Message. Fields are set after a step is created and before Execute or Load runs it.
// Restart tests first write the record, and where needed the save path, and only then run the
// step. Waits are often split in two, one ending just before an event and one just after it.
struct ChatStepsTest : ChatTest::Fixture {
  ChatStepsTest() {
    Lines({{"K1", "Kerry one"},
           {"K2", "Kerry two, a longer line"},
           {"K3", "Kerry three"},
           {"A1", "Yes"},
           {"A2", "No"},
           {"R1", "Good"},
           {"R2", "Pity"},
           {"M1", "Me again"}});
  }

  // Each step gets its own child object under the parent. The order of the calls matters: the
  // steps of a sequence are indexed in the order their objects were created, and the tests compare
  // those indexes.
  template <class T>
  static T* Step(const std::string& name, Platform::GameObject* parent) {
    return Platform::GameObject::Create(name, parent->transform())->AddComponent<T>();
  }
  static ActionCharacterMessage* Message(const std::string& name, Platform::GameObject* parent, std::string writer,
                                         std::vector<std::string> keys) {
    auto* step = Step<ActionCharacterMessage>(name, parent);
    step->characterID = std::move(writer);
    step->messageKeyList = std::move(keys);
    return step;
  }
  // Chat: opener, K1-K3, answers Yes (reply R1) / No (reply R2), closer.
  GameLogic::ActionSequence* Conversation() {
    // The children give the indexes the tests rely on: opener 0, message group 1, answers 2,
    // closer 3. A step added in between shifts these and also the stored path in the restart test.
    Platform::GameObject* chatObject = Platform::GameObject::Create("Chat");
    auto* sequence = chatObject->AddComponent<GameLogic::ActionSequence>();
    Step<ActionChatOpener>("Opener", chatObject)->characterID = "KERRY";
    Message("Message_K1", chatObject, "KERRY", {"K1", "K2", "K3"});
    answer = Step<ActionAnswerMessage>("Answer_A", chatObject);
    answer->triggerName = "TA";
    for (int i = 0; i < 2; ++i) {
      // A branch hangs under the answer step and not under the chat, so it takes no index in the
      // outer sequence. Its place in changeData is the answer's number: "Yes" is 0 and "No" is 1.
      Platform::GameObject* branch =
          Platform::GameObject::Create("Answer" + std::to_string(i + 1), answer->gameObject()->transform());
      auto* branchSequence = branch->AddComponent<GameLogic::ActionSequence>();
      Message("Message_R", branch, "KERRY", {i == 0 ? "R1" : "R2"});
      answer->changeData.push_back({i == 0 ? "A1" : "A2", Platform::Ref<GameLogic::Action>(branchSequence)});
    }
    auto* closer = Step<ActionChatOpener>("Closer", chatObject);
    closer->characterID = "KERRY";
    // The same class opens and closes; with revers set it clears the current chat, shows the close
    // button and keeps running until the messenger has closed.
    closer->revers = true;
    return sequence;
  }
  std::vector<std::string> AnswerTexts() {
    std::vector<std::string> texts;
    // The local keeps the field alive during the loop. Calling Field() inside the range expression
    // could leave the loop reading from a destroyed temporary.
    const Platform::Json field = Field();
    for (const auto& a : field["answers"]) texts.push_back(a["text"]);
    return texts;
  }

  // Null until Conversation has run, so tests that make their own steps must not use it.
  ActionAnswerMessage* answer = nullptr;
};

TEST_F(ChatStepsTest, AStoryConversationRunsFromOpeningToThePlayerClosingIt) {
  GameLogic::ActionSequence* conversation = Conversation();
  conversation->Execute();
  EXPECT_EQ(Record().currentChat, "KERRY");
  Frames(30);
  EXPECT_EQ(conversation->currentActionIndex, 0) << "the opener waits until the messenger is open";
  Frames(2);
  EXPECT_EQ(conversation->currentActionIndex, 1);
  EXPECT_TRUE(chat->IsPrinting());
  // The two pauses add up to 3.8 s. After 3.7 s the step is still at index 1, and 0.2 s more, 3.9
  // s in all, takes it past the end.
  Seconds(3.7f);
  EXPECT_EQ(conversation->currentActionIndex, 1) << "the group still prints (2.4 s and 1.4 s)";
  Seconds(0.2f);
  EXPECT_EQ(conversation->currentActionIndex, 2);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"KERRY: Kerry one", "KERRY: Kerry two, a longer line", "KERRY: Kerry three"}));
  EXPECT_EQ(AnswerTexts(), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_GT(Presentation::UIManager::Instance()->globalInputBlockerCounter, 0) << "the buttons' first 0.5 s";
  Seconds(0.5f);

  // Both taps come without a frame between them, so the first pick has to shut out the second by
  // itself. Button 1 is "No", hence branch 1 and the stored value "1".
  Tap(Bottom()->changeButtons[1]->gameObject());
  Tap(Bottom()->changeButtons[0]->gameObject());
  EXPECT_EQ(answer->currentActionIndex, 1) << "one pick only";
  // Exactly one hold on the input is left, and it must be released again: the counter is back at 0
  // after the next 0.6 s.
  EXPECT_EQ(Presentation::UIManager::Instance()->globalInputBlockerCounter, 1);
  EXPECT_EQ(Record().triggerDataList.back().triggerID, "TA");
  EXPECT_EQ(Record().triggerDataList.back().value, "1");
  Seconds(0.6f);
  EXPECT_EQ(Presentation::UIManager::Instance()->globalInputBlockerCounter, 0);
  EXPECT_TRUE(AnswerTexts().empty());
  EXPECT_EQ(Shown().back(), "KERRY: Pity") << "the answer's branch";
  EXPECT_EQ(Shown()[3], "CHLOE: No") << "the pick is the player's line";
  EXPECT_EQ(conversation->currentActionIndex, 3);
  EXPECT_EQ(Record().currentChat, "") << "the closer hands over the close button";
  ASSERT_TRUE(Top()->IsActiveCloseButton());
  Seconds(3);
  EXPECT_TRUE(conversation->IsExecuting()) << "until the player closes it";

  Tap(Top()->CloseButton());
  Seconds(0.9f);
  EXPECT_TRUE(conversation->IsExecuting()) << "the closing takes 1 s";
  Seconds(0.2f);
  EXPECT_FALSE(conversation->IsExecuting());
  EXPECT_FALSE(chat->IsActive());
  // The answer's own flag TA may stay in the list, so the ids are searched instead of expecting an
  // empty list.
  for (const auto& flag : Record().triggerDataList) EXPECT_EQ(flag.triggerID.find("Message"), std::string::npos);
}

TEST_F(ChatStepsTest, ARestartWhileAGroupPrintedOpensTheMessengerWithoutPostingItAgain) {
  Platform::GameObject* chatObject = Platform::GameObject::Create("Chat");
  ActionCharacterMessage* message = Message("Message_K1", chatObject, "KERRY", {"K1", "K2", "K3"});
  // What the stored record holds: the marker and the whole group.
  Record().currentChat = "KERRY";
  // The marker's id comes from the step itself, so the step must exist before the record is
  // filled. Finding its own marker is what makes Execute skip the posting.
  Record().triggerDataList.push_back({message->GetHashId(), "KERRY"});
  Record().chatDataList.push_back(Group("KERRY", {"K1", "K2", "K3"}));
  message->Execute();
  EXPECT_FALSE(message->IsExecuting()) << "nothing to print";
  EXPECT_TRUE(Record().triggerDataList.empty()) << "the marker is removed";
  EXPECT_EQ(Record().chatDataList.size(), 1u) << "not posted again";
  // Nothing in this test opens the messenger, so the step has to do it even though it has no line
  // left to print.
  EXPECT_TRUE(chat->IsActive());
  Seconds(0.5f);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"KERRY: Kerry one", "KERRY: Kerry two, a longer line", "KERRY: Kerry three"}));
}

TEST_F(ChatStepsTest, ARestartAfterAnAnswerRunsItsBranchWithoutButtonsOrASecondLine) {
  GameLogic::ActionSequence* conversation = Conversation();
  Record().chatDataList = {Group("KERRY", {"K1", "K2", "K3"}), {"KERRY", "CHLOE", {"A1"}}};
  Record().currentChat = "KERRY";
  // The stored path: the conversation at the answers, answer 0, its first step.
  GameLogic::Action::SavePath() = {2, 0};
  // Load reads the path from its first entry: 2 puts the conversation at the answer step and 0
  // selects the "Yes" branch. The path must be set before Load, and Load must come before Execute.
  conversation->Load(0);
  EXPECT_EQ(answer->currentActionIndex, 0);
  conversation->Execute();
  Seconds(0.5f);
  EXPECT_TRUE(AnswerTexts().empty());
  // Two entries were stored and R1 makes three. Posting the player's "Yes" again would make four.
  EXPECT_EQ(Record().chatDataList.size(), 3u) << "only the branch's reply is new";
  EXPECT_EQ(Record().chatDataList.back().messageKeyList, std::vector<std::string>{"R1"});
  // The path is shared static state. Clearing it first means the comparison sees just what
  // SetSaveIndex writes.
  GameLogic::Action::SavePath().clear();
  conversation->SetSaveIndex();
  EXPECT_EQ(GameLogic::Action::SavePath(), (std::vector<int32_t>{3})) << "at the closer";
}

TEST_F(ChatStepsTest, ThePlayersOwnLineJoinsTheConversationShownAndGoesOnAtOnce) {
  chat->Open("KERRY");
  Seconds(0.5f);
  Platform::GameObject* parent = Platform::GameObject::Create("Chat");
  // The step has two keys and the player as writer. It posts M1 alone, finishes within Execute,
  // and files the line under the open chat, KERRY, not under the writer's name.
  ActionCharacterMessage* mine = Message("Message_M1", parent, "CHLOE", {"M1", "K1"});
  mine->Execute();
  EXPECT_FALSE(mine->IsExecuting());
  EXPECT_EQ(Shown(), std::vector<std::string>{"CHLOE: Me again"}) << "line 0 only";
  ASSERT_EQ(Record().chatDataList.size(), 1u);
  EXPECT_EQ(Record().chatDataList[0].chatID, "KERRY");
}

TEST_F(ChatStepsTest, TheSwitchesCloseButtonAndOfflineSteps) {
  // Gives K1 another text for this test, so the line shown reads "Hello".
  Lines({{"K1", "Hello"}});
  Record().chatDataList = {Group("KERRY", {"K1"})};
  chat->Open("KERRY");
  Seconds(1.5f);
  Platform::GameObject* parent = Platform::GameObject::Create("Steps");

  // Off and on again at once, with the view it had.
  auto* off = Step<Chat::ActionChatActivator>("Off", parent);
  // The activator spells this field with a capital letter, unlike the opener's revers.
  off->Revers = true;
  off->Execute();
  EXPECT_FALSE(chat->IsActive());
  EXPECT_TRUE(chat->IsOpen()) << "IsOpen is left alone";
  Step<Chat::ActionChatActivator>("On", parent)->Execute();
  EXPECT_TRUE(chat->IsActive());
  EXPECT_EQ(Shown(), std::vector<std::string>{"KERRY: Hello"});

  auto* shower = Step<Chat::ActionChatButtonCloseShower>("CloseShower", parent);
  shower->Execute();
  EXPECT_TRUE(Top()->IsActiveCloseButton());
  Seconds(1);
  EXPECT_TRUE(shower->IsExecuting());
  Tap(Top()->CloseButton());
  // One frame is enough because this step waits for the button to go, not for the closing to end
  // as the closer does. The second that follows lets the closing finish before the chat is opened
  // again.
  Frames(1);
  EXPECT_FALSE(shower->IsExecuting()) << "done once the close button is gone";
  Seconds(1);

  // Offline: the footer closes the messenger.
  chat->Open("KERRY");
  Seconds(0.5f);
  Step<Chat::ActionChatSubscriberOfflineActivator>("Offline", parent)->Execute();
  EXPECT_TRUE(Field()["offline"]);
  EXPECT_EQ(Field()["footer"], Bottom()->gameObject()->Path());
  Tap(Bottom()->gameObject());
  Seconds(1);
  EXPECT_FALSE(chat->IsActive());
}

}  // namespace
