// String tables: any text loads line by line (bad lines reported), the key
// ranges of the generator list only what the text holds, and placeholders
// injected into any value never break.
#include "FuzzSupport.h"
#include "Platform/Core/Engine.h"
#include "Text/SimpleKeyValueDataFile.h"
#include "Text/StringInject/StringInjectExtension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  static Platform::Engine engine;
  const std::string_view text = Fuzz::Text(data, size);
  Text::SimpleKeyValueDataFile table;
  table.LoadFromText(text, "Fuzz");
  (void)table.GetNextKey();
  // The first and the last key as a range, and a marker line if there is one.
  std::string first, last;
  for (const std::string& key : table.KeysInOrder()) {
    if (first.empty()) first = key;
    last = key;
  }
  const std::vector<std::string> range = table.GetSegmentKeysFromText(text, "Fuzz", first, last);
  if (!first.empty() && first != last && (range.empty() || range.front() != first))
    Fuzz::Fail("a range does not start at its first key");
  int injected = 0;
  for (const std::string& key : table.KeysInOrder()) {
    if (++injected > 8) break;
    const std::string* value = table.Find(key);
    if (!value) Fuzz::Fail("a listed key has no value");
    (void)Text::StringInjectExtension::InjectSingleValue(*value, "name", "Ann");
    (void)Text::StringInjectExtension::InjectSingleValue(*value, "n", 7);
  }
  return 0;
}
