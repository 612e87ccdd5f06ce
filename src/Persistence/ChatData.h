#pragma once
// One entry of the chat history: who wrote which message lines in which chat.
// The lines are string-table keys, element 0 first.
#include <string>
#include <vector>

namespace Persistence {

class ChatData {
 public:
  std::string chatID;
  // The writer: the main character for the player's own lines,
  // "SYSTEM_MESSAGE" for system lines, else the chat partner.
  std::string characterID;
  std::vector<std::string> messageKeyList;

  bool operator==(const ChatData&) const = default;
};

}  // namespace Persistence
