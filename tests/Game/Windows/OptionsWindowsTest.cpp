// The pieces of the options' windows that need no scene: the feedback mail,
// the store page, the debug window's number reading and the read-line set.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Persistence/SaveData.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Engine.h"
#include "Presentation/ReadingComfort.h"
#include "Windows/DebugWindow.h"
#include "Windows/RateWindow.h"
#include "Windows/WindowSettings.h"

namespace {

using Presentation::ReadingComfort;
using Windows::DebugWindow;
using Windows::RateWindow;

// A space becomes %20 and not a plus, and a real plus becomes %2B. Both a lone \n and \r\n come
// out as %0D%0A, so a line break is never doubled. Letters outside ASCII are written byte by byte
// from UTF-8: Л is %D0%9B.
TEST(RateWindowTest, TheMailUrlEncodesSubjectAndBodyAsMailUrlsWant) {
  EXPECT_EQ(RateWindow::MailUrl("team@example.org", "A b&c?d#e", "Line 1\nЛиния 2\r\nend+"),
            "mailto:team@example.org?subject=A%20b%26c%3Fd%23e"
            "&body=Line%201%0D%0A%D0%9B%D0%B8%D0%BD%D0%B8%D1%8F%202%0D%0Aend%2B");
  // The slash in the subject is encoded as well, and an empty body still leaves its "body=" in
  // place.
  EXPECT_EQ(RateWindow::MailUrl("team@example.org", RateWindow::feedbackSubject, ""),
            "mailto:team@example.org?subject=FEEDBACK%2FSUGGESTION&body=");
}

// An address is refused when it has no @ or more than one, nothing before the @, a space, or
// characters such as ? and & that would begin further fields of the URL. The result is then an
// empty string, so a caller can tell that there is no mail to write.
TEST(RateWindowTest, AnAddressThatIsNotPlainWritesNoMail) {
  for (const char* address : {"", "team", "@example.org", "a@b@c", "a@example.org?cc=x@y.z", "a b@example.org",
                              "a@exa mple.org", "a@example.org&body=x"})
    EXPECT_EQ(RateWindow::MailUrl(address, "s", "b"), "") << address;
  // Dots, a plus and hyphens are ordinary in an address and must not be refused with the rest.
  EXPECT_TRUE(RateWindow::IsMailAddress("first.last+tag@mail.example-host.org"));
}

TEST(RateWindowTest, TheFeedbackBodyHoldsTheDeviceBetweenTheRules) {
  const std::string body = RateWindow::FeedbackBody("x86_64", "Linux 6.1");
  const size_t first = body.find("________");
  const size_t second = body.rfind("________");
  // This covers both a single rule, where the first and last positions are equal, and no rule at
  // all, where both are npos.
  ASSERT_NE(first, second);
  const std::string between = body.substr(first, second - first);
  EXPECT_NE(between.find("Model: x86_64"), std::string::npos);
  EXPECT_NE(between.find("OS: Linux 6.1"), std::string::npos);
  // A reverse search limited to position 0 tests whether the body begins with this text.
  EXPECT_EQ(body.rfind("Please Enter your message here", 0), 0u);
}

// The identifier is appended to the configured page as its id parameter. When nothing is
// configured the address is empty and not a bare "?id=".
TEST(RateWindowTest, TheStorePageNamesTheConfiguredIdentifier) {
  Platform::Engine engine;
  Windows::WindowSettings settings;
  settings.storePage = "https://apps.example.org/details";
  settings.storeId = "org.example.game";
  Windows::WindowSettings::Set(settings);
  EXPECT_EQ(RateWindow::StorePageUrl(), "https://apps.example.org/details?id=org.example.game");
  // Empty settings also undo the values set above, so that they do not remain for later tests.
  Windows::WindowSettings::Set({});
  EXPECT_EQ(RateWindow::StorePageUrl(), "");
}

// The whole text has to be a number; a valid beginning is not enough, so "2x" and "1.5" are no
// whole numbers. Spaces around it are allowed. 99999999999 is refused because it does not fit an
// int, instead of being cut down to one that does.
TEST(DebugWindowTest, NumbersAreReadStrictly) {
  const std::pair<const char*, std::optional<int>> wholes[] = {{"3", 3},
                                                               {" 12 ", 12},
                                                               {"-1", -1},
                                                               {"", std::nullopt},
                                                               {"abc", std::nullopt},
                                                               {"1.5", std::nullopt},
                                                               {"2x", std::nullopt},
                                                               {"99999999999", std::nullopt},
                                                               {"0x10", std::nullopt}};
  for (const auto& [text, value] : wholes) EXPECT_EQ(DebugWindow::ParseWhole(text), value) << text;
  // Decimals are narrower than what the usual C conversions accept: no sign, exponent, inf or nan.
  // A missing digit before the point is fine, but a point alone is not. The accepted values are
  // exact in binary, so they can be compared with ==.
  const std::pair<const char*, std::optional<float>> decimals[] = {{"1.5", 1.5f},
                                                                   {"2", 2.f},
                                                                   {".5", 0.5f},
                                                                   {"", std::nullopt},
                                                                   {"-1", std::nullopt},
                                                                   {"1e3", std::nullopt},
                                                                   {"inf", std::nullopt},
                                                                   {"nan", std::nullopt},
                                                                   {"1.2.3", std::nullopt},
                                                                   {".", std::nullopt}};
  for (const auto& [text, value] : decimals) EXPECT_EQ(DebugWindow::ParseDecimal(text), value) << text;
}

// A signature depends on both the chapter and the line, so the same line name in another chapter
// counts as a different line.
TEST(ReadingComfortTest, ReadLinesAreASortedSetPerCharacter) {
  Platform::Engine engine;
  Persistence::SaveManager::SetSaveData({});
  const uint32_t a = ReadingComfort::Signature("Chapter1", "narrativeC1L001N");
  const uint32_t b = ReadingComfort::Signature("Chapter1", "narrativeC1L002N");
  EXPECT_NE(a, b);
  EXPECT_NE(a, ReadingComfort::Signature("Chapter2", "narrativeC1L001N"));
  // The lines are marked out of order and one of them twice, yet the count is 2: marking a line
  // again adds nothing.
  ReadingComfort::MarkRead(b);
  ReadingComfort::MarkRead(a);
  ReadingComfort::MarkRead(a);
  EXPECT_TRUE(ReadingComfort::IsRead(a));
  EXPECT_EQ(ReadingComfort::ReadCount(), 2u);
  ASSERT_EQ(Persistence::SaveManager::SaveData().readLines.size(), 1u);
  const std::string& entry = Persistence::SaveManager::SaveData().readLines[0];
  EXPECT_EQ(entry.rfind("CHLOE:", 0), 0u);
  // "CHLOE:" takes 6 characters and each signature 8 hexadecimal digits, so two signatures make
  // 16.
  EXPECT_EQ(entry.size(), 6u + 16u);

  // Another character has a set of its own.
  Persistence::SaveManager::SaveData().currentCharacterID = 1;
  // The signature is the same as before, but it is looked up in the entry of the current
  // character, which does not exist yet. Marking it adds a second entry to readLines.
  EXPECT_FALSE(ReadingComfort::IsRead(a));
  ReadingComfort::MarkRead(a);
  EXPECT_EQ(Persistence::SaveManager::SaveData().readLines.size(), 2u);
}

TEST(ReadingComfortTest, AMalformedEntryReadsAsNothingRead) {
  std::string character;
  std::vector<uint32_t> sorted;
  // The digits are split into groups of eight, here 2 and then 1. Decode returns them sorted even
  // though the entry is not.
  EXPECT_TRUE(ReadingComfort::Decode("CHLOE:0000000200000001", character, sorted));
  EXPECT_EQ(character, "CHLOE");
  EXPECT_EQ(sorted, (std::vector<uint32_t>{1, 2}));
  // The three have no colon, a length that is not a multiple of eight, and a digit that is not
  // hexadecimal.
  for (const char* bad : {"CHLOE", "CHLOE:123", "CHLOE:0000000g"}) {
    EXPECT_FALSE(ReadingComfort::Decode(bad, character, sorted)) << bad;
    // sorted still held 1 and 2 from the good entry, so a failed decode has to clear it; otherwise
    // a caller would go on with lines read from somewhere else.
    EXPECT_TRUE(sorted.empty());
  }
}

TEST(ReadingComfortTest, OlderRecordsReadWithTodaysReadingAndNewFieldsRoundTrip) {
  Persistence::SaveData old;
  // This record has none of the reading fields. A missing field must not make the read fail; it
  // keeps its default, which means no automatic forwarding, normal text and no lines read.
  ASSERT_TRUE(old.ReadJsonText(R"({"language": "en", "isReview": true})").read);
  EXPECT_EQ(old.readingSpeed, 0);
  EXPECT_FALSE(old.isAutoForward);
  EXPECT_EQ(old.textSize, "normal");
  EXPECT_TRUE(old.readLines.empty());

  // The reading fields get values other than the defaults checked above, so that a field lost in
  // writing or reading cannot pass as a default.
  Persistence::SaveData record;
  record.readingSpeed = 30;
  record.isAutoForward = true;
  record.textSize = "large";
  record.readLines = {"CHLOE:0000000a"};
  record.currentPlaylist = std::vector<std::string>{};  // none is stored as []
  Persistence::SaveData back;
  ASSERT_TRUE(back.ReadJsonText(record.ToJsonText()).read);
  EXPECT_EQ(back, record);
}

}  // namespace
