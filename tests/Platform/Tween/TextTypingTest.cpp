/*
 * Checks typing out text with rich-text tags, first as plain prefixes and then as a tween on a
 * label. Prefix(n) must give the first n visible characters with tags kept whole and, where the
 * text closes them, closed. VisibleCount is the n that shows the full text. DOText shows such
 * prefixes over time, so its pace follows visible characters rather than bytes.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Platform/Core/RectTransform.h"
#include "Platform/Tween/TextTyping.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Text.h"
#include "TweenFixture.h"

namespace {

using namespace Platform;

TEST(TextTyping, PrefixesKeepTagsWholeAndClosed) {
  struct Case {
    const char* text;
    int count;
    const char* shown;
  };
  // In the first text a count of 4 takes H, i, the space and b, then adds the missing closing tag.
  // Spaces and line breaks count: the 9 letters of the heading and two breaks make 11.
  const Case cases[] = {
      {"Hi <b>bold</b> end", 0, ""},
      {"Hi <b>bold</b> end", 2, "Hi"},
      {"Hi <b>bold</b> end", 3, "Hi "},
      {"Hi <b>bold</b> end", 4, "Hi <b>b</b>"},
      {"Hi <b>bold</b> end", 7, "Hi <b>bold</b>"},
      {"Hi <b>bold</b> end", 8, "Hi <b>bold</b> "},
      {"Hi <b>bold</b> end", 11, "Hi <b>bold</b> end"},
      {"<color=#ff0000>Да <b>нет</b></color>!", 1, "<color=#ff0000>Д</color>"},
      {"<color=#ff0000>Да <b>нет</b></color>!", 4, "<color=#ff0000>Да <b>н</b></color>"},
      {"<color=#ff0000>Да <b>нет</b></color>!", 6, "<color=#ff0000>Да <b>нет</b></color>"},
      {"<color=#ff0000>Да <b>нет</b></color>!", 7, "<color=#ff0000>Да <b>нет</b></color>!"},
      {"<size=34>Заголовок</size>\n\nТекст", 3, "<size=34>Заг</size>"},
      {"<size=34>Заголовок</size>\n\nТекст", 11, "<size=34>Заголовок</size>\n\n"},
      {"a < b <3 x", 4, "a < "},   // not tags: counted as characters
      {"a<br>bc", 2, "a<br>b"},    // never closed in the text: passed through
      {"<i>курсив", 3, "<i>кур"},  // likewise
      {"a😀b", 2, "a😀"},
      {"Привет", 3, "При"},
  };
  for (const Case& c : cases) {
    TextTyping typing(c.text);
    EXPECT_EQ(typing.Prefix(c.count), c.shown) << c.text << " at " << c.count;
  }
  // 2 + 1 + 4 + 1 + 3 characters, tags left out.
  EXPECT_EQ(TextTyping("Hi <b>bold</b> end").VisibleCount(), 11);
  EXPECT_EQ(TextTyping("<color=#ff0000>Да <b>нет</b></color>!").VisibleCount(), 7);
}

TEST(TextTyping, WithoutRichTextTagsAreCharacters) {
  TextTyping typing("<b>x</b>", false);
  // 3 for the opening tag, 1 for x and 4 for the closing tag.
  EXPECT_EQ(typing.VisibleCount(), 8);
  EXPECT_EQ(typing.Prefix(2), "<b");
}

// Every prefix of a mixed text: valid UTF-8, balanced tags, and the first n
// characters of the plain text once the tags are taken out.
TEST(TextTyping, EveryPrefixIsWholeCharactersAndBalancedTags) {
  const std::string text = "<b>Жили</b>-были <color=#00ff00>дед и <i>баба</i></color>.";
  const std::u32string plain = U"Жили-были дед и баба.";
  TextTyping typing(text);
  ASSERT_EQ(typing.VisibleCount(), static_cast<int>(plain.size()));
  const std::regex tag("<[^<>]*>");
  for (int n = 0; n <= typing.VisibleCount(); ++n) {
    std::string shown = typing.Prefix(n);
    std::string stripped = std::regex_replace(shown, tag, "");
    std::u32string decoded;
    for (size_t i = 0; i < stripped.size();) {
      unsigned char c = static_cast<unsigned char>(stripped[i]);
      // The top bits of the first byte give the length in UTF-8: 110 means 2 bytes, 1110 means 3,
      // and what is left is taken as 4.
      size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
      ASSERT_LE(i + len, stripped.size()) << "cut character at " << n;
      // The mask drops the length bits, and each further byte adds 6 bits. For the bytes D0 96 in
      // hex, D0 & 1F = 10, shifted by 6 is 400, and 16 from the second byte gives U+0416, the
      // first letter of the text.
      char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
      for (size_t k = 1; k < len; ++k) {
        ASSERT_EQ(static_cast<unsigned char>(stripped[i + k]) >> 6, 2) << "cut character at " << n;
        cp = (cp << 6) | (static_cast<unsigned char>(stripped[i + k]) & 0x3F);
      }
      decoded += cp;
      i += len;
    }
    EXPECT_EQ(decoded, plain.substr(0, static_cast<size_t>(n))) << n;
    for (const char* name : {"b", "i", "color"}) {
      auto count = [&](const std::string& needle) {
        size_t found = 0;
        for (size_t at = shown.find(needle); at != std::string::npos; at = shown.find(needle, at + 1)) ++found;
        return found;
      };
      // The color tag carries a value, so its opening form is found by the = after the name.
      EXPECT_EQ(count(std::string("<") + name + (std::string(name) == "color" ? "=" : ">")),
                count(std::string("</") + name + ">"))
          << shown;
    }
  }
}

class TextTween : public TweenFixture {};

TEST_F(TextTween, TypesVisibleCharactersAndEndsOnTheExactText) {
  auto* go = GameObject::Create("Label");
  go->UseRectTransform();
  auto* label = go->AddComponent<Text>();
  label->SetText("old text");
  const std::string end = "<b>При</b>вет";  // 6 visible characters
  int completions = 0;
  // Linear ease gives one character each 0.1 s, or 6 frames, so after 30 frames 5 of the 6 are
  // shown.
  Tweens::DOText(label, end, 0.6f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  engine.Step(kFrame);
  EXPECT_EQ(label->text(), "") << "the start text goes at once";
  engine.Run(5, kFrame);  // 0.1 s
  EXPECT_EQ(label->text(), "<b>П</b>");
  engine.Run(24, kFrame);  // 0.5 s
  EXPECT_EQ(label->text(), "<b>При</b>ве");
  engine.Run(6, kFrame);
  EXPECT_EQ(label->text(), end);
  EXPECT_EQ(completions, 1);
}

}  // namespace
