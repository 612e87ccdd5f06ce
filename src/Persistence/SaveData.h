#pragma once
// The one record of game state that outlives the process. Subsystems change
// its fields in memory; SaveManager stores it whole.
//
// Stored form: one JSON object, keys = the field names below in this order,
// pretty-printed with four spaces. Absent values are written as "" and [].
// Reading overwrites only the fields whose keys are present (an older record
// gains the defaults of newer fields) and ignores unknown keys. A field whose
// stored value has the wrong type keeps its value, with a warning naming the
// key; see docs/save-record.md.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Persistence/ChatData.h"
#include "Persistence/TriggerData.h"
#include "Platform/Reflection/Json.h"

namespace Persistence {

class SaveData {
 public:
  std::string currentScene;
  std::string currentBackground = "private_house";
  float backgroundFadeAlpha = 0;
  float flashgroundFadeAlpha = 0;
  // The save path: [chapter index, position in the chapter, ...].
  std::vector<int32_t> actionDataList;
  std::string currentChat;
  std::vector<ChatData> chatDataList;        // oldest first
  std::vector<TriggerData> triggerDataList;  // in the order they were set
  std::vector<std::string> hoNameObjecs;
  std::vector<std::string> diaryRecords;
  int32_t viewedDiaryRecords = 0;
  int32_t keyCount = 2;
  int32_t cointCount = 10;
  std::string nextKeyTime;  // "" while the key timer is not running
  bool isMusicOn = true;
  bool isSoundOn = true;
  bool isCloudSaveOn = false;
  // nullopt: music was stopped by a story step (or never set). Stored as [],
  // so a record read back always holds a list.
  std::optional<std::vector<std::string>> currentPlaylist;
  std::string debugeCurrentSave;
  std::string language;  // "ru", "en", or "" until first asked for
  bool isFirstMG = true;
  int32_t currentCharacterID = 0;  // 0..3
  bool isReview = false;
  // Reading comfort (added later: absent in older records, which read with
  // these defaults, and ignored by older readers).
  float readingSpeed = 0;           // characters per second a line types at; 0: the whole line at once
  bool isAutoForward = false;       // lines go on by themselves after a pause that grows with their length
  std::string textSize = "normal";  // "normal" or "large"
  // The lines read so far, one entry per character: "<character>:" and the
  // sorted step signatures, eight hex digits each (ReadLines).
  std::vector<std::string> readLines;

  // Newest first, one entry per chat as the chat overview wants it: an entry
  // is left out when an entry already kept was written by a character whose
  // ID contains this entry's chat ID.
  std::vector<ChatData> GetLastChatData() const;
  // Entries, in history order, whose characterID is contained in `characterId`.
  std::vector<ChatData> GetChatDataCharacterId(std::string_view characterId) const;

  Platform::Json ToJson() const;
  // The stored text (pretty-printed).
  std::string ToJsonText() const;
  // The same object on one line (the diagnostic dump).
  std::string ToCompactJsonText() const;

  struct ReadResult {
    // False: the text was refused as a whole and the record is unchanged.
    bool read = false;
    // Why it was refused: not JSON (with the parser's position), or not an object.
    std::string error;
    // One line per stored value that could not be used; the record kept its
    // own value there ("cointCount: expected a whole number, got string; ...").
    std::vector<std::string> warnings;
  };
  // Overwrites this record from a stored text, compact or pretty.
  ReadResult ReadJsonText(std::string_view text);
  ReadResult ReadJson(const Platform::Json& stored);

  bool operator==(const SaveData&) const = default;
};

// Further along in the game: a higher character index, or the same character
// and a save path that is larger at the first difference or extends the other.
bool operator>(const SaveData& a, const SaveData& b);
// The reverse comparisons; a path that ends without a difference is never less.
bool operator<(const SaveData& a, const SaveData& b);

}  // namespace Persistence
