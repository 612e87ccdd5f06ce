#pragma once
// The fill-in after generation: what the generator leaves as in its
// templates is completed from conventions written in the screenplay itself,
// so no generated file is edited by hand (docs/generator.md):
//
//   header         the "Header" step shows the chapter's start key
//   #ЦЕНА: <n>     on the line right before a choice line: option 0 of
//                  that choice costs n coins
//   T<key>_<m> = <flag> -> <container>, <container>...
//                  the splitter reads <flag>; the named containers (direct
//                  children of the chapter) move under it as its branches
//   #ВХОДЯЩЕЕ СООБЩЕНИЕ: <ID> ... #КОНЕЦ ПЕРЕПИСКИ
//                  a conversation: its chat steps are built under the
//                  generated `Chat` (Tools/ChatScript.h)
//   #БЭК: <place>, НОЧЬ / , ВЕЧЕР
//                  the night or evening picture of the place: its ID gets
//                  "_night" or "_evening"
//   #МУЗЫКА: <mood>, ПОСЛЕ ТЕКУЩЕЙ
//                  the new music waits for the current track to end (music
//                  steps otherwise cross-fade at once)
//   #MG<x>: <ID> wins=3 coins=10 minutes=1.5 skip=1 ...
//                  a mini-game: the generated opener gets the ID and the
//                  numbers (docs/generator.md lists the names)
//   the chapter's first #БЭК, before its first line
//                  the header sets that place on its dark screen, and the
//                  background step is dropped: a chapter opens with one fade
//
// Problems are logged naming the key and the chapter, and the rest is
// still filled in.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class GameObject;
}
namespace Minigames {
class ActionMGOpener;
}

namespace Tools {

class StoryAuthoring {
 public:
  // The value of a screenplay key (the string table's text).
  using Lookup = std::function<std::string(std::string_view key)>;

  struct SplitterLine {
    std::string flag;
    std::vector<std::string> branches;
  };
  // "TC1L080CH -> PrologA, PrologB"; nothing when the text has another shape.
  static std::optional<SplitterLine> ParseSplitterLine(std::string_view text);
  // "#ЦЕНА: 20" gives 20; nothing for another marker or a bad number.
  static std::optional<int> ParseCostMarker(std::string_view markerLine);
  static constexpr std::string_view costMarker = "#ЦЕНА";
  // "_night", "_evening" or "" for a background marker line.
  static std::string PlaceVariant(std::string_view markerLine);
  static constexpr std::string_view nightMarker = "НОЧЬ";
  static constexpr std::string_view eveningMarker = "ВЕЧЕР";
  static constexpr std::string_view afterCurrentTrackMarker = "ПОСЛЕ ТЕКУЩЕЙ";

  // "#MGA: C1_QUIZ wins=3 coins=10": the mini-game's ID and its numbers by
  // name; nothing for another marker or a line without an ID. A name or a
  // value it does not know goes to `bad` (name=value), the rest is kept.
  struct MiniGameLine {
    std::string id;
    std::vector<std::pair<std::string, std::string>> values;
  };
  static std::optional<MiniGameLine> ParseMiniGameMarker(std::string_view markerLine);
  // Sets the opener's fields from the line (with no opener, only checks the
  // line); the names not known or with bad values are returned.
  static std::vector<std::string> ApplyMiniGame(const MiniGameLine& line, Minigames::ActionMGOpener* opener);

  // Fills in the chapter generated from `items` (the key list the generator
  // read, from `startKey`). Returns the number of problems logged.
  static int Apply(Platform::GameObject& chapter, const std::string& startKey, const std::vector<std::string>& items,
                   const Lookup& lookup);
};

}  // namespace Tools
