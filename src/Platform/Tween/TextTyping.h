#pragma once
// The text a typing tween shows after n characters. Only visible
// characters count: rich-text tags (<b>, <color=#ff0000>, ...) cost nothing,
// are never cut in half, and every tag opened in the shown part is closed
// at its end. Characters are UTF-8 code points, so a Cyrillic letter is
// never split. Tags that the text never closes (<br>, <sprite=..>) are
// passed through as they are.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class TextTyping {
 public:
  explicit TextTyping(std::string text, bool richText = true);

  int VisibleCount() const { return visible_; }
  // The first `count` visible characters; the whole text as written from
  // VisibleCount() on.
  std::string Prefix(int count) const;
  const std::string& text() const { return text_; }

 private:
  struct Token {
    size_t begin = 0, length = 0;
    bool tag = false;
    bool closing = false;
    int partner = -1;  // the matching opening or closing tag, -1 if none
    std::string name;  // of a tag
  };
  void Tokenize(bool richText);
  static bool ReadTag(std::string_view text, size_t at, Token& token);

  std::string text_;
  std::vector<Token> tokens_;
  int visible_ = 0;
};

}  // namespace Platform
