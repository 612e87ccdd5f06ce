/*
 * Reads rate, channels and length from the bytes of WAV and Ogg files without a sound device. The
 * good inputs are built in memory or read from a fixture, and the bad ones are copies with one
 * part cut off or changed, so that one reason for refusal applies at a time. Lengths are frames
 * divided by the rate, which for Opus is 48 kHz whatever the header says.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestSupport.h"
#include "Platform/Audio/AudioFileInfo.h"

using namespace Platform;
using namespace AudioTestSupport;

namespace {

TEST(AudioFileInfoTest, WavLengthFromHeaders) {
  struct Case {
    const char* what;
    WavFormat format;
    double seconds;
  };
  // The length is frames / rate, with channels and bits left out of it: 11025 / 44100 is 0.25 s
  // and 11025 / 22050 is 0.5 s. The last two rows vary the layout of the file: a data size that is
  // not filled in, and a chunk of odd size before the data.
  const Case cases[] = {
      {"mono 16-bit", {44100, 1, 16, 11025}, 0.25},
      {"stereo 8-bit at 22050", {22050, 2, 8, 11025}, 0.5},
      {"data size left open", {8000, 1, 16, 4000, true}, 0.5},
      {"odd chunk padded before data", {16000, 2, 16, 4000, false, true}, 0.25},
  };
  for (const Case& c : cases) {
    AudioFileInfo info;
    std::string why;
    ASSERT_TRUE(AudioFileInfo::Read(MakeWav(c.format), info, &why)) << c.what << ": " << why;
    EXPECT_EQ(info.sampleRate, c.format.rate) << c.what;
    EXPECT_EQ(info.channels, c.format.channels) << c.what;
    EXPECT_DOUBLE_EQ(info.seconds(), c.seconds) << c.what;
  }
}

TEST(AudioFileInfoTest, BrokenWavFilesAreRefusedWithAReason) {
  std::vector<uint8_t> good = MakeWav({44100, 1, 16, 100});
  auto noData = good;
  // 12 bytes of RIFF header, 8 of chunk header and 16 of format data make 36.
  noData.resize(36);  // RIFF + fmt only
  auto shortFormat = good;
  // Ends 4 bytes into the format data, just before the sample rate.
  shortFormat.resize(24);
  auto zeroRate = good;
  // The sample rate is the four bytes at offset 24.
  std::memset(zeroRate.data() + 24, 0, 4);
  auto notRiff = good;
  notRiff[0] = 'X';

  const std::pair<std::vector<uint8_t>, const char*> cases[] = {
      {noData, "no data chunk"}, {shortFormat, "cut short"}, {zeroRate, "zero"}, {notRiff, "neither"}};
  for (const auto& [bytes, reason] : cases) {
    AudioFileInfo info;
    std::string why;
    EXPECT_FALSE(AudioFileInfo::Read(bytes, info, &why)) << reason;
    // The reason must contain the expected words, so a file refused on other grounds fails the
    // test.
    EXPECT_NE(why.find(reason), std::string::npos) << why;
  }
}

TEST(AudioFileInfoTest, OggVorbisLengthFromTheLastPage) {
  std::vector<uint8_t> bytes = ReadFile(Fixture("tone_22050_400ms.ogg"));
  ASSERT_FALSE(bytes.empty());
  AudioFileInfo info;
  std::string why;
  ASSERT_TRUE(AudioFileInfo::Read(bytes, info, &why)) << why;
  EXPECT_EQ(info.sampleRate, 22050);
  EXPECT_EQ(info.channels, 1);
  // 8820 / 22050 is the 0.4 s in the fixture's name.
  EXPECT_EQ(info.frames, 8820u);

  // A damaged first page (its checksum no longer matches) is refused.
  bytes[40] ^= 0xff;
  EXPECT_FALSE(AudioFileInfo::Read(bytes, info, &why));
  EXPECT_NE(why.find("first Ogg page"), std::string::npos) << why;
}

// Minimal hand-made Ogg pages, with the checksum computed independently.
std::vector<uint8_t> OggPage(uint8_t flags, int64_t granule, uint32_t serial, uint32_t sequence,
                             const std::vector<uint8_t>& body) {
  std::vector<uint8_t> p = {'O', 'g', 'g', 'S', 0, flags};
  // The granule position is written low byte first; the unsigned cast makes the shifts well
  // defined for negative values too.
  for (int i = 0; i < 8; ++i) p.push_back(static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i)));
  Put32(p, serial);
  Put32(p, sequence);
  // The checksum is computed with its own field at zero and filled in afterwards.
  Put32(p, 0);
  // One segment per page, so the body must stay below 255 bytes: a size of 255 would mean that the
  // packet goes on in another segment.
  p.push_back(1);
  p.push_back(static_cast<uint8_t>(body.size()));
  p.insert(p.end(), body.begin(), body.end());
  uint32_t crc = 0;
  for (uint8_t byte : p) {
    // Ogg's CRC takes the high bit first, starts at 0 and has no final inversion, so the common
    // zlib CRC-32 would not match.
    crc ^= static_cast<uint32_t>(byte) << 24;
    for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  // The field starts at offset 22: 4 + 1 + 1 + 8 + 4 + 4 bytes come before it.
  for (int i = 0; i < 4; ++i) p[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return p;
}

TEST(AudioFileInfoTest, OggOpusCountsAt48kHzLessThePreSkip) {
  std::vector<uint8_t> head = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
  Put16(head, 312);    // pre-skip
  Put32(head, 44100);  // the input rate, informational only
  Put16(head, 0);
  head.push_back(0);
  // Flag 0x02 marks the first page of a stream and 0x04 the last. Serial 7 ties the three pages
  // together.
  std::vector<uint8_t> file = OggPage(0x02, 0, 7, 0, head);
  auto audio = OggPage(0x00, 24312, 7, 1, std::vector<uint8_t>(20, 0));
  auto last = OggPage(0x04, 48312, 7, 2, std::vector<uint8_t>(20, 0));
  auto otherStream = OggPage(0x04, 999999, 8, 0, std::vector<uint8_t>(20, 0));
  file.insert(file.end(), audio.begin(), audio.end());
  file.insert(file.end(), last.begin(), last.end());

  AudioFileInfo info;
  std::string why;
  ASSERT_TRUE(AudioFileInfo::Read(file, info, &why)) << why;
  EXPECT_EQ(info.sampleRate, 48000);
  EXPECT_EQ(info.channels, 2);
  // The last position less the pre-skip is 48312 - 312 = 48000 samples, which is 1 s at 48 kHz.
  EXPECT_DOUBLE_EQ(info.seconds(), 1.0);

  // A page of another stream and a cut-off last page do not count.
  auto tail = file;
  tail.insert(tail.end(), otherStream.begin(), otherStream.end());
  // With its last 3 bytes gone the final page is incomplete, so the page before it counts: (24312
  // - 312) / 48000 is 0.5 s. The copy in tail was made earlier and keeps the whole page.
  file.resize(file.size() - 3);
  ASSERT_TRUE(AudioFileInfo::Read(file, info, &why)) << why;
  EXPECT_DOUBLE_EQ(info.seconds(), 0.5);
  ASSERT_TRUE(AudioFileInfo::Read(tail, info, &why)) << why;
  EXPECT_DOUBLE_EQ(info.seconds(), 1.0);
}

}  // namespace
