#pragma once
// Development tools: start a character or a chapter afresh, open a
// chapter's mini-game, change the game speed, open the 2048 scene.
//
// It opens only in a development build (a version ending in "d") or when
// the setting windows.debugWindow is on; the shipped content has it off.
// Every number is checked: a field that is not a whole number in range (or,
// for the speed, a number from 0 to 100) is refused with a message in the
// window's `message` label, and nothing changes.
#include <optional>
#include <string>

#include "Platform/Core/Ref.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "Windows/Window.h"

namespace Windows {

class DebugWindow : public Window {
  PLATFORM_OBJECT(DebugWindow, Window)

 public:
  static constexpr const char* mg2048Scene = "MG2048";
  static constexpr float maxTimeScale = 100;

  Platform::Ref<Platform::InputField> characterNumber;
  Platform::Ref<Platform::InputField> chapterNumber;
  Platform::Ref<Platform::InputField> timeScale;
  Platform::Ref<Platform::InputField> MGNumber;
  // Where refusals are written (optional).
  Platform::Ref<Platform::Text> message;

  // Whether this build or its settings allow the window.
  static bool IsAllowed();
  void Open() override;

  void OnClickSartCharacter();
  void OnClickSartChapter();
  void OnClickSartMG();
  void OnClickTimeScale();
  void OnClickOpenRate();

  // A whole decimal number (an optional minus, digits, blanks around), or
  // nullopt.
  static std::optional<int> ParseWhole(const std::string& text);
  // A finite decimal number ("1.5", "2"), or nullopt.
  static std::optional<float> ParseDecimal(const std::string& text);

 private:
  // The field's number if it is a whole number from 0 to `last`; otherwise
  // the refusal is shown and nullopt returned.
  std::optional<int> Number(const Platform::Ref<Platform::InputField>& field, const char* what, int last);
  void Refuse(const std::string& why);
};

}  // namespace Windows
