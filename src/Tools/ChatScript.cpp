/*
 * Reads a flat list of screenplay keys and marker lines into conversations, then turns one
 * conversation into game objects. Parse walks the items once, using KindOf to sort the keys and a
 * stack of open answers to decide which list a step joins; mistakes go to the problem list and
 * reading continues. Build adds a parsed conversation's steps under a given object, between an
 * opening and a closing component, with BuildSteps recursing into the steps of each answer.
 * BuildSteps relies on the shape Parse gives a step: every kind except Offline has at least one
 * key.
 */
#include "Tools/ChatScript.h"

#include <cctype>

#include "Chat/ActionAnswerMessage.h"
#include "Chat/ActionCharacterMessage.h"
#include "Chat/ActionChatOpener.h"
#include "Chat/ActionChatSubscriberOfflineActivator.h"
#include "GameLogic/ActionSequence.h"
#include "Platform/Core/GameObject.h"
#include "Presentation/ActionSystemMessage.h"

namespace Tools {

namespace {

// The cast is needed because isdigit is undefined for negative values, which the bytes of
// non-ASCII text can be where char is signed.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Returns a view into `s`, so the result must not outlive the text behind it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// substr clamps to the length of `s`, so a text shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "C0M004A_2" -> base "C0M004A", number 2; number 0 when it is not one.
std::pair<std::string, int> AnswerParts(std::string_view key) {
  // Relies on KindOf having returned Answer: there is an underscore with digits after it. For
  // "C0M004A_12" the loop gives 1, then 1 * 10 + 2 = 12.
  const size_t underscore = key.rfind('_');
  int number = 0;
  for (char c : key.substr(underscore + 1)) number = number * 10 + (c - '0');
  return {std::string(key.substr(0, underscore)), number};
}

}  // namespace

// "C0M004bA_2" is read as the digits 0, the digits 004, the letter b and the rest "A_2", an
// answer. The letters in the middle must be lower case, which keeps them apart from the endings.
ChatScript::LineKind ChatScript::KindOf(std::string_view key) {
  // C<digits>M<digits>[a-z]* then nothing, ME, S or A_<digits>.
  size_t i = 0;
  if (i >= key.size() || key[i] != 'C') return LineKind::None;
  ++i;
  const size_t chapter = i;
  while (i < key.size() && IsDigit(key[i])) ++i;
  if (i == chapter || i >= key.size() || key[i] != 'M') return LineKind::None;
  ++i;
  const size_t number = i;
  while (i < key.size() && IsDigit(key[i])) ++i;
  if (i == number) return LineKind::None;
  while (i < key.size() && key[i] >= 'a' && key[i] <= 'z') ++i;
  const std::string_view rest = key.substr(i);
  if (rest.empty()) return LineKind::Partner;
  if (rest == "ME") return LineKind::Mine;
  if (rest == "S") return LineKind::System;
  // "A_" alone has size 2 and is no answer, so AnswerParts can count on at least one digit.
  if (rest.size() > 2 && StartsWith(rest, "A_")) {
    for (char c : rest.substr(2))
      if (!IsDigit(c)) return LineKind::None;
    return LineKind::Answer;
  }
  return LineKind::None;
}

bool ChatScript::IsChatMarker(std::string_view item) {
  // The opening marker is searched for anywhere in the line, because the partner follows it; the
  // other three must match exactly.
  return StartsWith(item, "#") && (item.find(openMarker) != std::string_view::npos || item == closeMarker ||
                                   item == answersEndMarker || item == offlineMarker);
}

std::vector<ChatScript::Conversation> ChatScript::Parse(const std::vector<std::string>& items, const Lookup& lookup,
                                                        std::vector<Problem>& problems) {
  std::vector<Conversation> conversations;
  bool open = false;
  // The open answer steps, innermost last, as positions from the
  // conversation's own list: (step index, answer index) per level.
  std::vector<std::pair<size_t, size_t>> answers;
  auto problem = [&](const std::string& item, std::string what) { problems.push_back({item, std::move(what)}); };
  // The list new steps go into: the innermost open answer's, or the
  // conversation's.
  auto current = [&]() -> std::vector<Step>& {
    // Walked from the top on each call, by index: adding a step can move the vectors, so a pointer
    // kept from an earlier item could dangle.
    std::vector<Step>* list = &conversations.back().steps;
    for (const auto& [step, answer] : answers) list = &(*list)[step].answers[answer].steps;
    return *list;
  };
  // Ends the conversation whichever way it stops: at its end marker, at a new opening marker or at
  // the end of the items. Answers still open are reported and dropped, so they cannot carry over
  // into the next conversation. A conversation without steps is reported but stays in the result.
  auto finish = [&](const std::string& item) {
    if (!open) return;
    if (!answers.empty())
      problem(item, "the answers of " + conversations.back().marker + " are not ended with " +
                        std::string(answersEndMarker) + " before the conversation ends");
    answers.clear();
    if (conversations.back().steps.empty()) problem(conversations.back().marker, "the conversation has no line");
    open = false;
  };

  for (const std::string& item : items) {
    const bool marker = StartsWith(item, "#");
    if (marker && item.find(openMarker) != std::string::npos) {
      if (open) {
        problem(item, "a conversation starts before " + conversations.back().marker + " ended with " +
                          std::string(closeMarker));
        finish(item);
      }
      Conversation conversation;
      conversation.marker = item;
      const size_t colon = item.find(':');
      conversation.partner =
          colon == std::string::npos ? std::string() : std::string(Trim(std::string_view(item).substr(colon + 1)));
      if (conversation.partner.empty()) problem(item, "the marker names no partner (\"#ВХОДЯЩЕЕ СООБЩЕНИЕ: <ID>\")");
      conversations.push_back(std::move(conversation));
      open = true;
      continue;
    }
    const LineKind kind = marker ? LineKind::None : KindOf(item);
    if (!open) {
      // Story keys and other markers outside a conversation are skipped silently; only chat ones
      // are reported.
      if (kind != LineKind::None || (marker && IsChatMarker(item)))
        problem(item, "a chat line outside a conversation (no \"#ВХОДЯЩЕЕ СООБЩЕНИЕ: <ID>\" before it)");
      continue;
    }
    if (marker) {
      if (item == closeMarker) {
        finish(item);
      } else if (item == answersEndMarker) {
        // Ends the innermost answers only. Once they are popped, current() is the list that holds
        // their step, so the lines that follow are shared by all of them.
        if (answers.empty())
          problem(item, "no answers to end");
        else
          answers.pop_back();
      } else if (item == offlineMarker) {
        current().push_back({Step::Kind::Offline, {}, {}});
      } else {
        problem(item, "a marker line inside a conversation: its step would run after the conversation");
      }
      continue;
    }
    if (kind == LineKind::None) {
      problem(item, "a story line inside a conversation (chat lines are C<c>M<nnn>...); ended the conversation first?");
      continue;
    }
    // Without a lookup the text is not tested. A line with an empty text is reported and still
    // becomes a step.
    if (lookup && Trim(lookup(item)).empty())
      problem(item, kind == LineKind::Answer ? "an answer without a line: its text is empty"
                                             : "an empty line: a message needs text");
    std::vector<Step>& list = current();
    switch (kind) {
      case LineKind::Partner:
        // C0M001 followed by C0M002 gives one step with two keys. Any other step between them
        // makes the second start a new group.
        if (!list.empty() && list.back().kind == Step::Kind::Message)
          list.back().keys.push_back(item);
        else
          list.push_back({Step::Kind::Message, {item}, {}});
        break;
      case LineKind::Mine:
        list.push_back({Step::Kind::Mine, {item}, {}});
        break;
      case LineKind::System:
        list.push_back({Step::Kind::System, {item}, {}});
        break;
      case LineKind::Answer: {
        const auto [base, number] = AnswerParts(item);
        // The next answer of the innermost open answers.
        if (!answers.empty()) {
          // The level is taken off so that current() gives the list holding the open Answers step.
          // That step is the last one there, since new steps go into its answers for as long as it
          // is open.
          answers.pop_back();
          std::vector<Step>& outer = current();
          Step& step = outer.back();
          // Only the innermost answers are compared. With C0M004A_1 open and C0M006A_1 open inside
          // it, C0M004A_2 does not continue the outer answers until the inner ones are ended by
          // their marker; it would start a third level and be reported for not starting with _1.
          if (step.keys[0] == base) {
            // After C0M004A_1 the step has one answer, so 2 is expected. A wrong number is
            // reported and the answer is added all the same.
            if (number != static_cast<int>(step.answers.size()) + 1)
              problem(item, "answer " + std::to_string(number) + " where answer " +
                                std::to_string(step.answers.size() + 1) + " comes next");
            if (static_cast<int>(step.answers.size()) >= maxAnswers)
              problem(item, "more than " + std::to_string(maxAnswers) + " answers (the footer has " +
                                std::to_string(maxAnswers) + " buttons)");
            step.answers.push_back({item, {}});
            answers.emplace_back(outer.size() - 1, step.answers.size() - 1);
            break;
          }
          // Answers of their own inside an open answer.
          answers.emplace_back(outer.size() - 1, step.answers.size() - 1);
        }
        if (number != 1) problem(item, "answers start with _1");
        // Fetched after the popped level has been put back, so the new step lands inside the open
        // answer.
        std::vector<Step>& into = current();
        into.push_back({Step::Kind::Answers, {base}, {{item, {}}}});
        answers.emplace_back(into.size() - 1, 0);
        break;
      }
      case LineKind::None:
        break;
    }
  }
  if (open) {
    problem(conversations.back().marker, "the conversation is not ended with " + std::string(closeMarker));
    finish(conversations.back().marker);
  }
  return conversations;
}

namespace {

Platform::GameObject* Child(Platform::GameObject& parent, const std::string& name) {
  return Platform::GameObject::Create(name, parent.transform());
}

// Adds one child object per step, in step order. `parent` is the chat at the top level and an
// answer's branch object below it.
void BuildSteps(const std::vector<ChatScript::Step>& steps, Platform::GameObject& parent, const std::string& partner,
                const std::string& mainCharacter) {
  using Kind = ChatScript::Step::Kind;
  for (const ChatScript::Step& step : steps) {
    switch (step.kind) {
      case Kind::Message:
      case Kind::Mine: {
        auto* message = Child(parent, "Message_" + step.keys[0])->AddComponent<Chat::ActionCharacterMessage>();
        // The player's lines use the same component as the partner's; only the writer differs.
        message->characterID = step.kind == Kind::Mine ? mainCharacter : partner;
        message->messageKeyList = step.keys;
        break;
      }
      case Kind::System:
        Child(parent, "System_" + step.keys[0])->AddComponent<Presentation::ActionSystemMessage>()->messageKey =
            step.keys[0];
        break;
      case Kind::Offline:
        Child(parent, "Offline")->AddComponent<Chat::ActionChatSubscriberOfflineActivator>();
        break;
      case Kind::Answers: {
        Platform::GameObject* object = Child(parent, "Answer_" + step.keys[0]);
        auto* answer = object->AddComponent<Chat::ActionAnswerMessage>();
        // The base key C0M004A gives the trigger "TC0M004A", one for the whole step and not one
        // per answer.
        answer->triggerName = "T" + step.keys[0];
        for (size_t i = 0; i < step.answers.size(); ++i) {
          Platform::GameObject* branch = Child(*object, "Answer" + std::to_string(i + 1));
          auto* sequence = branch->AddComponent<GameLogic::ActionSequence>();
          // Entry i pairs an answer's key with the sequence on its own branch, and that answer's
          // steps are then built under the same branch.
          answer->changeData.push_back({step.answers[i].key, Platform::Ref<GameLogic::Action>(sequence)});
          BuildSteps(step.answers[i].steps, *branch, partner, mainCharacter);
        }
        break;
      }
    }
  }
}

}  // namespace

// Meant to run once per copy of the chat: an existing Opener is reused, but the steps and the
// Closer are added anew on each call.
void ChatScript::Build(const Conversation& conversation, Platform::GameObject& chat, const std::string& mainCharacter) {
  Platform::GameObject* openerObject = chat.Find("Opener");
  if (!openerObject) openerObject = Child(chat, "Opener");
  auto* opener = openerObject->GetComponent<Chat::ActionChatOpener>();
  if (!opener) opener = openerObject->AddComponent<Chat::ActionChatOpener>();
  opener->characterID = conversation.partner;
  opener->revers = false;
  BuildSteps(conversation.steps, chat, conversation.partner, mainCharacter);
  // Created after the steps; `revers` is what tells it from the opener.
  auto* closer = Child(chat, "Closer")->AddComponent<Chat::ActionChatOpener>();
  closer->characterID = conversation.partner;
  closer->revers = true;
}

}  // namespace Tools
