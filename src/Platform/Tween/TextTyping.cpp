/*
 * Cuts a text into tokens once, at construction, so that any number of visible characters can then
 * be shown without parsing again. Tokenize walks the bytes and asks ReadTag at every '<' when rich
 * text is on; whatever is no tag becomes a character token and counts as visible. Tokens hold byte
 * offsets into text_, so the text must not change after that. Prefix replays the tokens up to the
 * count and adds closers for the paired tags still open.
 */
#include "Platform/Tween/TextTyping.h"

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {
// Judges by the lead byte alone: 0xD0, which starts many Cyrillic letters, masks to 0xC0 and gives
// 2.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray continuation byte stands alone
}

// The cast matters: isalnum is undefined for negative values, which UTF-8 bytes become where char
// is signed.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }
}  // namespace

TextTyping::TextTyping(std::string text, bool richText) : text_(std::move(text)) { Tokenize(richText); }

bool TextTyping::ReadTag(std::string_view text, size_t at, Token& token) {
  // Bounds the search for '>' after the name, so a lone '<' in a long text is soon given up and
  // shown as a character.
  constexpr size_t kMaxTag = 256;
  size_t i = at + 1;
  bool closing = i < text.size() && text[i] == '/';
  if (closing) ++i;
  if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) return false;
  size_t nameStart = i;
  while (i < text.size() && IsNameChar(text[i])) ++i;
  std::string_view name = text.substr(nameStart, i - nameStart);
  while (i < text.size() && text[i] != '>') {
    if (text[i] == '<' || text[i] == '\n' || i - at > kMaxTag) return false;
    ++i;
  }
  if (i >= text.size()) return false;
  // The token is written only once the tag is known to be whole; after a false return Tokenize
  // uses the same token for a plain character.
  token.begin = at;
  token.length = i + 1 - at;
  token.tag = true;
  token.closing = closing;
  token.name.assign(name.begin(), name.end());
  // Lower case lets <B> pair with </b>; closers added by Prefix are therefore lower case too.
  std::transform(token.name.begin(), token.name.end(), token.name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return true;
}

void TextTyping::Tokenize(bool richText) {
  std::vector<int> open;  // indices of opening tags not yet closed
  size_t i = 0;
  while (i < text_.size()) {
    Token token;
    if (richText && text_[i] == '<' && ReadTag(text_, i, token)) {
      const int index = static_cast<int>(tokens_.size());
      if (!token.closing) {
        open.push_back(index);
      } else {
        // Pairs with the latest opening of that name; tags opened after it
        // and still open stay unpaired.
        for (size_t k = open.size(); k-- > 0;) {
          if (tokens_[static_cast<size_t>(open[k])].name == token.name) {
            token.partner = open[k];
            tokens_[static_cast<size_t>(open[k])].partner = index;
            // Drops the matched tag and those opened after it: in "<b><i>x</b>" the <i> keeps
            // partner -1, so Prefix never closes it.
            open.resize(k);
            break;
          }
        }
      }
      i += token.length;
      tokens_.push_back(std::move(token));
      continue;
    }
    token.begin = i;
    // A sequence cut off by the end of the text is shortened to the bytes that are left.
    token.length = std::min(CodePointLength(static_cast<unsigned char>(text_[i])), text_.size() - i);
    i += token.length;
    tokens_.push_back(std::move(token));
    ++visible_;
  }
}

// For "<b>Hi</b>", Prefix(1) copies "<b>" and "H", stops at "i" and adds "</b>". Zero or less
// gives an empty string without leading tags, unless the text has no visible characters at all.
std::string TextTyping::Prefix(int count) const {
  if (count >= visible_) return text_;
  std::string out;
  if (count <= 0) return out;
  std::vector<int> open;  // paired opening tags shown and not yet closed
  int shown = 0;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const Token& token = tokens_[i];
    if (shown == count && !(token.tag && token.closing)) break;  // only closers may follow the last character
    if (token.tag) {
      if (!token.closing) {
        if (token.partner >= 0) open.push_back(static_cast<int>(i));
      } else if (token.partner >= 0) {
        auto it = std::find(open.begin(), open.end(), token.partner);
        if (it == open.end()) continue;
        open.erase(it);
      }
    } else {
      ++shown;
    }
    out.append(text_, token.begin, token.length);
  }
  // Innermost tag first, so the added closers nest properly.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    out += "</";
    out += tokens_[static_cast<size_t>(*it)].name;
    out += '>';
  }
  return out;
}

}  // namespace Platform
