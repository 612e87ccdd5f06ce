// The screenplay generator over any character table: it writes a story (with
// errors for what it cannot use) or refuses, and never crashes.
#include <fstream>
#include <sstream>

#include "FuzzSupport.h"
#include "Tools/StoryGenerateTool.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::Quiet();
  static const fs::path content = [] {
    // The game's base table and step templates; the input is CHLOE's table.
    const fs::path source = fs::path(STORYGAME_SOURCE_DIR) / "content" / "Resources";
    const fs::path root = Fuzz::Scratch() / "content";
    fs::create_directories(root / "Resources" / "Text");
    fs::copy(source / "Generator", root / "Resources" / "Generator", fs::copy_options::recursive);
    fs::copy_file(source / "Text" / "Strings_en.txt", root / "Resources" / "Text" / "Strings_en.txt");
    return root;
  }();
  {
    std::ofstream table(content / "Resources" / "Text" / "Strings_CHLOE_en.txt", std::ios::binary | std::ios::trunc);
    table << "#FUZZ_START\n";
    table.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Tools::StoryGenerateTool::Request request;
  request.content = content;
  request.character = "CHLOE";
  request.language = "en";
  request.chapters = {{"Chapter0", "#FUZZ_START", ""}};
  request.out = "Fuzz/Story";
  std::ostringstream out, err;
  const int status = Tools::StoryGenerateTool::Run(request, out, err);
  if (status != 0 && status != 1) Fuzz::Fail("the generator gave an exit status of its own");
  return 0;
}
