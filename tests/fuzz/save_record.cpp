// The save record's reader: any text is read or refused without a crash,
// and a record that was read writes a text that reads back as the same
// record and writes the same text again.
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
  if (!(again == record)) Fuzz::Fail("a written record reads back as another record");
  if (again.ToJsonText() != written) Fuzz::Fail("a record read back writes another text");
  if (record.ToCompactJsonText().find('\n') != std::string::npos) Fuzz::Fail("the compact text has a line break");
  (void)(record > again);
  (void)(record < again);
  return 0;
}
