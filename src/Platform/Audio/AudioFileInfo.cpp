/*
 * Works out the channel count, sample rate and length of a WAV or Ogg file held in memory, without
 * decoding audio. Read looks at the first four bytes and hands over to ReadWav, which walks the
 * RIFF chunks, or to ReadOgg, which takes the format from the first page and the length from the
 * last usable one. Both fill a local AudioFileInfo and copy it to the output on success, so a
 * failed read leaves the caller's struct as it was.
 */
#include "Platform/Audio/AudioFileInfo.h"

#include <array>
#include <cstring>

namespace Platform {

namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) { return static_cast<uint64_t>(Le32(p)) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Ogg's page checksum: CRC-32, polynomial 0x04c11db7, not reflected, zero start.
const std::array<uint32_t, 256>& OggCrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      // The byte sits at the top and is shifted out bit by bit. For i = 1 the bit reaches the top
      // after seven shifts and the eighth replaces it with the polynomial, so t[1] is 0x04c11db7.
      uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
      t[i] = r;
    }
    return t;
  }();
  return table;
}

constexpr size_t kOggHeader = 27;

struct OggPage {
  size_t offset = 0;
  size_t size = 0;  // header, segment table and body
  uint8_t flags = 0;
  int64_t granule = 0;
  uint32_t serial = 0;
  size_t bodyOffset = 0;
  size_t bodySize = 0;
};

// The page at `offset`, if a whole page with a correct checksum starts there.
bool ParseOggPage(std::span<const uint8_t> bytes, size_t offset, OggPage& page) {
  if (offset + kOggHeader > bytes.size()) return false;
  const uint8_t* p = bytes.data() + offset;
  if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return false;
  // Byte 26 counts the entries of the segment table that follows the fixed header, and the body
  // length is their sum. The table has to be inside the buffer before it is summed.
  size_t segments = p[26];
  if (offset + kOggHeader + segments > bytes.size()) return false;
  size_t body = 0;
  for (size_t i = 0; i < segments; ++i) body += p[kOggHeader + i];
  size_t total = kOggHeader + segments + body;
  if (offset + total > bytes.size()) return false;

  const auto& table = OggCrcTable();
  uint32_t crc = 0;
  for (size_t i = 0; i < total; ++i) {
    uint8_t b = (i >= 22 && i < 26) ? 0 : p[i];  // the checksum field counts as zero
    crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
  }
  // This also lets ReadOgg's backward search pass over audio data that happens to contain "OggS".
  if (crc != Le32(p + 22)) return false;

  page.offset = offset;
  page.size = total;
  page.flags = p[5];
  page.granule = static_cast<int64_t>(Le64(p + 6));
  page.serial = Le32(p + 14);
  page.bodyOffset = offset + kOggHeader + segments;
  page.bodySize = body;
  return true;
}

}  // namespace

bool AudioFileInfo::Read(std::span<const uint8_t> bytes, AudioFileInfo& out, std::string* why) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return ReadWav(bytes, out, why);
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return ReadOgg(bytes, out, why);
  return Fail(why, "neither a WAV (RIFF) nor an Ogg file");
}

bool AudioFileInfo::ReadWav(std::span<const uint8_t> bytes, AudioFileInfo& out, std::string* why) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(why, "not a RIFF WAVE file");
  bool haveFormat = false;
  int blockAlign = 0;
  AudioFileInfo info;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint64_t size = Le32(chunk + 4);
    size_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > bytes.size()) return Fail(why, "the WAV format chunk is cut short");
      info.channels = Le16(chunk + 10);
      info.sampleRate = static_cast<int>(Le32(chunk + 12));
      blockAlign = Le16(chunk + 20);
      if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign <= 0)
        return Fail(why, "the WAV format chunk holds zero channels, rate or block size");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The block size from the format chunk is the divisor below, so the format has to come
      // first.
      if (!haveFormat) return Fail(why, "the WAV data chunk comes before its format chunk");
      // Writers that stream leave the size open (0 or 0xFFFFFFFF): take what is there.
      uint64_t available = bytes.size() - body;
      // With 1000 bytes left, a size of 0xFFFFFFFF becomes 1000, and a block size of 4 gives 250
      // frames. A trailing partial block is dropped.
      if (size == 0 || size > available) size = available;
      info.frames = size / static_cast<uint64_t>(blockAlign);
      out = info;
      return true;
    }
    // A chunk of 5 bytes whose body starts at 20 puts the next chunk at 26.
    pos = body + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    if (pos < body) break;                                // size overflowed
  }
  return Fail(why, haveFormat ? "the WAV file has no data chunk" : "the WAV file has no format chunk");
}

bool AudioFileInfo::ReadOgg(std::span<const uint8_t> bytes, AudioFileInfo& out, std::string* why) {
  OggPage first;
  if (!ParseOggPage(bytes, 0, first)) return Fail(why, "the first Ogg page is broken");
  if (!(first.flags & 0x02)) return Fail(why, "the first Ogg page does not begin a stream");

  AudioFileInfo info;
  int64_t preSkip = 0;
  const uint8_t* head = bytes.data() + first.bodyOffset;
  if (first.bodySize >= 30 && head[0] == 0x01 && std::memcmp(head + 1, "vorbis", 6) == 0) {
    info.channels = head[11];
    info.sampleRate = static_cast<int>(Le32(head + 12));
  } else if (first.bodySize >= 19 && std::memcmp(head, "OpusHead", 8) == 0) {
    info.channels = head[9];
    preSkip = Le16(head + 10);
    info.sampleRate = 48000;  // Opus positions always count 48 kHz samples
  } else {
    return Fail(why, "the Ogg stream is neither Vorbis nor Opus");
  }
  if (info.channels <= 0 || info.sampleRate <= 0) return Fail(why, "the Ogg stream header holds zero channels or rate");

  // The last page of this stream that ends a packet holds the total length.
  if (bytes.size() < kOggHeader) return Fail(why, "the Ogg file is cut short");
  // Searches backwards from the last offset where a page header still fits. The test runs before
  // the decrement, so offset 0 is still tried and the unsigned counter ends the loop there.
  for (size_t offset = bytes.size() - kOggHeader + 1; offset-- > 0;) {
    if (bytes[offset] != 'O') continue;
    OggPage page;
    // A negative position marks a page on which no packet ends, and another serial belongs to
    // another stream; neither tells this stream's length.
    if (!ParseOggPage(bytes, offset, page) || page.serial != first.serial || page.granule < 0) continue;
    // An Opus position of 48312 with a pre-skip of 312 gives 48000 frames, one second. A position
    // below the pre-skip counts as zero frames.
    int64_t frames = page.granule - preSkip;
    info.frames = frames > 0 ? static_cast<uint64_t>(frames) : 0;
    out = info;
    return true;
  }
  return Fail(why, "no Ogg page gives the stream's length");
}

}  // namespace Platform
