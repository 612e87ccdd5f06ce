/*
 * Checks the save record: the text it is written as, how stored text is read back, and how records
 * are compared and queried. Most tests start from a default record or from one whose fields differ
 * from their defaults, so a field that was reset or skipped shows up in a comparison. Reading
 * returns a result with an error for refused text and with warnings for single values that were
 * not usable. The last tests cover the later fields and the backlog, which drops its oldest lines
 * at a limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Persistence/SaveData.h"
#include "PersistenceTestSupport.h"
#include "Platform/Reflection/JsonText.h"

namespace {

using Persistence::ChatData;
using Persistence::SaveData;
using Persistence::TriggerData;

using PersistenceTest::Chat;
using PersistenceTest::kNewRecordText;
using PersistenceTest::RecordInPlay;

const SaveData kEmpty;

TEST(SaveDataTest, NewRecordIsStoredAsTheDocumentedText) { EXPECT_EQ(SaveData().ToJsonText(), kNewRecordText); }

TEST(SaveDataTest, RecordsRoundTripThroughPrettyAndCompactText) {
  const SaveData original = RecordInPlay();
  for (const std::string& text : {original.ToJsonText(), original.ToCompactJsonText()}) {
    SaveData read;
    SaveData::ReadResult result = read.ReadJsonText(text);
    ASSERT_TRUE(result.read) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(read, original) << text;
    // Comparing the text as well catches differences that the record's own equality might not see.
    EXPECT_EQ(read.ToJsonText(), original.ToJsonText());
  }
  // Floats are written in their shortest form, not as widened doubles.
  EXPECT_NE(original.ToJsonText().find("\"backgroundFadeAlpha\": 0.3,"), std::string::npos);
  EXPECT_EQ(original.ToCompactJsonText().find('\n'), std::string::npos);
}

// The stored text is written straight from the fields; it must stay byte for
// byte what the JSON tree of the record dumps, which is what older builds
// stored and what every reader expects.
TEST(SaveDataTest, TheTextIsWhatTheRecordsJsonTreeDumps) {
  SaveData playing = RecordInPlay();
  // Covers characters with short escapes, control characters without one, and 0x7F. The space
  // after \x7f is needed, because the "e" of "end" would otherwise be read as another hex digit.
  playing.currentScene = "tab\tquote\"back\\slash\x01\x1f\x7f end\b\f\r";
  playing.language = "ру \xF0\x9F\x8F\xAE \xE2\x82\xAC";  // two, three and four-byte sequences
  playing.backgroundFadeAlpha = 1e-7f;
  playing.flashgroundFadeAlpha = 12345.678f;
  // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an int
  // before the minus sign applies.
  playing.actionDataList = {-2147483647 - 1, 0, 2147483647};
  SaveData stopped;
  // No playlist and an empty playlist are different states in memory, so the writer is checked
  // with both.
  stopped.currentPlaylist.reset();
  SaveData emptyPlaylist;
  emptyPlaylist.currentPlaylist = std::vector<std::string>{};
  for (const SaveData* record : std::vector<const SaveData*>{&playing, &stopped, &emptyPlaylist, &kEmpty})
    EXPECT_EQ(record->ToJsonText(), Platform::JsonText::Dump(record->ToJson(), 4));
}

// Reading works on top of the existing record: only the two known keys change, and the unknown one
// is skipped without a warning, nested content included.
TEST(SaveDataTest, AbsentKeysKeepTheirValuesAndUnknownKeysAreIgnored) {
  SaveData record = RecordInPlay();
  SaveData::ReadResult result =
      record.ReadJsonText(R"({"cointCount": 40, "someFutureField": {"a": [1]}, "keyCount": 7})");
  ASSERT_TRUE(result.read);
  EXPECT_TRUE(result.warnings.empty());
  SaveData expected = RecordInPlay();
  expected.cointCount = 40;
  expected.keyCount = 7;
  EXPECT_EQ(record, expected);
}

TEST(SaveDataTest, NoValueReadsAsEmptyAndAPlaylistReadBackIsNeverNone) {
  SaveData record = RecordInPlay();
  // Null differs from an absent key: strings and lists become empty instead of keeping their
  // values.
  ASSERT_TRUE(record.ReadJsonText(R"({"currentScene": null, "hoNameObjecs": null, "currentPlaylist": null})").read);
  EXPECT_EQ(record.currentScene, "");
  EXPECT_TRUE(record.hoNameObjecs.empty());
  ASSERT_TRUE(record.currentPlaylist.has_value());
  EXPECT_TRUE(record.currentPlaylist->empty());

  SaveData stopped;
  EXPECT_FALSE(stopped.currentPlaylist.has_value());
  // A record without a playlist is stored with an empty list, so the state "none" is lost on
  // reading. A round trip gives back an equal record only if the playlist was set.
  SaveData readBack;
  ASSERT_TRUE(readBack.ReadJsonText(stopped.ToJsonText()).read);
  EXPECT_EQ(readBack.currentPlaylist, std::vector<std::string>());
}

struct WrongValue {
  const char* stored;
  const char* warningStart;  // names the key
};

// A wrong value costs only its own field: the read still succeeds and gives one warning that
// starts with the key.
TEST(SaveDataTest, AValueOfTheWrongTypeKeepsTheFieldAndNamesTheKey) {
  // 4294967296 is 2^32 and would turn into 0 if cut to 32 bits, and 1e300 is beyond the range of a
  // float. The character numbers 4 and -1 lie just outside the accepted 0 to 3. Null is a wrong
  // value for a boolean, although strings and lists take it as empty.
  const std::vector<WrongValue> cases = {
      {R"({"cointCount": "40"})", "cointCount: expected a whole number"},
      {R"({"cointCount": 2.5})", "cointCount: expected a whole number"},
      {R"({"cointCount": 4294967296})", "cointCount: expected a whole number"},
      {R"({"keyCount": true})", "keyCount: expected a whole number"},
      {R"({"isReview": 1})", "isReview: expected true or false"},
      {R"({"isMusicOn": null})", "isMusicOn: expected true or false"},
      {R"({"currentScene": 5})", "currentScene: expected a string"},
      {R"({"backgroundFadeAlpha": "0.5"})", "backgroundFadeAlpha: expected a number"},
      {R"({"backgroundFadeAlpha": 1e300})", "backgroundFadeAlpha: expected a number"},
      {R"({"diaryRecords": "DIARY_1"})", "diaryRecords: expected a list"},
      {R"({"chatDataList": {}})", "chatDataList: expected a list"},
      {R"({"currentCharacterID": 4})", "currentCharacterID: 4 names no playable character"},
      {R"({"currentCharacterID": -1})", "currentCharacterID: -1 names no playable character"},
  };
  for (const WrongValue& c : cases) {
    // The record is filled beforehand so that keeping a value can be told apart from falling back
    // to the default.
    SaveData record = RecordInPlay();
    SaveData::ReadResult result = record.ReadJsonText(c.stored);
    ASSERT_TRUE(result.read) << c.stored;
    // Must hold before the next line may read the first warning.
    ASSERT_EQ(result.warnings.size(), 1u) << c.stored;
    EXPECT_EQ(result.warnings[0].rfind(c.warningStart, 0), 0u) << result.warnings[0];
    EXPECT_EQ(record, RecordInPlay()) << c.stored;
  }
  // A whole number written as a float is still that number.
  SaveData record;
  ASSERT_TRUE(record.ReadJsonText(R"({"cointCount": 40.0})").read);
  EXPECT_EQ(record.cointCount, 40);
}

TEST(SaveDataTest, BadEntriesOfListsAreLeftOutAndThePathIsCutAtABadStep) {
  SaveData record;
  // The steps of the path depend on their order, so everything from the bad "x" on is dropped,
  // including the valid 4. In the other lists only the bad entry goes and its neighbours stay.
  SaveData::ReadResult result = record.ReadJsonText(R"({
    "actionDataList": [2, 1, "x", 4],
    "hoNameObjecs": ["cup", 7, "key"],
    "triggerDataList": [{"triggerID": "A", "value": 5}, "B", {"triggerID": "C", "value": "1", "extra": 0}],
    "chatDataList": [{"chatID": "PARRY", "messageKeyList": ["K1", null, "K2"]}]
  })");
  ASSERT_TRUE(result.read);
  EXPECT_EQ(record.actionDataList, (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(record.hoNameObjecs, (std::vector<std::string>{"cup", "key"}));
  // Trigger "A" stays with an empty value because only its value had the wrong type, while "B" is
  // no object and is left out whole. The extra key in "C" gives no warning.
  EXPECT_EQ(record.triggerDataList, (std::vector<TriggerData>{{"A", ""}, {"C", "1"}}));
  ASSERT_EQ(record.chatDataList.size(), 1u);
  // The missing writer reads as empty without a warning, and the null message key is left out with
  // one.
  EXPECT_EQ(record.chatDataList[0], Chat("PARRY", "", {"K1", "K2"}));
  // In the order of the fields.
  const std::vector<std::string> starts = {"actionDataList[2]:", "chatDataList[0].messageKeyList[1]:",
                                           "triggerDataList[0].value:", "triggerDataList[1]:", "hoNameObjecs[1]:"};
  ASSERT_EQ(result.warnings.size(), starts.size());
  for (size_t i = 0; i < starts.size(); ++i)
    EXPECT_EQ(result.warnings[i].rfind(starts[i], 0), 0u) << result.warnings[i];
}

TEST(SaveDataTest, TextsThatAreNotRecordsAreRefusedAndChangeNothing) {
  // Some of these are valid JSON, such as a list, a string and null, but a record has to be an
  // object. A trailing comma and a second value after the first are refused too.
  for (const char* text : {"", "{", "[]", "\"SaveData\"", "null", "{\"cointCount\": 40,}", "{} {}"}) {
    SaveData record = RecordInPlay();
    SaveData::ReadResult result = record.ReadJsonText(text);
    EXPECT_FALSE(result.read) << text;
    EXPECT_FALSE(result.error.empty()) << text;
    EXPECT_EQ(record, RecordInPlay()) << text;
  }
}

TEST(SaveDataTest, InvalidUtf8InAFieldIsReplacedWhenWritten) {
  SaveData record;
  // The literal is split because "fe" directly after \xfe would be read as more hex digits.
  record.currentScene =
      "Li\xff\xfe"
      "fe";
  std::string text = record.ToJsonText();
  // Each invalid byte gets its own replacement character, EF BF BD in UTF-8, so two bad bytes give
  // two of them.
  EXPECT_NE(text.find("\"currentScene\": \"Li\xEF\xBF\xBD\xEF\xBF\xBD"
                      "fe\""),
            std::string::npos);
  SaveData read;
  EXPECT_TRUE(read.ReadJsonText(text).read);
}

// An entry counts as the same chat only if both chat and writer match. Going from the newest back,
// A2, M1 and B1 are each the first of their pair, and A1 is dropped because A2 already stands for
// chat A written by A.
TEST(SaveDataTest, LastChatDataKeepsTheNewestEntryOfEachChat) {
  // Partners A and B, main character M; oldest first.
  SaveData record;
  record.chatDataList = {Chat("B", "B", {"B1"}), Chat("A", "A", {"A1"}), Chat("B", "M", {"M1"}),
                         Chat("A", "A", {"A2"})};
  const SaveData before = record;
  std::vector<std::string> firstKeys;
  for (const ChatData& entry : record.GetLastChatData()) firstKeys.push_back(entry.messageKeyList[0]);
  EXPECT_EQ(firstKeys, (std::vector<std::string>{"A2", "M1", "B1"}));
  EXPECT_EQ(record, before);

  std::vector<std::string> byWriter;
  // Selects by writer and not by chat, in stored order: M1 belongs to chat B but is included,
  // while B1 is left out because B wrote it.
  for (const ChatData& entry : record.GetChatDataCharacterId("A_and_M")) byWriter.push_back(entry.messageKeyList[0]);
  EXPECT_EQ(byWriter, (std::vector<std::string>{"A1", "M1", "A2"}));
}

// Both operators have their own expected answer, since a pair of records can be neither greater
// nor less.
struct OrderCase {
  int characterA;
  std::vector<int32_t> pathA;
  int characterB;
  std::vector<int32_t> pathB;
  bool greater;  // a > b
  bool less;     // a < b
};

TEST(SaveDataTest, RecordsAreOrderedByCharacterThenByPath) {
  // The character decides first, then the first differing step: {2, 3} beats {2, 1, 7} because 3 >
  // 1, despite being shorter. If one path begins with the whole of the other, ">" holds for the
  // longer one, but "<" is false for the shorter one, so the two operators are not
  // interchangeable.
  const std::vector<OrderCase> cases = {
      {1, {0, 5}, 0, {9, 9, 9}, true, false},
      {0, {9, 9, 9}, 1, {0, 5}, false, true},
      {0, {2, 3}, 0, {2, 1, 7}, true, false},
      {0, {2, 1, 7}, 0, {2, 3}, false, true},
      {0, {2, 3, 1}, 0, {2, 3}, true, false},
      {0, {2, 3}, 0, {2, 3}, false, false},
      {0, {2, 3}, 0, {2, 3, 1}, false, false},
      {0, {}, 0, {}, false, false},
      {0, {0}, 0, {}, true, false},
  };
  for (const OrderCase& c : cases) {
    SaveData a, b;
    a.currentCharacterID = c.characterA;
    a.actionDataList = c.pathA;
    b.currentCharacterID = c.characterB;
    b.actionDataList = c.pathB;
    EXPECT_EQ(a > b, c.greater) << ::testing::PrintToString(c.pathA) << " > " << ::testing::PrintToString(c.pathB);
    EXPECT_EQ(a < b, c.less) << ::testing::PrintToString(c.pathA) << " < " << ::testing::PrintToString(c.pathB);
  }
}

}  // namespace

namespace {

// The later fields are left out of the text while empty, so a new record's text has no
// "actionNameList" key.
TEST(SaveDataTest, LaterFieldsAreWrittenOnlyWhenTheyHoldSomethingAndReadBack) {
  SaveData record;
  EXPECT_EQ(record.ToJsonText().find("actionNameList"), std::string::npos);
  record.currentPlaylist = std::vector<std::string>{};  // as every record read back
  record.actionDataList = {1, 4};
  record.actionNameList = {"Chapter1", "dad_C1L003D"};
  record.actionNextList = {"Chapter2", "chloe_C1L004D"};
  record.StartBacklogChapter("Chapter1");
  record.AddBacklogLine("DAD", "C1L003D");
  SaveData back;
  ASSERT_TRUE(back.ReadJsonText(record.ToJsonText()).read);
  EXPECT_EQ(back, record);
  // Reads into the same record again, so the lists must be replaced and not appended to.
  ASSERT_TRUE(back.ReadJsonText(record.ToCompactJsonText()).read);
  EXPECT_EQ(back, record);
  // Trees and text agree on the added fields too.
  EXPECT_EQ(record.ToJsonText(), Platform::JsonText::Dump(record.ToJson(), 4));
}

TEST(SaveDataTest, TheBacklogKeepsTheLastLinesOfTheChapterOnce) {
  SaveData record;
  record.StartBacklogChapter("Chapter0");
  record.AddBacklogLine("", "C0L001N");
  record.AddBacklogLine("", "C0L001N");  // the same step run again on resume
  record.AddBacklogLine("", "");         // nothing to read
  ASSERT_EQ(record.backlog.size(), 1u);
  // Adds five lines more than the limit on top of the one already there. The first line and C0M0
  // to C0M4 fall out, which leaves C0M5 at the front and C0M(limit + 4) at the back.
  for (size_t i = 0; i < SaveData::kBacklogLimit + 5; ++i) record.AddBacklogLine("KERRY", "C0M" + std::to_string(i));
  ASSERT_EQ(record.backlog.size(), SaveData::kBacklogLimit);
  EXPECT_EQ(record.backlog.front().key, "C0M5");
  EXPECT_EQ(record.backlog.back().key, "C0M" + std::to_string(SaveData::kBacklogLimit + 4));
  record.StartBacklogChapter("Chapter0");  // resumed in the same chapter
  EXPECT_EQ(record.backlog.size(), SaveData::kBacklogLimit);
  // Only a different chapter name empties the backlog; naming the current one again, as on a
  // resume, keeps it.
  record.StartBacklogChapter("Chapter1");
  EXPECT_TRUE(record.backlog.empty());
  EXPECT_EQ(record.backlogChapter, "Chapter1");
}

}  // namespace
