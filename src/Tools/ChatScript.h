#pragma once
// Conversations written in a screenplay (docs/generator.md, "Conversations"):
// the lines between a "#ВХОДЯЩЕЕ СООБЩЕНИЕ: <partner>" marker and
// "#КОНЕЦ ПЕРЕПИСКИ" are the messenger's, read here into a tree of chat
// steps. The generator copies the conversation's opening steps (`Chat`, from
// prefabChat) for the marker and passes the chat lines over; the fill-in
// builds the rest under that copy, and the content lint reads the same tree
// to report what would go wrong.
//
//   C<c>M<nnn>       a line of the partner (lines in a row make one group)
//   C<c>M<nnn>ME     a line the player writes herself
//   C<c>M<nnn>S      a system line
//   C<c>M<nnn>A_<n>  answer n (from 1): its button, and the player's line
//                    once picked; the lines after it are that answer's
//   #КОНЕЦ ОТВЕТА    the end of the answers: lines after it are shared
//   #НЕ В СЕТИ       the partner goes offline
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Tools {

class ChatScript {
 public:
  static constexpr std::string_view openMarker = "ВХОДЯЩЕЕ СООБЩЕНИЕ";
  static constexpr std::string_view closeMarker = "#КОНЕЦ ПЕРЕПИСКИ";
  static constexpr std::string_view answersEndMarker = "#КОНЕЦ ОТВЕТА";
  static constexpr std::string_view offlineMarker = "#НЕ В СЕТИ";
  static constexpr int maxAnswers = 3;

  enum class LineKind { Partner, Mine, System, Answer, None };
  // The kind of a text key; None for every key that is not a chat line.
  static LineKind KindOf(std::string_view key);
  // Whether a marker line belongs to conversations.
  static bool IsChatMarker(std::string_view item);

  struct Step;
  struct Answer {
    std::string key;  // "C0M004A_1"
    std::vector<Step> steps;
  };
  struct Step {
    enum class Kind { Message, Mine, System, Answers, Offline };
    Kind kind = Kind::Message;
    std::vector<std::string> keys;  // the lines; the answers' base key for Answers
    std::vector<Answer> answers;
  };
  struct Conversation {
    std::string marker;   // the opening marker line
    std::string partner;  // the ID after its colon
    std::vector<Step> steps;
  };
  struct Problem {
    std::string item;  // the key or marker line it is about
    std::string what;
  };

  using Lookup = std::function<std::string(std::string_view key)>;
  // Reads every conversation of a key list (the generator's items). Each
  // problem names its item; the reading goes on after it.
  static std::vector<Conversation> Parse(const std::vector<std::string>& items, const Lookup& lookup,
                                         std::vector<Problem>& problems);

  // Builds the conversation's steps under `chat` (the generated copy of
  // prefabChat, whose `Opener` it fills in) and its closing step. The
  // player's own lines are written by `mainCharacter`.
  static void Build(const Conversation& conversation, Platform::GameObject& chat, const std::string& mainCharacter);
};

}  // namespace Tools
