// The save record's reader: any text is read or refused without a crash,
// and a record that was read writes a text that reads back whole and writes
// the same text again. (The first read may still hold "none" where a stored
// record never does, so records are compared from the first read back on.)
#include "FuzzSupport.h"
#include "Persistence/SaveData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  Persistence::SaveData record;
  if (!record.ReadJsonText(Fuzz::Text(data, size)).read) return 0;
  const std::string written = record.ToJsonText();
  Persistence::SaveData again;
  const Persistence::SaveData::ReadResult second = again.ReadJsonText(written);
  if (!second.read || !second.warnings.empty()) Fuzz::Fail("a written record does not read back whole");
  if (again.ToJsonText() != written) Fuzz::Fail("a record read back writes another text");
  Persistence::SaveData third;
  third.ReadJsonText(written);
  if (!(third == again)) Fuzz::Fail("the same text reads as two records");
  if (record.ToCompactJsonText().find('\n') != std::string::npos) Fuzz::Fail("the compact text has a line break");
  (void)(record > again);
  (void)(record < again);
  return 0;
}
